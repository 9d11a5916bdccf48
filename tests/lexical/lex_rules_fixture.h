// Shared set-up of the tests of lexical patterns, rules, item predicates,
// antecedent lists and sentence boundaries: the analyzer runtime of
// lex_analyzer_fixture.h (which registers everything the rules use), a
// test kind that records the matches an action receives, and helpers
// that compile patterns and show matches compactly.
#ifndef LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_
#define LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_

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

}  // namespace lorvan::lexantest

#endif  // LORVAN_TESTS_LEXICAL_LEX_RULES_FIXTURE_H_
