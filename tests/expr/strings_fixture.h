// Set-up of the tests of the text and integer kinds: the expression
// language as in expr_fixture.h plus the text and integer kinds, and
// helpers that evaluate an expression on a text.
#ifndef LORVAN_TESTS_EXPR_STRINGS_FIXTURE_H_
#define LORVAN_TESTS_EXPR_STRINGS_FIXTURE_H_

#include <string>

#include "expr/charpred_init.h"
#include "expr_fixture.h"

namespace lorvan::exprtest {

class StringsTest : public ExprTest {
 protected:
  StringsTest() { testsupport::start_runtime(nullptr, {charpred_init, intpred_init}); }

  // Evaluates `text` on `input` typed "char*" (null stays null).
  void* eval_on(const char* text, const char* input) {
    return eval(text, const_cast<char*>(input), type_id("char*"));
  }
  // The text result, or "(null)".
  std::string text_on(const char* text, const char* input) { return as_text(eval_on(text, input)); }
  long int_on(const char* text, const char* input) { return value_to_int(eval_on(text, input)); }

  static std::string as_text(const void* v) {
    return v != nullptr ? static_cast<const char*>(v) : "(null)";
  }
};

}  // namespace lorvan::exprtest

#endif  // LORVAN_TESTS_EXPR_STRINGS_FIXTURE_H_
