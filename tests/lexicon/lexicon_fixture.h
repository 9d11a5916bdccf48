// Shared set-up of the lexicon tests: the interpreter with the modules the
// lexicon builds on, an attribute-vector type "lxt" with the meaning
// prototypes "avm" (vectors of lxt) and "gloss" (text), and capture of the
// standard streams.
#ifndef LORVAN_TESTS_LEXICON_LEXICON_FIXTURE_H_
#define LORVAN_TESTS_LEXICON_LEXICON_FIXTURE_H_

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "expr/lconst.h"
#include "features/features_commands.h"
#include "lexicon/lex_entry.h"
#include "lexicon/lexicon.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan::lexicon_test {

inline void run(const std::string& commands) {
  CmdInterpreter::the_interpreter->interpret(commands.c_str());
}

// Registers everything once per test program.
inline void set_up_modules() {
  static bool done = false;
  if (done) return;
  done = true;
  testsupport::start_runtime();
  run("(def-att-list lxt (defattribute cat DisjAtt (allowable-values n v adj))"
      " (defattribute num DisjAtt (allowable-values sg pl)))"
      "(make-avmeaning-proto lxt avm)"
      "(make-str-meaning-proto gloss)");
}

// Captures std::cout and std::cerr for the life of a test.
class LexiconTestBase : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { set_up_modules(); }

  // What was written since the last call.
  std::string out() { return io_.take_out(); }
  std::string err() { return io_.take_err(); }

  // A fresh lexicon of 101 buckets loaded from `text`.
  static std::unique_ptr<Lexicon> lexicon_of(const std::string& text, bool report = true) {
    auto lexicon = std::make_unique<Lexicon>(101, nullptr);
    std::istringstream in(text);
    lexicon->load(in, report);
    return lexicon;
  }

  // The printed form of an entry ("" for null).
  static std::string printed(const LexEntry* e) {
    std::ostringstream s;
    if (e != nullptr) e->print(s);
    return s.str();
  }

 private:
  testsupport::Captured io_;
};

}  // namespace lorvan::lexicon_test

#endif  // LORVAN_TESTS_LEXICON_LEXICON_FIXTURE_H_
