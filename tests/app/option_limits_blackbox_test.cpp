// Black-box tests of size options that the program keeps within bounds:
// a value outside them is said, with the value given and the value used.
#include <gtest/gtest.h>

#include <string>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

struct LimitCase {
  const char* command;
  const char* message;  // the first message; "" for a value within bounds
};

TEST(OptionLimits, ValuesOutsideTheBoundsAreReportedWithTheValueUsed) {
  const LimitCase cases[] = {
      {"(def-vantic-parser p1 :hashtable-size 5)",
       "def-vantic-parser p1: :hashtable-size 5 is out of range (11 to 1048576); 11 is used\n"},
      {"(def-vantic-parser p2 :hashtable-size 99999999)",
       "def-vantic-parser p2: :hashtable-size 99999999 is out of range (11 to 1048576); 1048576 is used\n"},
      {"(def-vantic-parser p3 :hashtable-size 11)", ""},
      {"(def-vantic-parser p4)", ""},
      {"(make-lex-analyzer a1 :suggested-sentence-length 0)",
       "make-lex-analyzer a1: :suggested-sentence-length 0 is out of range (1 to 32768); 1 is used\n"},
      {"(make-lex-analyzer a2 :suggested-sentence-length 40000)",
       "make-lex-analyzer a2: :suggested-sentence-length 40000 is out of range (1 to 32768); 32768 is used\n"},
      {"(make-lex-analyzer a3 :suggested-sentence-length 32768)", ""},
  };
  for (const LimitCase& c : cases) {
    RunResult r = run_parsedemo("", std::string("~") + c.command + "\n~(echo next)", {"-d"});
    EXPECT_EQ(r.status, 0) << c.command;
    // A parser defined without a grammar says more, after the limit.
    const std::string first = r.err.substr(0, r.err.find('\n') + 1);
    if (*c.message == '\0') {
      EXPECT_EQ(r.err.find("out of range"), std::string::npos) << c.command << "\n" << r.err;
    } else {
      EXPECT_EQ(first, c.message) << c.command;
    }
    EXPECT_NE(r.out.find("next\n"), std::string::npos) << c.command;
  }
}

}  // namespace
}  // namespace lorvan::testsupport
