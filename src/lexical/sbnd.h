// SBnd: a sentence-boundary matcher -- a small pattern over a stream of
// tokens, fed one token at a time, that reports when a boundary pattern has
// been completed.  It is the expression kind sbnd: evaluating it on a token
// (input "char*") feeds the token and gives -1, or, when the token
// completes the pattern, the number of elements after the boundary mark
// (the mark sits between the last token of the sentence and the first of
// the next one).
//
//   (sbnd (is-full-stop) . (is-capitalised))
//
// reports 1 on a capitalised token that follows a full stop.  Elements:
//
//   COND                    a token on which COND is non-zero
//   * / + / ?  before an element: any number of tokens (also none), one or
//                           more, or optionally one; *-N and +-N allow at
//                           most N in a row
//   (* COND) (+-3 COND) (? COND)  the same, written around the condition
//   (& :left L :right R :escape E)  a bracketed stretch: from a token on
//                           which L holds to the matching one on which R
//                           holds (nested pairs counted); a token on which E
//                           holds inside it abandons the match
//   .                       the boundary mark
//   : LEXP                  a constraint: tokens on which LEXP (input
//                           "char*") is 0 are not fed at all
//
// Conditions and tests receive the matcher (input "SBnd*") and read the
// token with (current-token [E]), or the first token of an earlier element
// with (token N [E]) (elements counted from 1).
//
// Matching is greedy: a token is tried on the farthest element it may
// reach (past optional ones) first, then on nearer ones; a token that fits
// nowhere starts the match afresh and is tried once more from the start.
// After completing the pattern the matcher starts afresh with the next
// token.  At most 32 elements are kept (more are reported and ignored).
//
// Ownership: the matcher owns its expressions and copies of the first
// tokens of the current match.  Not thread-safe; one matcher follows one
// stream of tokens.
#ifndef LORVAN_LEXICAL_SBND_H_
#define LORVAN_LEXICAL_SBND_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

class SBnd : public LExp {
 public:
  static constexpr int kMaxElements = 32;

  SBnd();
  const char* type_name() const override { return "sbnd"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<SBnd>(*this); }
  void init(IRSlist* args) override;
  // Feeds the token `input`: -1, or the boundary offset.
  void* eval(void* input, int type) override;
  // Starts afresh: no element matched, no current token, every bracket
  // closed, no first tokens.
  virtual void reset();

  // The token being fed, or null.
  const char* current_token() const { return current_; }
  // The first token that matched element n (counting from 1); null for n
  // below 1 or beyond the last element matched.
  const char* matching_token(int n) const;
  int element_count() const { return static_cast<int>(elements_.size()); }
  int boundary_offset() const { return offset_; }

 private:
  struct Element {
    SubExp condition;  // a plain element
    bool bracket = false;
    SubExp left;
    SubExp right;
    SubExp escape;
    int depth = 0;
    int max = -1;  // the most repetitions in a row; -1: no limit
    std::optional<std::string> first;
  };

  // Reads one element after the quantifier `quantifier` (null: none).
  void add_element(IRSlist* e, const char* quantifier);
  // Applies the quantifier `text` to element i.
  void quantify(const char* text, int i);
  bool repeatable(int i) const { return (repeatable_ >> i) & 1U; }
  bool optional(int i) const { return (optional_ >> i) & 1U; }
  bool holds(const SubExp& test);
  // test_condition: one feeding; `retry` disables a second one.
  int feed(const char* token, bool retry);
  // The nested state of an open bracket: -1, the value of a retry, or the
  // element index that counts as matched again.
  int feed_bracket(const char* token, bool retry, bool& matched);
  // Records j as the last matched element; the boundary offset when it is
  // the last one (and starts afresh), else -1.
  int matched(int j, const char* token);

  std::vector<Element> elements_;
  std::uint32_t repeatable_ = 0;
  std::uint32_t optional_ = 0;
  SubExp constraint_;
  int offset_ = 0;
  int last_ = -1;
  const char* current_ = nullptr;
  int repetitions_ = 0;
};

// (current-token [E]): input "SBnd*".
class CurrentToken : public LAdaptor {
 public:
  CurrentToken();
  const char* type_name() const override { return "current-token"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<CurrentToken>(*this); }
  void* convert(void* input) override;
};

// (token N [E]): input "SBnd*".
class MatchingToken : public LAdaptor {
 public:
  MatchingToken();
  const char* type_name() const override { return "token"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<MatchingToken>(*this);
  }
  // N first, then E.
  void init(IRSlist* args) override;
  void* convert(void* input) override;

 private:
  int n_ = 0;
};

// Registers sbnd, current-token and token.  Runs once.
void sbnd_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_SBND_H_
