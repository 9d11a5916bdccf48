#include "lexical/repeat_patterns.h"

#include <cstdlib>

#include "command/irslist.h"
#include "lexical/lex_analyzer.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

bool is_atom(const IRSlist* e, const char* text) {
  return !e->is_list() && e->val() != nullptr && strcasecmp(e->val(), text) == 0;
}

}  // namespace

// ---- OnePat ----

OnePat::OnePat(const OnePat& other)
    : LPattern(other),
      sub_(other.sub_ != nullptr ? other.sub_->duplicate() : nullptr),
      broken_(other.broken_),
      min_(other.min_),
      max_(other.max_) {}

void OnePat::init(IRSlist* args) {
  for (IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    const bool is_min = is_atom(e, ":min");
    if (is_min || is_atom(e, ":max")) {
      if (e->next() == nullptr) break;
      e = e->next();
      if (!e->is_list() && e->val() != nullptr) {
        (is_min ? min_ : max_) = std::strtol(e->val(), nullptr, 10);
      }
    } else if (!read_option(e) && sub_ == nullptr && !broken_) {
      sub_ = get_pattern(e);
      broken_ = sub_ == nullptr;
    }
  }
}

const char* OnePat::missing() const {
  if (broken_) return "";
  return sub_ == nullptr ? "a sub-pattern" : nullptr;
}

void OnePat::sub_matches(LexAnalyzer& a, int p, bool high, MatchList& out) const {
  if (high) {
    sub_->match_high(a, p, out);
  } else {
    sub_->match_low(a, p, out);
  }
}

// ---- + and * ----

LPattern::Placement PlusPat::placement(bool /*high*/) const { return Placement::kOrdered; }

MatchPtr PlusPat::empty_at(LexAnalyzer& a, int q, bool high) {
  return high ? Match::make(&a, q + 1, q) : Match::make(&a, q, q - 1);
}

MatchPtr PlusPat::constrained(MatchPtr m) {
  if (m == nullptr || constraint() == nullptr) return m;
  MatchList one;
  one.push_back(std::move(m));
  check_constraint(one);
  return one.pop_front();
}

// The chain of repetitions at p, followed from p away (backwards for
// match_high, forwards for match_low) with the first match of the
// sub-pattern at each place, then built back towards p.  The result is the
// one the recursive definition gives -- each level extends the chain of the
// level beyond it, or is the level's match alone when there is none -- with
// the constraint checked on every level beyond p (the caller checks p).
void PlusPat::repeat(LexAnalyzer& a, int p, bool high, MatchList& found) {
  const int n = sentence_end(a);
  MatchList chain;  // the level farthest from p first
  int q = p;
  bool ran_out = true;  // the farthest place asked gave no match
  while (high ? q > 0 : q <= n) {
    MatchList at;
    sub_matches(a, q, high, at);
    MatchPtr r = at.pop_front();
    if (r == nullptr) break;
    const bool last = r->empty();
    // A non-empty match ending (beginning) at q covers q, so q moves on.
    q = high ? r->low() - 1 : r->high() + 1;
    chain.push_front(std::move(r));
    if (last) {
      ran_out = false;
      break;
    }
  }
  MatchPtr beyond;  // the result of the level beyond the current one
  if (ran_out && zero_allowed()) beyond = empty_at(a, q, high);
  if (!chain.empty()) beyond = constrained(std::move(beyond));
  while (MatchPtr r = chain.pop_front()) {
    const Match* nearer = chain.front();
    const int at = nearer == nullptr ? p : high ? nearer->low() - 1 : nearer->high() + 1;
    if (r->empty() || beyond == nullptr) {
      beyond = Match::make(&a, r->low(), r->high());
      beyond->subs().push_back(std::move(r));
    } else if (high) {
      beyond->subs().push_back(std::move(r));
      beyond->high(at);
    } else {
      beyond->subs().push_front(std::move(r));
      beyond->low(at);
    }
    if (nearer != nullptr) beyond = constrained(std::move(beyond));
  }
  found.insert_ordered(std::move(beyond));
}

// ---- ? ----

void OptionalPat::find_high(LexAnalyzer& a, int p, MatchList& found) {
  sub_matches(a, p, true, found);
  found.push_back(Match::make(&a, p + 1, p));
}

void OptionalPat::find_low(LexAnalyzer& a, int p, MatchList& found) {
  sub_matches(a, p, false, found);
  found.push_back(Match::make(&a, p, p - 1));
}

LPattern::Placement OptionalPat::placement(bool /*high*/) const { return Placement::kOrdered; }

// ---- no ----

void NoPat::find(LexAnalyzer& a, int p, bool high, MatchList& found) {
  if (p <= 0 || p >= sentence_end(a)) return;
  MatchList at;
  sub_matches(a, p, high, at);
  if (at.empty()) found.push_back(Match::make(&a, p, p));
}

}  // namespace lorvan
