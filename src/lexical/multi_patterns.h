// The lexical patterns built on a list of sub-patterns (see lpattern.h):
//
//   (seq P1 P2 ...)              matches of P1, P2, ... one after the other;
//                                one match whose sub-matches are theirs
//   (! P1 P2 ...) (or-pat ...)   the matches of the first of P1, P2, ...
//                                that matches at the place
//   (& P1 P2 ...) (and-pat ...)  the matches of P1 for which every other
//                                pattern has a match of the same span
//
// Each reads :front-to-back, :overlapping and (constraint LEXP) anywhere in
// its list; other keywords are ignored; every other element (a list, or an
// atom for a word) is a sub-pattern.
//
// match() of these kinds does not report overlapping matches (unless
// :overlapping): walking the sentence from its end (by default) or from
// its start, it goes on before the leftmost (after the rightmost) match
// found so far -- and always at least one position on.  By default it
// therefore finds the rightmost occurrence first, and starts one position
// beyond the last word, so that ($) can match there.
//
// Ownership and threads as for every pattern (lpattern.h): a pattern owns
// its parts and expressions; nothing here is thread-safe.
#ifndef LORVAN_LEXICAL_MULTI_PATTERNS_H_
#define LORVAN_LEXICAL_MULTI_PATTERNS_H_

#include <memory>
#include <vector>

#include "lexical/lpattern.h"

namespace lorvan {

class MultiPattern : public LPattern {
 public:
  MultiPattern() = default;
  MultiPattern(const MultiPattern& other);
  void init(IRSlist* args) override;
  const char* missing() const override;
  void match(LexAnalyzer& a, MatchList& out) override;

  const std::vector<std::unique_ptr<LPattern>>& subs() const { return subs_; }

 private:
  std::vector<std::unique_ptr<LPattern>> subs_;
  bool broken_ = false;  // a sub-pattern written was unusable
};

class SeqPat : public MultiPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<SeqPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
  Placement placement(bool high) const override;

 private:
  // The matches of sub-patterns 0..d ending at q / of d..k-1 beginning at q.
  void high_aux(LexAnalyzer& a, int q, std::size_t d, MatchList& out) const;
  void low_aux(LexAnalyzer& a, int q, std::size_t d, MatchList& out) const;
};

class OrPat : public MultiPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<OrPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, true, found); }
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, false, found); }
  // Appended at the end of the list for match_high, put in front for
  // match_low.
  Placement placement(bool high) const override;

 private:
  void find(LexAnalyzer& a, int p, bool high, MatchList& found) const;
};

class AndPat : public MultiPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<AndPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, true, found); }
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, false, found); }
  Placement placement(bool high) const override;

 private:
  void find(LexAnalyzer& a, int p, bool high, MatchList& found) const;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MULTI_PATTERNS_H_
