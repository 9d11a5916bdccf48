// Shared set-up of the tests of lexical-rule action kinds: an analyzer over
// a small lexicon, matches built by hand over its lattice, and compact
// texts of items, item lists and values.
#ifndef LORVAN_TESTS_LEXICAL_MATCH_EXPS_FIXTURE_H_
#define LORVAN_TESTS_LEXICAL_MATCH_EXPS_FIXTURE_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lex_rules_fixture.h"

namespace lorvan::lexantest {

inline int type_of(const char* name) { return arg_type_id(name); }

// "[low,high] root", "nil" for null.
inline std::string item_text(const LexItem* i) {
  if (i == nullptr) return "nil";
  return "[" + std::to_string(i->low()) + "," + std::to_string(i->high()) + "] " +
         (i->root() != nullptr ? i->root() : "-");
}

// A value shown by the type its expression declares.
inline std::string value_text(void* v, int type) {
  if (v == nullptr) return "nil";
  if (type == type_of("int")) return std::to_string(value_to_int(v));
  if (type == type_of("char*")) return static_cast<const char*>(v);
  if (type == type_of("LexItem*")) return item_text(static_cast<LexItem*>(v));
  if (type == type_of("Match*")) {
    const auto* m = static_cast<const Match*>(v);
    return "M[" + std::to_string(m->low()) + "," + std::to_string(m->high()) + "]";
  }
  // Untyped: a small number, or some other value.
  const long n = value_to_int(v);
  return n > -4096 && n < 4096 ? std::to_string(n) : "value";
}

class MatchExpTest : public RulesAnalyzerTest {
 protected:
  MatchExpTest()
      : RulesAnalyzerTest({"(the (pos det))", "(old (pos adj))", "(man (pos noun))",
                           "(saw (pos noun) (pos verb))", "(a (pos det))", "(dog (pos noun))"}) {}

  // An item without meaning for low..high, entered.
  LexItem* put(int low, int high, const char* root) {
    return a_.add(a_.make_lexitem(root, nullptr, low, high), false);
  }
  // `text` compiled and evaluated on `m`, shown by its output type.
  static std::string eval(const char* text, Match& m) {
    std::unique_ptr<LExp> e = compile(text);
    if (e == nullptr) return "no expression";
    return value_text(e->eval(&m, type_of("Match*")), e->output_type());
  }
  // The items of the end list / start list of p.
  std::string ends(int p) { return list_text(a_.bucket(p)); }
  std::string starts(int p) { return list_text(a_.pbucket(p)); }
  static std::string list_text(const LexAnalyzer::ItemList* list) {
    std::string out;
    for (const LexItem* i : *list) out += (out.empty() ? "" : " ") + item_text(i);
    return out;
  }
};

}  // namespace lorvan::lexantest

#endif  // LORVAN_TESTS_LEXICAL_MATCH_EXPS_FIXTURE_H_
