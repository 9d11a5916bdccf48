/*
 * Keeps the per-sentence limit on combined parse items and reports, only once until restart, that
 * a sentence has reached it.
 */
#include "parser/parse_budget.h"

#include <iostream>

namespace lorvan {

bool ParseBudget::max_items(long n) {
  if (n < 1) return false;
  max_items_ = n;
  return true;
}

bool ParseBudget::spent(long made, const char* parser) {
  // Reaching the limit exactly already counts as spent.
  if (made < max_items_) return false;
  if (!was_spent_) {
    std::cerr << "Parser " << parser << ": the sentence has spent its budget of " << max_items_
              << " parse items; the analysis is partial\n";
    was_spent_ = true;
  }
  return true;
}

}  // namespace lorvan
