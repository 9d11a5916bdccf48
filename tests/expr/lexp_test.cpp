// The expression core: compilation and its messages, registration, type
// checks, copies and the reusable bases.
#include "expr/lexp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "command/irslist.h"
#include "expr/charpred_init.h"
#include "expr/comp_exp.h"
#include "expr/control_forms.h"
#include "expr/expr_fixture.h"
#include "expr/ladaptor.h"
#include "expr/marg_exp.h"
#include "slist.h"

namespace lorvan::exprtest {
namespace {

using LExpTest = ExprTest;

// Each case compiles once and then reads err(), which hands over only what was written since the
// previous read, so every message is matched on its own; the last case shows that a failing
// argument is reported while the enclosing and-form is still returned.
TEST_F(LExpTest, CompilationMessages) {
  struct Case {
    const char* text;
    const char* message;
    bool compiles;
  };
  const Case cases[] = {
      {"(no-such-kind)", "LExp::get_exp:  unknown type: 'no-such-kind'\n", false},
      {"abc", "LExp::get_exp: abc is not a LExp\n", false},
      {"()", "LExp::get_exp: () is not a LExp\n", false},
      // A bad argument is reported, and the form is still compiled.
      {"(and (t) (bogus))", "LExp::get_exp:  unknown type: 'bogus'\n", true},
  };
  for (const Case& c : cases) {
    LExp* e = compile(c.text);
    EXPECT_EQ(err(), c.message) << c.text;
    EXPECT_EQ(e != nullptr, c.compiles) << c.text;
  }
  // The value 1 comes from (t) alone, since the and-form holds only the argument that compiled;
  // compiling the text again writes the 'bogus' message once more, which this test leaves unread.
  EXPECT_EQ(eval_int("(and (t) (bogus))"), 1);  // the bad argument is left out
}

TEST_F(LExpTest, KindNamesAreCaseInsensitive) {
  // Upper-case text finds the same kind: the compiled copy reports the lower-case registered name,
  // and prototype lookups with either spelling return one pointer.
  LExp* e = compile("(IDENT)");
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->type_name(), "ident");
  EXPECT_EQ(LExp::get_exp_proto("Ident"), LExp::get_exp_proto("ident"));
}

TEST_F(LExpTest, GetExpFromTextReadsTheFirstExpression) {
  // Only the first of the two expressions is compiled, so the value is 4, and the ignored rest
  // writes nothing, as the empty err() below confirms.
  EXPECT_EQ(eval_int("(int 4) (int 5)"), 4);
  EXPECT_EQ(LExp::get_exp(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(LExp::get_exp(static_cast<IRSlist*>(nullptr)), nullptr);
  EXPECT_EQ(err(), "");
}

TEST_F(LExpTest, KindsAreRegisteredInTheFixedOrderWithTheirHelp) {
  // The factory's "LExp" table keeps kinds in registration order, which this test reads by walking
  // its entries.
  const SymTab& table = ObjFactory::the_factory.val("LExp")->table();
  std::vector<std::string> names;
  for (const SymTab::Entry& e : table) names.emplace_back(e.name);
  const std::vector<std::string> expected = {
      "prog", "prog1", "comp", "if", "while", "when", "one-of", "cond", "list", "not", "or",
      "xor", "and", "t", "nil", "is-nil", "ident", "setq", "get-val", "let", "1/2", "2/2",
      "exec-commands", "open-file", "close-file", "set-tokenizer-input",
      "set-tokenizer-string-input", "eq", "quote-lexp", "exist-file", "usleep",
      // lconst_init
      "pred", "named-obj", "int", "str", "input", "output"};
  // More kinds, such as the fixture's test kinds, may follow these, so the names are cut to the
  // expected length; the assertion makes sure resize can only shorten and never pad with empty
  // names.
  ASSERT_GE(names.size(), expected.size());
  names.resize(expected.size());
  EXPECT_EQ(names, expected);

  EXPECT_STREQ(table.find("t")->doc, "(t)\n    Always return 1");
  EXPECT_STREQ(table.find("not")->doc, "(not <lexp>)\n    returns true if <lexp> evaluates to 0;");
  EXPECT_STREQ(table.find("setq")->doc, "(setq <var-name> <lexp>)");
  // Kinds registered without help text all carry the same default string.
  for (const char* undocumented : {"eq", "1/2", "2/2", "int", "usleep"}) {
    EXPECT_STREQ(table.find(undocumented)->doc, "No documentation provided") << undocumented;
  }
}

TEST_F(LExpTest, DuplicateRegistrationKeepsTheFirstPrototype) {
  LExp* before = LExp::get_exp_proto("ident");
  // Registering under an existing name is refused with a message, and the prototype stored first
  // stays in the table, as the equal pointers show.
  LExp::exp_proto(std::make_unique<AlwaysTrue>(), "ident", nullptr);
  EXPECT_EQ(err(), "Duplicate definition of ident\n");
  EXPECT_EQ(LExp::get_exp_proto("ident"), before);
  // Without a name the kind's own name is used.
  LExp::exp_proto(std::make_unique<AlwaysTrue>(), nullptr, nullptr);
  EXPECT_EQ(err(), "Duplicate definition of t\n");
}

TEST_F(LExpTest, TypeMismatchPrintsBothTypesAndGivesZero) {
  // The kind declares input type "AttVec*" and its function ignores the input and gives 1, so any
  // other result comes from the type check.
  LExp::exp_proto(std::make_unique<ZeroArgExp>(
                      "test-attvec", [](void*) { return int_to_value(1); }, "AttVec*", "int"),
                  nullptr, nullptr);
  const int attvec = type_id("AttVec*");
  const int lexitem = type_id("LexItem*");
  char item[] = "item";
  // An input typed "LexItem*" is refused: the value is null, and the message gives each type's
  // name followed by its numeric id from arg_type_id.
  EXPECT_EQ(eval("(test-attvec)", item, lexitem), nullptr);
  EXPECT_EQ(err(), "test-attvec received a wrong type of argument:'LexItem*' (" +
                       std::to_string(lexitem) +
                       ")\nThe expected type of argument is:'AttVec*' (" +
                       std::to_string(attvec) + ")\n");
  // Type -1 marks an untyped input and skips the check; a matching id passes it; neither writes a
  // message.
  EXPECT_EQ(eval_int("(test-attvec)", item, -1), 1);
  EXPECT_EQ(eval_int("(test-attvec)", item, attvec), 1);
  EXPECT_EQ(err(), "");
}

TEST_F(LExpTest, MArgExpArgumentCounts) {
  // Too many: reported, nothing compiled, the function gets null values.
  EXPECT_EQ(eval_int("(test-minus1 (int 5) (int 6))"), -1);
  EXPECT_EQ(err(), "Incorrect number of arguments in test-minus1. Expected: 1 Actual: 2\n");
  // Too few: the missing one is null.
  EXPECT_EQ(eval_int("(test-minus1)"), -1);
  EXPECT_EQ(eval_int("(test-minus1 (int 5))"), 4);
  // An argument that does not compile keeps its position.
  EXPECT_EQ(eval_int("(test-args (bogus) (int 3))"), 3);
  EXPECT_EQ(eval_int("(test-args (int 2) (int 3))"), 23);
  EXPECT_EQ(err(), "LExp::get_exp:  unknown type: 'bogus'\n");
}

TEST_F(LExpTest, MArgExpArgumentsSeeTheInputAndTheDeclaredTypes) {
  // (ident) hands back the expression's own input, so evaluated on 4 the arguments are 4 and 1,
  // and args_fn gives 10 * 4 + 1 = 41; arity and types come from the TwoArgExp registration of
  // test-args.
  auto* e = dynamic_cast<MArgExp*>(compile("(test-args (ident) (int 1))"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->arity(), 2);
  EXPECT_EQ(e->arg_types(), (std::vector<int>{type_id("int"), type_id("int")}));
  EXPECT_EQ(e->output_type(), type_id("int"));
  EXPECT_EQ(value_to_int(e->eval(int_to_value(4), -1)), 41);
}

TEST_F(LExpTest, MacroExpandingToSeveralExpressionsCompilesToAProg) {
  run("(defmacro two-steps () (test-count) (int 9))"
      "(defmacro nothing ())");
  LExp* e = compile("(two-steps)");
  ASSERT_NE(e, nullptr);
  // The two expressions from one macro are wrapped in a prog with untyped (-1) input and output;
  // it runs them in order and gives the last value, 9, after (test-count) has run once.
  EXPECT_STREQ(e->type_name(), "prog");
  EXPECT_EQ(e->input_type(), -1);
  EXPECT_EQ(e->output_type(), -1);
  EXPECT_EQ(value_to_int(e->eval(nullptr, -1)), 9);
  EXPECT_EQ(counter, 1);
  // A macro that expands to nothing compiles to null and writes no message.
  EXPECT_EQ(compile("(nothing)"), nullptr);
  EXPECT_EQ(err(), "");
}

// Callers skip side-effect-free conditions whose result cannot matter, so
// one kind with an effect anywhere in an expression, a macro's expansion
// included, must show in the count; so must a kind that does not exist.
TEST_F(LExpTest, CompilingCountsKindsNotDeclaredSideEffectFree) {
  charpred_init();  // str=, reg-match, in
  run("(defmacro pure-test () (not (is-nil)))"
      "(defmacro counting () (and (t) (test-count)))");
  struct Case {
    const char* text;
    bool side_effect_free;
  };
  // setq counts even under a not inside an or, and the counting macro counts through its expansion
  // to test-count, while pure-test expands only to side-effect-free kinds.
  const Case cases[] = {
      {"(and (t) (or (nil) (not (is-nil))) (comp (ident) (str= \"a\")))", true},
      {"(and (reg-match \"a\") (in (a b)))", true},
      {"(pure-test)", true},
      {"(and (t) (test-count))", false},
      {"(or (nil) (not (setq x (int 1))))", false},
      {"(counting)", false},
      {"(and (t) (no-such-kind))", false},
  };
  for (const Case& c : cases) {
    // The count is a running total, so each case compares it before and after its own compilation
    // rather than checking an absolute value.
    const unsigned long before = LExp::effectful_kinds_compiled();
    compile(c.text);
    err();
    EXPECT_EQ(LExp::effectful_kinds_compiled() == before, c.side_effect_free) << c.text;
  }
}

TEST_F(LExpTest, SelfExpandingMacroIsStoppedWithOneMessage) {
  // Each expansion of forever yields two more calls, so expansion never ends by itself;
  // compilation stops at the depth limit, gives null and writes a single message rather than one
  // per branch.
  run("(defmacro forever () (forever) (forever))");
  EXPECT_EQ(compile("(forever)"), nullptr);
  const std::string message = err();
  EXPECT_EQ(message,
            "LExp::get_exp: expressions nested deeper than 2000 levels at 'forever'; the "
            "expression is left out\n");
  // The next compilation starts afresh.
  EXPECT_EQ(eval_int("(int 3)"), 3);
}

TEST_F(LExpTest, CopiesAreDeepAndIndependent) {
  // The and-form gives its last argument's value, here the list of (int 1) and the input returned
  // by (ident).
  std::unique_ptr<LExp> original = LExp::get_exp("(and (t) (list (int 1) (ident)))");
  std::unique_ptr<LExp> copy = LExp::make_copy(original.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(LExp::make_copy(nullptr), nullptr);
  char in[] = "in";
  void* from_original = original->eval(in, -1);
  // Destroying the original before the copy is evaluated shows the copy holds none of its nodes;
  // the copy's result list is a different object from the original's.
  original.reset();
  auto* list = static_cast<Slist*>(copy->eval(in, -1));
  ASSERT_NE(list, nullptr);
  EXPECT_NE(static_cast<void*>(list), from_original);  // its own result list
  ASSERT_EQ(list->length(), 2);
  EXPECT_EQ(value_to_int(list->first()), 1);
  EXPECT_EQ(list->last(), in);
}

TEST_F(LExpTest, DuplicatingAPrototypeCopiesItsTypes) {
  // Compiling clones a registered prototype, and each declared input or output type survives the
  // clone.
  EXPECT_EQ(compile("(1/2)")->input_type(), type_id("TwoArgs*"));
  EXPECT_EQ(compile("(int 1)")->output_type(), type_id("int"));
  EXPECT_EQ(compile("(list)")->output_type(), type_id("Slist*"));
  EXPECT_EQ(compile("(quote-lexp a)")->output_type(), type_id("char*"));
}

// A conversion to int: the input's length.
class TestLength : public LAdaptor {
 public:
  // LAdaptor is given the conversion type "int" while the adaptor itself accepts "char*", so the
  // type check applies to the raw input and the inner expression sees an int.
  TestLength() : LAdaptor(arg_type_id("int")) { set_input_type(arg_type_id("char*")); }
  const char* type_name() const override { return "test-length"; }
  // Copying through the copy constructor keeps the types set in the constructor when compile
  // clones this prototype.
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<TestLength>(*this); }
  void* convert(void* input) override {
    return int_to_value(input != nullptr ? static_cast<long>(std::strlen(static_cast<char*>(input))) : 0);
  }
};

TEST_F(LExpTest, AdaptorConvertsThenHandsTheValueToItsInnerExpression) {
  LExp::exp_proto(std::make_unique<TestLength>(), nullptr, nullptr);
  char word[] = "abcd";
  const int str = type_id("char*");
  EXPECT_EQ(eval_int("(test-length)", word, str), 4);
  // The inner expression receives the value typed with the conversion type.
  EXPECT_EQ(eval_int("(test-length (test-inc))", word, str), 5);
  // With an inner expression the output type is that expression's own, untyped (-1) for (ident);
  // without one it is the conversion type.
  EXPECT_EQ(compile("(test-length (ident))")->output_type(), -1);
  EXPECT_EQ(compile("(test-length)")->output_type(), type_id("int"));
  // An input typed "int" fails the adaptor's "char*" check, which gives null and the usual
  // wrong-type message.
  EXPECT_EQ(eval("(test-length)", word, type_id("int")), nullptr);
  EXPECT_NE(err().find("test-length received a wrong type"), std::string::npos);
}

}  // namespace
}  // namespace lorvan::exprtest
