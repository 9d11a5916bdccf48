// Shared set-up of the dependency-expression tests: the interpreter with
// the expression language, the tree rules and the dependency expressions
// registered as at program start; the properties
//   dx-label (StrValue), dx-count (IntValue), dx-list (StrListValue),
//   dx-node (DepTreeValue), ckroot (StrValue);
// and a fixture that reads a structure from its text form, finds its nodes
// by name and evaluates expression texts on them, showing every result as
// text by its output type.
#ifndef LORVAN_TESTS_DEPTREE_DEP_EXPS_FIXTURE_H_
#define LORVAN_TESTS_DEPTREE_DEP_EXPS_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/deps_printer.h"
#include "deptree/tree_match.h"
#include "expr/lconst.h"
#include "expr/lvariable.h"
#include "lexical/token_commands.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan::testing_depexp {

inline void init_dependency_expressions() {
  static bool done = false;
  if (done) return;
  done = true;
  testsupport::start_runtime();
  CmdInterpreter::the_interpreter->interpret(
      "(define-attribute dx-label StrValue)"
      "(define-attribute dx-count IntValue)"
      "(define-attribute dx-list StrListValue)"
      "(define-attribute dx-node DepTreeValue)"
      "(define-attribute ckroot StrValue)");
}

// A value as text: "null" for null, a text, a number, a node's name ("top"
// for the top node), "deps" for a structure.
inline std::string show(void* value, int type) {
  if (type == arg_type_id("int")) return std::to_string(value_to_int(value));
  if (value == nullptr) return "null";
  if (type == arg_type_id("char*")) return static_cast<const char*>(value);
  if (type == rstree_type()) {
    const DepTree* n = DepTree::cast(value);
    if (n->parent() == nullptr) return "top";
    return n->name() != nullptr ? n->name() : "unnamed";
  }
  if (type == arg_type_id("Deps*")) return "deps";
  return "?";
}

class DepExpsTest : public ::testing::Test {
 protected:
  DepExpsTest() {
    init_dependency_expressions();
    PRINT_GOV = 0;
    PRINT_DEPTREE_WEIGHT = 0;
    USE_ALIAS = 1;
  }
  ~DepExpsTest() override {
    PRINT_GOV = 1;
    PRINT_DEPTREE_WEIGHT = 1;
  }

  // Replaces the structure by the one written in `text`; reading must not
  // complain.
  void read(const std::string& text) {
    testsupport::Captured captured;
    deps_.read(text.c_str());
    EXPECT_EQ(captured.err(), "") << text;
  }
  // The node named `name`, or the top node for "top".
  DepTree* node(const std::string& name) {
    if (name == "top") return deps_.tree();
    DepTree* n = deps_.get_named_node(name.c_str());
    EXPECT_NE(n, nullptr) << "no node " << name;
    return n;
  }
  // Compiles `text` in a variable scope of its own.
  static std::unique_ptr<LExp> compile(const std::string& text) {
    LVariable::open_scope(11);
    std::unique_ptr<LExp> e = LExp::get_exp(text.c_str());
    LVariable::close_scope();
    return e;
  }
  // The result of `text` on the node `at` ("none": a null input), shown by
  // the expression's output type.
  std::string eval(const std::string& text, const std::string& at) {
    std::unique_ptr<LExp> e = compile(text);
    if (e == nullptr) return "no expression";
    void* input = at == "none" ? nullptr : DepTree::value(node(at));
    return show(e->eval(input, rstree_type()), e->output_type());
  }
  // The structure's text form.
  std::string printed() {
    std::ostringstream out;
    deps_.print(out, nullptr);
    return out.str();
  }
  static void interpret(const std::string& commands) {
    CmdInterpreter::the_interpreter->interpret(commands.c_str());
  }

  Deps deps_;
};

}  // namespace lorvan::testing_depexp

#endif  // LORVAN_TESTS_DEPTREE_DEP_EXPS_FIXTURE_H_
