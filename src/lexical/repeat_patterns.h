// The lexical patterns built on one sub-pattern (see lpattern.h):
//
//   (+ P)   one or more matches of P in a row, as one match whose
//           sub-matches are the matches of P
//   (* P)   the same, or else the empty match
//   (? P)   the matches of P and the empty match
//   (no P)  a word where no match of P ends (match_high) / begins
//           (match_low)
//
// Each also reads :front-to-back, :overlapping, (constraint LEXP) and the
// keywords :min N and :max N, which are kept but do not limit matching.
//
// Repetition is greedy: only the first match of P at a position is used,
// and a shorter chain is produced only when no longer one exists.  Chains
// are followed in a loop, so long sentences cannot exhaust the stack.
//
// Ownership and threads as for every pattern (lpattern.h): a pattern owns
// its parts and expressions; nothing here is thread-safe.
#ifndef LORVAN_LEXICAL_REPEAT_PATTERNS_H_
#define LORVAN_LEXICAL_REPEAT_PATTERNS_H_

#include <memory>

#include "lexical/lpattern.h"

namespace lorvan {

class OnePat : public LPattern {
 public:
  OnePat() = default;
  OnePat(const OnePat& other);
  void init(IRSlist* args) override;
  const char* missing() const override;

  LPattern* sub() const { return sub_.get(); }
  long min_count() const { return min_; }
  long max_count() const { return max_; }

 protected:
  // sub()->match_high / match_low.
  void sub_matches(LexAnalyzer& a, int p, bool high, MatchList& out) const;

 private:
  std::unique_ptr<LPattern> sub_;
  bool broken_ = false;  // the sub-pattern written was unusable
  long min_ = 0;
  long max_ = 0;
};

class PlusPat : public OnePat {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<PlusPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override { repeat(a, p, true, found); }
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { repeat(a, p, false, found); }
  Placement placement(bool high) const override;
  // Whether a chain may end in the empty match (zero repetitions).
  virtual bool zero_allowed() const { return false; }

 private:
  void repeat(LexAnalyzer& a, int p, bool high, MatchList& found);
  // The empty match at q: [q+1, q] ending there, [q, q-1] beginning there.
  static MatchPtr empty_at(LexAnalyzer& a, int q, bool high);
  // `m` when the constraint keeps it, else null.
  MatchPtr constrained(MatchPtr m);
};

class StarPat : public PlusPat {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<StarPat>(*this); }

 protected:
  bool zero_allowed() const override { return true; }
};

class OptionalPat : public OnePat {
 public:
  std::unique_ptr<LPattern> duplicate() const override {
    return std::make_unique<OptionalPat>(*this);
  }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
  Placement placement(bool high) const override;
};

class NoPat : public OnePat {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<NoPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, true, found); }
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, false, found); }

 private:
  void find(LexAnalyzer& a, int p, bool high, MatchList& found);
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_REPEAT_PATTERNS_H_
