// Tests on texts:
//
//   (str= Apple [:case-sensitive])        the input is Apple (1 / 0)
//   (str-eq <e1> <e2> [:case-sensitive])  the two texts are equal
//   (strstr <e1> <e2> [:case-sensitive])  the text of e2 occurs in that of e1
//   (str-prefix <e1> <e2> [:case-sensitive])  the text of e2 begins with
//                                         that of e1
//   (null-str)                            the input is null or empty
//   (remove-prefix <e>)                   the input after the prefix e gives
//
// Without :case-sensitive, ASCII letters compare regardless of case; bytes
// of 128 and above always compare exactly.  Operands are evaluated on the
// input; one that gives no text (null, or a value of another declared type)
// makes the test 0.
//
// Expressions own their operands (copied deeply) and their texts.  Not
// thread-safe, like every expression.
#ifndef LORVAN_EXPR_STR_PREDS_H_
#define LORVAN_EXPR_STR_PREDS_H_

#include <memory>
#include <optional>
#include <string>

#include "expr/binary_func.h"
#include "expr/lexp.h"

namespace lorvan {

// The base of the kinds whose input is a text: the input type is "char*",
// and eval() begins with valid_arg_type().
class CharPred : public LExp {
 protected:
  CharPred();
};

// str=: 1 when the input equals the text argument (case-insensitively
// unless :case-sensitive; an exact match always counts), 0 otherwise, also
// for a null input or a missing text.
class StrIs : public CharPred {
 public:
  StrIs();
  const char* type_name() const override { return "str="; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StrIs>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::optional<std::string> text_;
  bool case_sensitive_ = false;
};

// The common part of str-eq, strstr and str-prefix: two operand
// expressions and the :case-sensitive flag; any input.
class StrEq : public BinaryFunc {
 public:
  StrEq();
  const char* type_name() const override { return "str-eq"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StrEq>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 protected:
  // Whether the operand texts a (of the first) and b (of the second) pass.
  virtual bool test(const char* a, const char* b) const;
  bool case_sensitive() const { return case_sensitive_; }

 private:
  bool case_sensitive_ = false;
};

class StrStr : public StrEq {
 public:
  const char* type_name() const override { return "strstr"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StrStr>(*this); }

 protected:
  bool test(const char* a, const char* b) const override;
};

class StrPrefix : public StrEq {
 public:
  const char* type_name() const override { return "str-prefix"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StrPrefix>(*this); }

 protected:
  bool test(const char* a, const char* b) const override;
};

// null-str: 1 when the input is null or an empty text, else 0.  Any input;
// a non-null value of a declared type other than "char*" is not a text and
// gives 0.
class NullStr : public LExp {
 public:
  NullStr();
  const char* type_name() const override { return "null-str"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<NullStr>(*this); }
  void* eval(void* input, int type) override;
};

// remove-prefix: the prefix is the text its argument gives on the input.
// A null prefix gives null, an empty one the input; otherwise the rest of
// the input after the prefix when the input begins with it (exactly), else
// null.  The result points into the input.
class RemovePrefix : public CharPred {
 public:
  RemovePrefix();
  const char* type_name() const override { return "remove-prefix"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RemovePrefix>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp prefix_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_STR_PREDS_H_
