// Regular-expression kinds (patterns as in regexp.h):
//
//   (reg-match "[0-9]+" "x.*")   the input when one of the patterns, each
//                                anchored at the start, matches a prefix of
//                                it (end a pattern with $ to require the
//                                whole input); else null
//   (reg-sub "a" "<&>" g 512)    the input with the first match (every
//                                match with the atom g) replaced; "&" and
//                                "\1".."\9" insert the match and its groups.
//                                The number is the first size of the result
//                                buffer (256 at least)
//
// reg-sub without a pattern or a replacement gives the input unchanged.  Its
// result lives in a buffer of the expression, valid until the next
// evaluation; the buffer grows to whatever the result needs, so evaluation
// allocates only while it is still growing.
//
// Expressions own their compiled patterns; a copy recompiles them and works
// like the original.  reg-match tests patterns that only list strings
// ("(VERB|AUX)$", literal_set.h) without the matcher; when all its patterns
// are such, it needs nothing else.  Otherwise it remembers its answers for
// the last texts it saw (a bounded table; the answer depends on the text
// only).  Not
// thread-safe: matching writes into the patterns, the answers are
// remembered and the result buffer is reused.
#ifndef LORVAN_EXPR_REGEXP_EXPS_H_
#define LORVAN_EXPR_REGEXP_EXPS_H_

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "expr/literal_set.h"
#include "expr/reg_exp.h"
#include "expr/str_preds.h"

namespace lorvan {

class RegMatch : public CharPred {
 public:
  RegMatch();
  const char* type_name() const override { return "reg-match"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RegMatch>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // The answers for recent texts, one slot per hash value: rules test the
  // same words and attribute values over and over.
  struct Answer {
    std::string text;
    bool matched = false;
    bool known = false;
  };
  static constexpr std::size_t kAnswers = 256;

  bool matches(const char* text);

  std::vector<RegExp> patterns_;  // in the order written
  // The patterns as string sets, when every one of them is simple.
  std::vector<LiteralSet> literals_;
  bool all_literal_ = false;
  std::array<Answer, kAnswers> answers_;
};

class RegSub : public CharPred {
 public:
  static constexpr std::size_t kMinBuffer = 256;
  // The largest first buffer size an argument may ask for.
  static constexpr std::size_t kMaxFirstBuffer = 1u << 20;

  RegSub();
  const char* type_name() const override { return "reg-sub"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RegSub>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  RegExp regexp_;
  bool global_ = false;
  std::string buffer_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_REGEXP_EXPS_H_
