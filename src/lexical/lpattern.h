// LPattern: a lexical pattern, matched against the words and the item
// lattice of the analyzer's sentence.  Patterns are written in command files
// as lists whose head names the kind -- (word LEXP), (lexitem LEXP), (seq P
// P ...), (+ P), (^), ... -- or as a bare atom, which matches that word
// ignoring case.  Every kind is a prototype of the object factory's
// "LPattern" maker (pattern_init.h); get_pattern() duplicates the prototype
// named by the head and lets the copy read the rest of the list.
//
// Matching.  match_high(p) finds the matches that end at word position p,
// match_low(p) those that begin there; match() finds all matches in the
// sentence.  Each kind finds its matches (find_high / find_low); a pattern
// with a constraint then keeps those on which the constraint expression
// (input "Match*") is non-zero; the matches found are then put into the
// caller's list at the place the kind asks for (placement()).
//
// Flags read by the list kinds: :front-to-back (match() walks the sentence
// from its start instead of from its end), :overlapping (match() also
// reports matches that overlap ones already found), (constraint LEXP); and
// :nogap anywhere in a pattern's list, which makes a word pattern match
// only a word with no white space before it.
//
// A pattern whose arguments are unusable (a word pattern without a
// condition, a sequence without parts, a part that is itself unusable, ...)
// is reported by get_pattern() and never made, so no rule ever matches a
// pattern with a missing part.
//
// Positions run from 1 to n-1, n being the analyzer's word count with the
// null position 0 (and no more than the positions the analyzer analyses).
//
// Ownership: a pattern owns its sub-patterns and expressions; duplicate()
// copies deeply.  Matches found belong to the list they are put into.  Not
// thread-safe: matching evaluates expressions and uses the match pool.
#ifndef LORVAN_LEXICAL_LPATTERN_H_
#define LORVAN_LEXICAL_LPATTERN_H_

#include <algorithm>
#include <memory>

#include "expr/lexp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/match.h"

namespace lorvan {

class IRSlist;

class LPattern {
 public:
  LPattern() = default;
  LPattern(const LPattern&) = default;
  LPattern& operator=(const LPattern&) = delete;
  virtual ~LPattern() = default;

  // Every match in the sentence, added to `out`.  By default match_high at
  // every position from n-1 down to 1; with :front-to-back, match_low from
  // 1 up to n-1.
  virtual void match(LexAnalyzer& a, MatchList& out);
  // The matches that end / begin at p, added to `out`.
  void match_high(LexAnalyzer& a, int p, MatchList& out);
  void match_low(LexAnalyzer& a, int p, MatchList& out);

  virtual std::unique_ptr<LPattern> duplicate() const = 0;
  // Reads the arguments (the pattern's list without its head).  The default
  // reads nothing.
  virtual void init(IRSlist* args);
  // Null when the pattern can be matched; otherwise what it lacks, as in
  // "The pattern seq needs <what>" ("" when a part of it was unusable and
  // has been reported already).
  virtual const char* missing() const { return nullptr; }

  // Destroys the matches of `list` on which the constraint is 0; whether
  // the list still holds a match.  Without a constraint it only reports.
  bool check_constraint(MatchList& list);

  bool front_to_back() const { return front_to_back_; }
  bool overlapping() const { return overlapping_; }
  bool nogap() const { return nogap_; }
  void nogap(bool on) { nogap_ = on; }
  const LExp* constraint() const { return constraint_.get(); }

  // The pattern written in `list`; null after a message when the kind is
  // unknown or the pattern unusable, or when pattern_init() has not run.
  static std::unique_ptr<LPattern> get_pattern(IRSlist* list);

 protected:
  // Where the matches found at one position go in the caller's list.
  enum class Placement { kAppend, kPrepend, kOrdered };

  // Add the matches that end / begin at p to the empty list `found`.
  virtual void find_high(LexAnalyzer& a, int p, MatchList& found) = 0;
  virtual void find_low(LexAnalyzer& a, int p, MatchList& found) = 0;
  // kOrdered: match_cmp order.  The default appends.
  virtual Placement placement(bool high) const;

  // Moves the matches of `found` into `out` where placement(high) says.
  void place(MatchList& found, MatchList& out, bool high) const;

  // For the list kinds: handles :front-to-back, :overlapping, other
  // keywords (ignored) and (constraint LEXP); false for any other element.
  bool read_option(IRSlist* e);

  // The word count n of the sentence, positions 1..n-1 being words.
  static int sentence_end(const LexAnalyzer& a) {
    return std::min(a.sentleng(), LexAnalyzer::kPositionLimit);
  }

 private:
  void add_found(MatchList& found, MatchList& out, bool high);

  bool front_to_back_ = false;
  bool overlapping_ = false;
  bool nogap_ = false;
  SubExp constraint_;
};

// The duplicate function and deleter of the "LPattern" maker.
void* dup_lpattern(void* prototype);
void delLPattern(void* pattern);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_LPATTERN_H_
