// Shared set-up of the tests of the expression kinds over parse items and
// lexical items: a parser test that compiles expressions, keeps them alive
// for the test (results may point into them) and evaluates them on items
// of the chart.
#ifndef LORVAN_TESTS_PARSER_PITEM_EXPS_FIXTURE_H_
#define LORVAN_TESTS_PARSER_PITEM_EXPS_FIXTURE_H_

#include <memory>
#include <string>
#include <vector>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "lexical/tokenizer.h"
#include "expr/lexp.h"
#include "lexical/lex_preds.h"
#include "lexical/lex_rule.h"
#include "lexical/match_exps.h"
#include "parser_fixture.h"

namespace lorvan::parsertest {

// Marks every word "x" skippable.
inline void skip_xs(LexAnalyzer& a) {
  for (int i = 1; i < a.sentleng(); ++i) {
    if (std::string(a.word(i)) == "x") a.skip(i);
  }
}

class ExpTest : public ParserTest {
 protected:
  void SetUp() override { init_runtime(); }
  void TearDown() override {
    if (parser_ != nullptr) parser_->lex_analyzer()->set_rules(nullptr);
  }

  // Gives the parser's analyzer the rule list defined by `rules` (the
  // rules of a def-rules command) until the test ends.
  void use_rules(const std::string& rules) {
    static int count = 0;
    const std::string name = "Rules" + std::to_string(++count);
    run("(def-rules " + name + " " + rules + ")");
    parser_->lex_analyzer()->set_rules(find_rule_list(name.c_str(), 1));
  }

  // Compiles `text`; the expression lives until the test ends.
  LExp* compile(const std::string& text) {
    exps_.push_back(LExp::get_exp(text.c_str()));
    return exps_.back().get();
  }
  // Compiles `text` and evaluates it on `input` of the type named `type`.
  void* eval(const std::string& text, void* input, const char* type = "PItem*") {
    LExp* e = compile(text);
    return e != nullptr ? e->eval(input, arg_type_id(type)) : nullptr;
  }

  // The expression written in `text`; its atoms live as long as the test.
  std::unique_ptr<IRSlist> read_sexp(const char* text) { return make_irslist(text, reader_.get()); }

  // "Cat low,high" for an item, "null" for none.
  static std::string describe(const PItem* item) {
    if (item == nullptr) return "null";
    return std::string(item->location()->name()) + " " + std::to_string(item->low()) + "," +
           std::to_string(item->high());
  }

 private:
  std::vector<std::unique_ptr<LExp>> exps_;
  std::unique_ptr<Tokenizer> reader_ = make_command_tokenizer();
};

}  // namespace lorvan::parsertest

#endif  // LORVAN_TESTS_PARSER_PITEM_EXPS_FIXTURE_H_
