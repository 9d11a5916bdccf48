/*
 * Implements the functions behind the rule-action kinds that make, enter and change lexical items.
 * Each function decodes its untyped arguments with the matchfuncs helpers. Each works on items
 * owned by the analyzer, reached through the item itself or through the match. Any change of high,
 * and a widening of an item already in the lattice, goes through del, the change and add, so the
 * item is filed under its new span. The anonymous helpers cover refiling, finding the head
 * component, widening and searching one end list.
 */
#include "lexical/match_item_funcs.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "lexical/antecedent_list.h"
#include "lexical/match_funcs_support.h"
#include "lexicon/avmeaning.h"

namespace lorvan {
using namespace matchfuncs;

namespace {

// Takes `item` out of the lattice, sets its high and enters it again.
LexItem* refile_with_high(LexItem* item, int high) {
  LexAnalyzer* a = item->analyzer();
  a->del(item);
  item->high(high);
  // add may hand back an equal item already in the lattice, so callers must use the returned
  // pointer rather than `item`.
  return a->add(item, true);
}

// The sub-item of `item` whose head is `item`'s, or null.
LexItem* head_component(const LexItem& item) {
  // Returns the first sub-item in component order whose head position equals the item's.
  for (LexItem* sub : item.components()) {
    if (sub->head() == item.head()) return sub;
  }
  return nullptr;
}

// Widens `item` (outside the lattice) to cover `sub`.
void widen_to(LexItem& item, const LexItem& sub) {
  // The span only ever grows; a sub-item lying inside leaves it unchanged.
  if (sub.low() < item.low()) item.low(sub.low());
  if (sub.high() > item.high()) item.high(sub.high());
}

// Adds to `item` the items of `m`: its own, or else those of its
// sub-matches, recursively.
void add_items_of(LexItem& item, const Match& m) {
  // A match carrying its own item contributes only that item; its sub-matches are then not
  // visited.
  if (m.item() != nullptr) {
    item.add_component(m.item());
    return;
  }
  for (const Match* sub : m.subs()) add_items_of(item, *sub);
}

// Of the end list of p, the item with the smallest low not below `low`
// that satisfies `cond` (the first among equal lows), or null.
LexItem* leftmost_ending_at(LexAnalyzer& a, int p, int low, void* cond) {
  LexItem* best = nullptr;
  if (const LexAnalyzer::ItemList* ends = a.bucket(p)) {
    for (LexItem* i : *ends) {
      // The condition is tested only for items that would improve on the current best, so it can
      // be skipped for some items. For example, with lows 4, 2, 2 and low = 2, the first low-2
      // item satisfying cond wins.
      if (i->low() >= low && (best == nullptr || i->low() < best->low()) &&
          item_satisfies(cond, i)) {
        best = i;
      }
    }
  }
  return best;
}

}  // namespace

void* assert_lexitem(void* /*match*/, void* item) {
  LexItem* l = item_of(item);
  return l != nullptr ? l->analyzer()->add(l, true) : nullptr;
}

void* duplicate_lexitem(void* /*match*/, void* item) {
  return item != nullptr ? item_of(item)->copy() : nullptr;
}

void* set_high(void* /*match*/, void* item, void* n) {
  if (item == nullptr) {
    std::cerr << "Cannot set-high a nil lexitem.\n";
    return nullptr;
  }
  // The returned item may differ from ITEM when an equal one was already filed under the new high.
  return refile_with_high(item_of(item), int_of(n));
}

void* set_low(void* /*match*/, void* item, void* n) {
  if (item == nullptr) {
    std::cerr << "Cannot set-low a nil lexitem.\n";
    return nullptr;
  }
  item_of(item)->low(int_of(n));
  return item;
}

void* set_head(void* /*match*/, void* item, void* n) {
  if (item != nullptr) item_of(item)->head(int_of(n));
  return item;
}

void* set_weight(void* /*match*/, void* item, void* n) {
  // The weight is taken from an integer value, so it is always set to a whole number.
  if (item != nullptr) item_of(item)->weight(static_cast<float>(value_to_int(n)));
  return item;
}

void* add_weight(void* /*match*/, void* item, void* n) {
  if (item != nullptr) {
    LexItem* l = item_of(item);
    l->weight(l->weight() + static_cast<float>(value_to_int(n)));
  }
  return item;
}

void* set_lexitem_root(void* /*match*/, void* item, void* root) {
  LexItem* l = item_of(item);
  if (l == nullptr) return nullptr;
  while (LexItem* sub = head_component(*l)) l = sub;
  l->root(static_cast<const char*>(root));
  return l;
}

void* add_component(void* /*match*/, void* item, void* sub, void* name) {
  LexItem* l = item_of(item);
  LexItem* s = item_of(sub);
  if (l == nullptr || s == nullptr) return nullptr;
  // A refused component leaves ITEM unchanged, and NAME is then not applied.
  if (!l->add_component(s)) return l;
  const bool longer = s->high() > l->high();
  const bool earlier = s->low() < l->low();
  // A greater high always refiles. A lower low refiles only for an item already in the lattice;
  // otherwise just the low is set in place.
  if (longer || (earlier && l->in_lattice())) {
    // Out of the lattice while the span changes, so that it is filed again
    // under its new span rather than left in the lists of the old one.
    LexAnalyzer* a = l->analyzer();
    a->del(l);
    widen_to(*l, *s);
    a->add(l, true);
  } else if (earlier) {
    l->low(s->low());
  }
  if (name != nullptr) s->relation(static_cast<const char*>(name));
  return l;
}

void* add_components(void* /*match*/, void* item, void* low, void* high, void* cond) {
  LexItem* original = item_of(item);
  if (original == nullptr) return nullptr;
  LexAnalyzer& a = *original->analyzer();
  // All changes go to a copy, so the original item keeps its components and span.
  LexItem* c = original->copy();
  const int lowest = int_of(low);
  // Scans end lists from HIGH down to LOW. For example, with HIGH 5 and LOW 2, finding an item
  // 3..5 jumps to p = 2, and an item 2..2 then ends the loop at p = 1.
  for (int p = int_of(high); p >= lowest;) {
    LexItem* found = leftmost_ending_at(a, p, lowest, cond);
    if (found == nullptr) {
      --p;
      continue;
    }
    c->add_component(found);
    widen_to(*c, *found);
    // An empty item ends below its low: go on below both.
    p = std::min(found->low(), p) - 1;
  }
  // The copy is entered, so the result may be an equal item already in the lattice.
  return a.add(c, true);
}

void* add_matched_lexitems(void* match, void* item) {
  if (match == nullptr || item == nullptr) return nullptr;
  add_items_of(*item_of(item), *match_of(match));
  return match;
}

void* look_up(void* match, void* low, void* high, void* word) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  const int lo = int_of(low);
  const int hi = int_of(high);
  // With WORD given, only that text is looked up over lo..hi, and no other forms are tried.
  if (word != nullptr) {
    a->look_up_word(static_cast<const char*>(word), lo, hi);
    return nullptr;
  }
  std::string joined;
  std::string no_hyphen_words;
  bool hyphen = false;
  // Words are joined with no separator; a word starting with '-' counts as a hyphen and is left
  // out of no_hyphen_words.
  for (int p = lo; p <= hi; ++p) {
    const char* w = a->word(p);
    if (w == nullptr) continue;
    joined += w;
    if (w[0] == '-') {
      hyphen = true;
    } else {
      no_hyphen_words += w;
    }
  }
  if (joined.empty()) return nullptr;
  a->look_up_word(joined.c_str(), lo, hi);
  if (!hyphen) return nullptr;
  // For words "ice", "-", "cream" at 1..3 the forms tried are "ice-cream", then "ice cream", then
  // "cream, ice", then "icecream".
  std::string blanks = joined;
  std::replace(blanks.begin(), blanks.end(), '-', ' ');
  a->look_up_word(blanks.c_str(), lo, hi);
  const char* last = a->word(hi);
  std::string inverted = std::string(last != nullptr ? last : "") + ", ";
  // The inverted form puts the last word first, followed by words lo..hi-2, so the word at hi-1 is
  // never included.
  for (int p = lo; p <= hi - 2; ++p) {
    const char* w = a->word(p);
    if (w != nullptr) inverted += w[0] == '-' ? " " : w;
  }
  a->look_up_word(inverted.c_str(), lo, hi);
  a->look_up_word(no_hyphen_words.c_str(), lo, hi);
  return nullptr;
}

void* find_prev_occ(void* match, void* low, void* high, void* list) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr || list == nullptr) return nullptr;
  const int lo = int_of(low);
  const int hi = int_of(high);
  const std::string text = a->words(lo, hi);
  const Meaning* m = static_cast<AntecedentList*>(list)->find_antecedent(text.c_str());
  if (m == nullptr) return nullptr;
  // The new item takes the spanned text as its root and the antecedent's meaning, and is entered.
  return a->add(a->make_lexitem(text.c_str(), m, lo, hi), true);
}

void* insert_ec(void* match, void* pos, void* meaning) {
  LexAnalyzer* a = analyzer_of(match);
  const AVMeaning* m = AVMeaning::castToAVMeaning(static_cast<const Meaning*>(meaning));
  if (a == nullptr || m == nullptr) return nullptr;
  const int p = int_of(pos);
  if (const LexAnalyzer::ItemList* ends = a->bucket(p)) {
    for (LexItem* i : *ends) {
      const AVMeaning* im = AVMeaning::castToAVMeaning(i->meaning());
      // An item whose high is below its low is an empty item. The first one whose attribute vector
      // unifies with MEANING's is narrowed in place by intersection, and null is returned.
      if (i->high() < i->low() && im != nullptr && im->vec().unifiable(m->vec())) {
        AVMeaning::castToAVMeaning(i->mutable_meaning())->vec().intersect(m->vec());
        return nullptr;
      }
    }
  }
  // With no such item, a new empty item is made just after POS; for example, POS 3 gives low 4 and
  // high 3. It is then entered.
  return a->add(a->make_lexitem("", m, p + 1, p), true);
}

}  // namespace lorvan
