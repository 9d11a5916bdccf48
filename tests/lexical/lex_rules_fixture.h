// Shared set-up of the tests of lexical patterns, rules, item predicates,
// antecedent lists and sentence boundaries: the analyzer runtime of
// lex_analyzer_fixture.h (which registers everything the rules use), a
// test kind that records the matches an action receives, helpers that
// compile patterns and show matches compactly, a fixture with an analyzer
// over a small lexicon, and the lattice a named analyzer makes of a
// sentence.
#ifndef LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_
#define LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "expr/lconst.h"
#include "lex_analyzer_fixture.h"
#include "lexical/antelist_exps.h"
#include "lexical/lex_preds.h"
#include "lexical/llrule.h"
#include "lexical/lpattern.h"
#include "lexical/match.h"
#include "lexical/match_exps.h"
#include "lexical/sbnd.h"

namespace lorvan::lexantest {

// What (record) saw: each match it was given as "[low,high]" followed by a
// blank.
inline std::string recorded;
inline void* record_match(void* input) {
  const auto* m = static_cast<const Match*>(input);
  recorded += "[" + std::to_string(m->low()) + "," + std::to_string(m->high()) + "] ";
  return input;
}

// What (record-print) saw: each match as Match::print writes it at depth 1.
inline std::string recorded_print;
inline void* record_print(void* input) {
  std::ostringstream out;
  static_cast<const Match*>(input)->print(out, 1);
  recorded_print += out.str();
  return input;
}

inline void init_rules_runtime() {
  static bool done = false;
  if (done) return;
  done = true;
  init_runtime();
  LExp::exp_proto(std::make_unique<ZeroArgExp>("record", record_match, "Match*", "Match*"), nullptr,
                  nullptr);
  LExp::exp_proto(std::make_unique<ZeroArgExp>("record-print", record_print, "Match*", "Match*"),
                  nullptr, nullptr);
}

inline void run(const char* commands) { CmdInterpreter::the_interpreter->interpret(commands); }

// The pattern written in `text`, or null.
inline std::unique_ptr<LPattern> pattern(const char* text) {
  auto t = make_command_tokenizer();
  std::unique_ptr<IRSlist> list = make_irslist(text, t.get());
  return LPattern::get_pattern(list.get());
}

// "[low,high]" of each match, separated by blanks.
inline std::string spans(const MatchList& list) {
  std::string out;
  for (const Match* m : list) {
    if (!out.empty()) out += ' ';
    out += "[" + std::to_string(m->low()) + "," + std::to_string(m->high()) + "]";
  }
  return out;
}

// The match as Match::print writes it at depth 1.
inline std::string printed(const Match& m) {
  std::ostringstream out;
  m.print(out, 1);
  return out.str();
}

// A test with an analyzer (room for 16 words) over a small lexicon made
// from entry texts.
class RulesAnalyzerTest : public ::testing::Test {
 protected:
  explicit RulesAnalyzerTest(std::initializer_list<const char*> entries) : lexicon_(entries) {
    init_rules_runtime();
    a_.set_lexicon(&lexicon_.lexicon());
  }

  // Fills the lattice of `sentence` (words as feed() reads them).
  void analyse(const char* sentence) {
    a_.clear();
    feed(a_, sentence);
    a_.lexical_search();
  }

  FixtureLexicon lexicon_;
  LexAnalyzer a_{16};
};

// The lattice that the analyzer named `analyzer` makes of `sentence`, split
// into words as the parser splits its input; "no analyzer" when there is
// none of that name.
inline std::string analyse(const char* analyzer, const char* sentence) {
  auto* a = static_cast<LexAnalyzer*>(get_named_obj(analyzer, "LexAnalyzer", 1));
  if (a == nullptr) return "no analyzer";
  Tokenizer t(" \t\n", "(){}[];!?$`'\"-", "(){}[];,:?!@`\"-", "<> &;.", 0, 0, 4096, 512);
  t.set_string_input(sentence);
  a->clear();
  a->add_tokens(t);
  a->lexical_search();
  return lattice(*a);
}

}  // namespace lorvan::lexantest

#endif  // LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_
