/*
 * Splits a line into tab-separated fields in place and reads non-negative finite counts.
 */
#include "stats/tab_fields.h"

#include <cmath>
#include <cstdlib>

namespace lorvan {

int split_tab_fields(char* line, std::span<char*> fields) {
  int n = 0;
  for (char* start = line;; ++n) {
    // Fields past the span are counted but not stored; e.g. "a\tb\tc" with two slots stores a and
    // b and returns 3.
    if (static_cast<std::size_t>(n) < fields.size()) fields[static_cast<std::size_t>(n)] = start;
    char* p = start;
    while (*p != '\0' && *p != '\t') ++p;
    if (*p == '\0') return n + 1;
    *p = '\0';
    start = p + 1;
  }
}

bool read_count(const char* text, float& count) {
  char* end = nullptr;
  double value = std::strtod(text, &end);
  while (end != nullptr && (*end == ' ' || *end == '\r')) ++end;
  if (end == text || end == nullptr || *end != '\0' || !std::isfinite(value) || value < 0) {
    return false;
  }
  count = static_cast<float>(value);
  return true;
}

}  // namespace lorvan
