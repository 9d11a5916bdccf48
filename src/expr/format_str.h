// format: concatenation of literal texts and of the texts expressions give.
//
//   (format "(" (last-word) ") " (int2str (int 3)))
//
// Atoms are literals; lists are compiled and evaluated on the input.  An
// expression's text is added when it gives one (null adds nothing); one
// whose output type is "int" adds its decimal value; values of other
// declared types add nothing.  Any input; output type "char*".
//
// The result lives in a buffer of the expression, valid until its next
// evaluation.  Expressions own their literals and sub-expressions.  Not
// thread-safe.
#ifndef LORVAN_EXPR_FORMAT_STR_H_
#define LORVAN_EXPR_FORMAT_STR_H_

#include <memory>
#include <string>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class FormatStr : public LExp {
 public:
  FormatStr();
  const char* type_name() const override { return "format"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<FormatStr>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // A literal (without an expression) or an expression.
  struct Item {
    std::string literal;
    SubExp exp;
  };
  // Appends what `item` gives on (input, type) to the buffer.
  void append(const Item& item, void* input, int type);

  std::vector<Item> items_;
  std::string buffer_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_FORMAT_STR_H_
