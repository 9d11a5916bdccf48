/*
 * Implements the patterns built on a list of sub-patterns. MultiPattern reads the list into owned
 * sub-patterns and walks the sentence in match(), asking match_low or match_high at each position
 * and handing what they return to place(). SeqPat, OrPat and AndPat only supply the per-position
 * search (find_high / find_low) and the placement of results. SeqPat chains sub-matches
 * recursively, OrPat takes the matches of the first sub-pattern that has any, and AndPat keeps the
 * first sub-pattern's matches whose span every other sub-pattern also matches.
 */
#include "lexical/multi_patterns.h"

#include <algorithm>

#include "command/irslist.h"
#include "lexical/lex_analyzer.h"

namespace lorvan {

// ---- MultiPattern ----

MultiPattern::MultiPattern(const MultiPattern& other) : LPattern(other), broken_(other.broken_) {
  // Each sub-pattern is duplicated, so the copy owns its own sub-patterns.
  subs_.reserve(other.subs_.size());
  for (const auto& sub : other.subs_) subs_.push_back(sub->duplicate());
}

void MultiPattern::init(IRSlist* args) {
  for (IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    if (read_option(e)) continue;
    if (std::unique_ptr<LPattern> sub = get_pattern(e)) {
      subs_.push_back(std::move(sub));
    } else {
      // An unusable element only sets broken_; the elements after it are still read.
      broken_ = true;
    }
  }
}

const char* MultiPattern::missing() const {
  // A broken list yields the empty text and an empty list yields the name of what is missing, so
  // null comes only from a usable, non-empty list.
  if (broken_) return "";
  return subs_.empty() ? "sub-patterns" : nullptr;
}

// The search position moves past the matches found (unless :overlapping),
// and always by at least one, so the walk ends.
void MultiPattern::match(LexAnalyzer& a, MatchList& out) {
  // The backward walk starts at n itself, while the forward walk stops before it.
  const int n = sentence_end(a);
  if (front_to_back()) {
    for (int i = 1; i < n; ++i) {
      MatchList at;
      match_low(a, i, at);
      if (at.empty()) continue;
      if (!overlapping()) {
        // Jumps to the rightmost end found; the loop's ++i then moves one past it. Example: at i =
        // 3 with matches 3..5 and 3..4, i becomes 5 and the next try is at 6. An empty match
        // ending before i leaves i as it is.
        for (const Match* m : at) i = std::max(i, m->high());
      }
      place(at, out, false);
    }
  } else {
    for (int i = n; i >= 1; --i) {
      MatchList at;
      match_high(a, i, at);
      if (at.empty()) continue;
      if (!overlapping()) {
        // Mirror of the forward walk: at i = 8 with a match 6..8, i becomes 6 and the next try is
        // at 5.
        for (const Match* m : at) i = std::min(i, m->low());
      }
      place(at, out, true);
    }
  }
}

// ---- seq ----

LPattern::Placement SeqPat::placement(bool /*high*/) const { return Placement::kOrdered; }

void SeqPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  // Starts from the last sub-pattern, so the chain is built right to left, each earlier
  // sub-pattern ending just before the later one begins.
  if (!subs().empty()) high_aux(a, p, subs().size() - 1, found);
}

void SeqPat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  if (!subs().empty()) low_aux(a, p, 0, found);
}

void SeqPat::high_aux(LexAnalyzer& a, int q, std::size_t d, MatchList& out) const {
  MatchList rs;
  subs()[d]->match_high(a, q, rs);
  while (MatchPtr r = rs.pop_front()) {
    if (d == 0) {
      MatchPtr m = Match::make(&a, r->low(), r->high());
      m->subs().push_back(std::move(r));
      out.insert_ordered(std::move(m));
      continue;
    }
    MatchList before;
    high_aux(a, r->low() - 1, d - 1, before);
    while (MatchPtr m = before.pop_front()) {
      // Only the last combined match takes r itself; the others get copies, so r is moved once and
      // never used after the move.
      m->subs().push_back(before.empty() ? std::move(r) : r->duplicate());
      // The combined match ends where sub-match d ends, at q, not where the earlier part ended.
      m->high(q);
      out.insert_ordered(std::move(m));
    }
  }
}

void SeqPat::low_aux(LexAnalyzer& a, int q, std::size_t d, MatchList& out) const {
  MatchList rs;
  subs()[d]->match_low(a, q, rs);
  while (MatchPtr r = rs.pop_front()) {
    if (d + 1 == subs().size()) {
      MatchPtr m = Match::make(&a, r->low(), r->high());
      m->subs().push_back(std::move(r));
      out.insert_ordered(std::move(m));
      continue;
    }
    MatchList after;
    low_aux(a, r->high() + 1, d + 1, after);
    while (MatchPtr m = after.pop_front()) {
      // Sub-matches after d are already in m, so r goes in front to keep them in sentence order.
      m->subs().push_front(after.empty() ? std::move(r) : r->duplicate());
      m->low(q);
      out.insert_ordered(std::move(m));
    }
  }
}

// ---- ! and & ----

LPattern::Placement OrPat::placement(bool high) const {
  return high ? Placement::kAppend : Placement::kPrepend;
}

void OrPat::find(LexAnalyzer& a, int p, bool high, MatchList& found) const {
  for (const auto& sub : subs()) {
    if (high) {
      sub->match_high(a, p, found);
    } else {
      sub->match_low(a, p, found);
    }
    // Stops as soon as found holds any match, so later sub-patterns are asked only while it is
    // still empty.
    if (!found.empty()) return;
  }
}

LPattern::Placement AndPat::placement(bool high) const {
  return high ? Placement::kAppend : Placement::kPrepend;
}

void AndPat::find(LexAnalyzer& a, int p, bool high, MatchList& found) const {
  auto matches_at = [&](LPattern& pattern, MatchList& out) {
    if (high) {
      pattern.match_high(a, p, out);
    } else {
      pattern.match_low(a, p, out);
    }
  };
  if (subs().empty()) return;
  MatchList kept;
  matches_at(*subs().front(), kept);
  // Once kept is empty, the remaining sub-patterns are not asked.
  for (std::size_t k = 1; k < subs().size() && !kept.empty(); ++k) {
    MatchList other;
    matches_at(*subs()[k], other);
    // Keeps a match only if the other pattern has a match of exactly the same span. Example: P1
    // gives 2..4 and 2..5, P2 gives 2..4; only 2..4 remains.
    kept.remove_if([&other](const Match* m) {
      return std::none_of(other.begin(), other.end(), [m](const Match* o) {
        return o->low() == m->low() && o->high() == m->high();
      });
    });
  }
  found.append(kept);
}

}  // namespace lorvan
