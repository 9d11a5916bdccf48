/*
 * Implements the functions behind the rule-action kinds that search, prune and flag the analyzer's
 * lattice around a match. Items are reached through bucket(p), the items ending at p, and through
 * pbucket(p), used here as the items starting at p. Deleting kinds first gather their victims into
 * a CollectedItems and only then call del, so no list is changed while it is walked. Conditions
 * are tested with item_satisfies or word_satisfies, where a null condition accepts everything.
 * Several of these functions return early on a null condition instead.
 */
#include "lexical/match_lattice_funcs.h"

#include <algorithm>
#include <cstddef>

#include "lexical/collected_items.h"
#include "lexical/match_funcs_support.h"

namespace lorvan {
using namespace matchfuncs;

namespace {

using ItemList = LexAnalyzer::ItemList;

// The first item of `list` (may be null) for which `fits` is true and that
// satisfies `cond`, or null.
template <class Fits>
LexItem* first_in(const ItemList* list, void* cond, Fits fits) {
  // A null list, meaning nothing is filed at that position, simply yields null.
  if (list == nullptr) return nullptr;
  for (LexItem* i : *list) {
    if (fits(*i) && item_satisfies(cond, i)) return i;
  }
  return nullptr;
}

// The last word's position.
int last_word(const LexAnalyzer& a) { return a.sentleng() - 1; }

// Collects, from the end lists of min(high, last word) down to low, every
// item starting at low or later for which `fits` is true.
template <class Fits>
void collect_inside(LexAnalyzer& a, int low, int high, CollectedItems& out, Fits fits) {
  // The upper end is clamped to the last word; only items starting at or after `low` are gathered.
  for (int p = std::min(high, last_word(a)); p >= low; --p) {
    if (const ItemList* ends = a.bucket(p)) {
      for (LexItem* i : *ends) {
        if (i->low() >= low && fits(i)) out.add(i);
      }
    }
  }
}

void delete_all(LexAnalyzer& a, const CollectedItems& doomed) {
  // Deletion happens only after collection has finished with every list.
  for (LexItem* i : doomed.items()) a.del(i);
}

// The items of `m` in pre-order: its own, then its sub-matches'.
void collect_match_items(const Match& m, CollectedItems& out) {
  // Unlike add_items_of, this visits sub-matches even when the match has its own item.
  if (m.item() != nullptr) out.add(m.item());
  for (const Match* sub : m.subs()) collect_match_items(*sub, out);
}

}  // namespace

// ---- Searching ----

void* exist_lexitem(void* match, void* low, void* high, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  const int lo = int_of(low);
  const int hi = int_of(high);
  // A HIGH below LOW, or a negative HIGH, finds nothing. A negative LOW accepts any start, so
  // (exist-lexitem -1 5 C) gives the first item ending at 5 that satisfies C.
  if (a == nullptr || hi < lo || hi < 0) return nullptr;
  return first_in(a->bucket(hi), cond, [lo](const LexItem& i) { return lo < 0 || i.low() == lo; });
}

void* exist_word_in_sentence(void* match, void* from, void* to, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  // FROM is raised to at least 1 and TO is exclusive. The result is the word text itself, not an
  // item.
  for (int p = std::max(int_of(from), 1); p < int_of(to) && p <= last_word(*a); ++p) {
    const char* w = a->word(p);
    if (w != nullptr && word_satisfies(cond, w)) return const_cast<char*>(w);
  }
  return nullptr;
}

void* exist_covering_lexitem(void* match, void* low, void* high, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  const int lo = int_of(low);
  const int hi = int_of(high);
  // Looks at end lists from HIGH up to six positions beyond it, capped at the last word, for an
  // item starting at or before LOW. For example, LOW 2 and HIGH 4 in a long sentence checks ends 4
  // to 10, nearest first.
  const int furthest = std::min(hi + 6, last_word(*a));
  for (int p = std::max(hi, 0); p <= furthest; ++p) {
    LexItem* found = first_in(a->bucket(p), cond, [lo](const LexItem& i) { return i.low() <= lo; });
    if (found != nullptr) return found;
  }
  return nullptr;
}

void* exist_overlapping_lexitem(void* match, void* low, void* high, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  const int lo = int_of(low);
  const int hi = int_of(high);
  if (a == nullptr || hi < lo) return nullptr;
  // The first pass finds items ending within LOW..HIGH that start before LOW. The second pass
  // finds items starting within the span that end after HIGH.
  for (int p = hi; p >= std::max(lo, 0); --p) {
    LexItem* found = first_in(a->bucket(p), cond, [lo](const LexItem& i) { return i.low() < lo; });
    if (found != nullptr) return found;
  }
  for (int p = std::max(lo, 0); p <= hi; ++p) {
    LexItem* found =
        first_in(a->pbucket(p), cond, [hi](const LexItem& i) { return i.high() > hi; });
    if (found != nullptr) return found;
  }
  return nullptr;
}

// ---- Deleting ----

void* delete_item(void* /*match*/, void* item) {
  if (item != nullptr) item_of(item)->analyzer()->del(item_of(item));
  // Always returns null, whether or not anything was deleted.
  return nullptr;
}

void* del_smaller(void* match, void* low, void* high) {
  LexAnalyzer* a = analyzer_of(match);
  if (a != nullptr) a->del_smaller_items(int_of(low), int_of(high));
  // Returns the analyzer, or null when the match has none.
  return a;
}

void* del_if(void* match, void* low, void* high, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  // Here a null condition deletes nothing, rather than everything.
  if (a == nullptr || cond == nullptr) return a;
  CollectedItems doomed;
  collect_inside(*a, int_of(low), int_of(high), doomed,
                 [cond](LexItem* i) { return item_satisfies(cond, i); });
  delete_all(*a, doomed);
  return a;
}

void* del_except(void* match, void* low, void* high, void* item) {
  LexAnalyzer* a = analyzer_of(match);
  LexItem* kept = item_of(item);
  // A KEEP item that is already deleted stops the whole deletion. A null KEEP deletes every item
  // in the range.
  if (a == nullptr || (kept != nullptr && kept->deleted())) return a;
  CollectedItems doomed;
  collect_inside(*a, int_of(low), int_of(high), doomed, [kept](LexItem* i) { return i != kept; });
  delete_all(*a, doomed);
  return a;
}

void* del_following(void* match, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || cond == nullptr) return nullptr;
  CollectedItems doomed;
  // Only items starting right after the match's high are candidates.
  if (const ItemList* starts = a->pbucket(match_of(match)->high() + 1)) {
    for (LexItem* i : *starts) {
      if (item_satisfies(cond, i)) doomed.add(i);
    }
  }
  delete_all(*a, doomed);
  return a;
}

void* keep_tags(void* match, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || cond == nullptr) return nullptr;
  const Match& m = *match_of(match);
  CollectedItems doomed;
  if (const ItemList* ends = a->bucket(m.high())) {
    for (LexItem* i : *ends) {
      // Among the items with exactly the match's span, those failing the condition are deleted;
      // items of other spans are untouched.
      if (i->low() == m.low() && !item_satisfies(cond, i)) doomed.add(i);
    }
  }
  delete_all(*a, doomed);
  return nullptr;
}

void* removePunctuationMarks(void* match, void* n) {
  if (LexAnalyzer* a = analyzer_of(match)) a->removePunctuationMarks(int_of(n));
  return nullptr;
}

void* rm_non_max(void* match) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  // Walks end lists from the sentence length downward, keeping at each non-empty end only its
  // widest item.
  for (int p = a->sentleng(); p >= 1;) {
    ItemList* ends = a->bucket(p);
    if (ends == nullptr || ends->empty()) {
      --p;
      continue;
    }
    // The end list runs by decreasing low: the widest item is the first of
    // the last low.
    auto widest = std::min_element(ends->begin(), ends->end(), [](const LexItem* x,
                                                                  const LexItem* y) {
      return x->low() < y->low();
    });
    LexItem* keep = *widest;
    // The lists are emptied directly rather than through del. For example, keeping 2..5 at p = 5
    // clears the end lists 4, 3 and 2, then continues at p = 1.
    ends->assign(1, keep);
    for (int q = keep->high() - 1; q >= std::max(keep->low(), 0); --q) {
      if (ItemList* covered = a->bucket(q)) covered->clear();
    }
    p = std::min(keep->low(), p) - 1;
  }
  return nullptr;
}

// ---- Context ----

void* followed_by(void* match, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || cond == nullptr) return nullptr;
  // Returns the first item starting right after the match that satisfies the condition.
  return first_in(a->pbucket(match_of(match)->high() + 1), cond,
                  [](const LexItem&) { return true; });
}

void* followed_by_word(void* match, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  // Unlike the searching kinds, this returns an int value, 0 or 1, instead of a pointer.
  if (a == nullptr || cond == nullptr) return int_to_value(0);
  const char* w = a->word(match_of(match)->high() + 1);
  return int_to_value(w != nullptr && word_satisfies(cond, w) ? 1 : 0);
}

void* preceded_by_word(void* match, void* cond) {
  LexAnalyzer* a = analyzer_of(match);
  // A match starting at position 1 or lower has no preceding word to test, so the result is 0.
  if (a == nullptr || cond == nullptr || match_of(match)->low() <= 1) return int_to_value(0);
  const char* w = a->word(match_of(match)->low() - 1);
  return int_to_value(w != nullptr && word_satisfies(cond, w) ? 1 : 0);
}

void* consistent_components(void* match) {
  if (match == nullptr) return nullptr;
  CollectedItems items;
  collect_match_items(*match_of(match), items);
  const auto all = items.items();
  // Every ordered pair of distinct items with meanings is tested. Any pair for which consistent()
  // gives 0 makes the result null; otherwise the match is returned.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Meaning* m = all[i]->meaning();
    if (m == nullptr) continue;
    for (std::size_t j = 0; j < all.size(); ++j) {
      const Meaning* n = all[j]->meaning();
      if (j != i && n != nullptr && m->consistent(*n) == 0) return nullptr;
    }
  }
  return match;
}

// ---- Position flags ----

void* skip(void* match, void* pos) {
  if (LexAnalyzer* a = analyzer_of(match)) a->skip(int_of(pos));
  return nullptr;
}

void* flag_adv(void* match, void* item) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || item == nullptr) return nullptr;
  // The analyzer is flagged over the item's span; the analyzer is returned as the result.
  a->flag_adverb(item_of(item)->low(), item_of(item)->high());
  return a;
}

void* flag_first_conjunction(void* match, void* item) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || item == nullptr) return nullptr;
  a->flag_first_conjunction(item_of(item)->low(), item_of(item)->high());
  return a;
}

void* flag_last_conjunction(void* match, void* item) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || item == nullptr) return nullptr;
  a->flag_last_conjunction(item_of(item)->low(), item_of(item)->high());
  return a;
}

}  // namespace lorvan
