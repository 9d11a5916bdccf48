/*
 * Compares a key dependency analysis with an answer analysis of the same text, group by group as
 * WordMappings aligns their words. A dependency matches when some governor of the key word and
 * some governor of the answer word stand at mapped places, and get_parents widens each side's
 * governor set through nodes the reversible condition accepts. Unmatched dependencies are counted
 * in m when only the key has one, in s when only the answer has one, and in e when both do.
 * evaluate prints each sentence's words and counts and adds them to a running total that
 * print_results reports.
 */
#include "deptree/dep_cmp.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include "command/arg_types.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/word_mappings.h"

namespace lorvan {

namespace {

bool listed(const std::vector<DepTree*>& list, const DepTree* n) {
  return std::find(list.begin(), list.end(), n) != list.end();
}

void add_once(std::vector<DepTree*>& list, DepTree* n) {
  if (!listed(list, n)) list.push_back(n);
}

// Where a governor stands: its word, or for an empty node the word it
// stands before.  The top of a tree stands nowhere (it is matched with the
// other top instead).
int place(const DepTree& g) { return g.pos() >= 0 ? g.pos() : g.low(); }

// Two tops match only each other; other governors match when the mappings align their places.
bool same_place(const DepTree& g1, const DepTree& g2, const WordMappings& mappings) {
  const bool top1 = g1.parent() == nullptr;
  const bool top2 = g2.parent() == nullptr;
  if (top1 || top2) return top1 && top2;
  return mappings.eq(place(g1), place(g2));
}

// if_empty is reported when nothing was counted, e.g. 100 for a sentence without key dependencies.
double percent(int part, int whole, double if_empty) {
  return whole != 0 ? 100.0 * part / whole : if_empty;
}

void print_figures(std::ostream& out, const char* lead, const DepCounts& c, double if_empty) {
  // r is the share of key dependencies not in m or e, and p the share of answer ones not in s or
  // e; for example, kc=10, m=1 and e=2 give r=70.
  out << lead << "w=" << c.w << " e=" << c.e << " m=" << c.m << " s=" << c.s << " kc=" << c.kc
      << " ac=" << c.ac << " r=" << percent(c.kc - c.m - c.e, c.kc, if_empty)
      << " p=" << percent(c.ac - c.s - c.e, c.ac, if_empty)
      << " e/w=" << percent(c.m + c.s + c.e, c.w, 0) << '\n';
}

void print_key_words(std::ostream& out, const Deps& key, int from, int to) {
  for (int i = from; i <= to; ++i) {
    out << "; ";
    key.print_word(out, i, nullptr);
    out << '\n';
  }
}

}  // namespace

// Position of the nearest ancestor that has a word, climbing past empty nodes; -1 for null or when
// none has one.
int parent_pos(const DepTree* node) {
  if (node == nullptr) return -1;
  for (const DepTree* p = node->parent(); p != nullptr; p = p->parent()) {
    if (p->pos() >= 0) return p->pos();
  }
  return -1;
}

DepCounts& DepCounts::operator+=(const DepCounts& other) {
  kc += other.kc;
  ac += other.ac;
  m += other.m;
  s += other.s;
  e += other.e;
  w += other.w;
  return *this;
}

DepCmp::DepCmp(std::unique_ptr<LExp> reversible, std::unique_ptr<LExp> key_cond,
               std::unique_ptr<LExp> answer_cond)
    : reversible_(std::move(reversible)),
      key_cond_(std::move(key_cond)),
      answer_cond_(std::move(answer_cond)) {}

bool DepCmp::reversible(DepTree* node) const {
  // Null condition or node means not reversible.
  static const int rstree = arg_type_id("RSTree*");
  return reversible_ != nullptr && node != nullptr &&
         reversible_->eval(DepTree::value(node), rstree) != nullptr;
}

void DepCmp::get_parents(DepTree* node, std::vector<DepTree*>& list) const {
  // Climbs while the reversible condition lets a governor stand in for its
  // own governor.
  for (DepTree* n = node; n != nullptr;) {
    DepTree* p = n->parent();
    if (p == nullptr) return;
    // Empty nodes without a name are climbed through but not taken as governors, except the top.
    if (p->pos() >= 0 || p->name() != nullptr || p->parent() == nullptr) add_once(list, p);
    // Without a condition only the nearest governor is collected.
    if (reversible_ == nullptr) return;
    for (DepTree* c = p->first(); c != nullptr; c = c->next()) {
      if (c != n && reversible(c)) add_once(list, c);
    }
    for (DepTree* c = n->first(); c != nullptr; c = c->next()) {
      if (reversible(c)) add_once(list, c);
    }
    n = reversible(n) || reversible(p) ? p : nullptr;
  }
}

// No governors on one side means no match.
bool DepCmp::eq(DepTree* k, DepTree* a, const WordMappings& mappings) const {
  if (k == nullptr || a == nullptr) return false;
  std::vector<DepTree*> key_govs;
  std::vector<DepTree*> answer_govs;
  get_parents(k, key_govs);
  get_parents(a, answer_govs);
  for (const DepTree* g1 : key_govs) {
    for (const DepTree* g2 : answer_govs) {
      if (same_place(*g1, *g2, mappings)) return true;
    }
  }
  return false;
}

// True without a condition, otherwise when the condition holds for a node at some position of the
// range.
bool DepCmp::within_eval_scope(const Deps& deps, LExp* cond, int from, int to) {
  static const int rstree = arg_type_id("RSTree*");
  if (cond == nullptr) return true;
  for (int p = from; p <= to; ++p) {
    DepTree* node = deps.at_pos(p);
    if (node != nullptr && cond->eval(DepTree::value(node), rstree) != nullptr) return true;
  }
  return false;
}

// Judges a group with one word on one side against a range of words on the other. Words whose
// governor lies inside the range are attached within the group and skipped, and each other word is
// compared with the single word. If every word is attached inside, the single word's dependency
// has no counterpart and counts in m when it is the key word, or in s otherwise.
void DepCmp::compare_group(DepTree* single, bool key_single, const Deps& others, int from, int to,
                           bool kin, bool ain, const WordMappings& mappings, DepCounts& c) const {
  const bool single_in = key_single ? kin : ain;
  const bool others_in = key_single ? ain : kin;
  // A word counts as a dependency only if it has a governor and its side passes its condition.
  const bool single_dep = parent_pos(single) != -1 && single_in;
  int& single_count = key_single ? c.kc : c.ac;
  int& others_count = key_single ? c.ac : c.kc;
  if (single_dep) ++single_count;
  bool left = false;
  for (int p = from; p <= to; ++p) {
    DepTree* other = others.at_pos(p);
    const int gov = parent_pos(other);
    if (from <= gov && gov <= to) continue;  // attached inside the group
    left = true;
    const bool other_dep = gov != -1 && others_in;
    if (other_dep) ++others_count;
    DepTree* k = key_single ? single : other;
    DepTree* a = key_single ? other : single;
    if (eq(k, a, mappings)) continue;
    const bool key_dep = key_single ? single_dep : other_dep;
    const bool answer_dep = key_single ? other_dep : single_dep;
    // Only unmatched pairs reach here; a pair where neither side is a dependency adds nothing.
    if (answer_dep && !key_dep) {
      ++c.s;
    } else if (key_dep && !answer_dep) {
      ++c.m;
    } else if (key_dep && answer_dep) {
      ++c.e;
    }
  }
  if (!left && single_dep) ++(key_single ? c.m : c.s);
}

int DepCmp::evaluate(Deps& key, Deps& answer, std::ostream& out) {
  const WordMappings mappings(key, answer);
  DepCounts c;
  out << "(\n";
  int next = 1;  // the next answer word to print
  int last_key = 0;
  for (const WordMappings::Entry& group : mappings.entries()) {
    // Answer words up to each group's end are printed before the group is judged.
    for (; next <= group.high2; ++next) {
      answer.print_word(out, next, nullptr);
      out << '\n';
    }
    last_key = std::max(last_key, group.high1);
    const bool kin = within_eval_scope(key, key_cond(), group.low1, group.high1);
    const bool ain = within_eval_scope(answer, answer_cond(), group.low2, group.high2);
    // Groups outside both conditions are skipped, and groups with several words on both sides are
    // not compared.
    if (!kin && !ain) continue;
    const int errors = c.m + c.s + c.e;
    if (group.low1 == group.high1) {
      compare_group(key.at_pos(group.low1), true, answer, group.low2, group.high2, kin, ain,
                    mappings, c);
    } else if (group.low2 == group.high2) {
      compare_group(answer.at_pos(group.low2), false, key, group.low1, group.high1, kin, ain,
                    mappings, c);
    }
    // A group's key words are printed only when it added errors.
    if (c.m + c.s + c.e != errors) print_key_words(out, key, group.low1, group.high1);
  }
  const int key_end = key.sentleng() - 1;
  print_key_words(out, key, last_key + 1, key_end);
  // Key words after the last group are counted in e; for example, 10 key words (sentleng 11) with
  // last_key 8 add 2.
  c.e += std::max(0, key_end - last_key);
  c.w = std::max(0, key_end);
  counts_ += c;
  out << ")\n";
  print_figures(out, ";; ", c, 100.0);
  // Returns this sentence's count in e.
  return c.e;
}

// Here if_empty is 0, unlike the 100 used for a single sentence.
void DepCmp::print_results(std::ostream& out) const { print_figures(out, ";;;; ", counts_, 0.0); }

}  // namespace lorvan
