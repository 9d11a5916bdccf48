// Black-box tests of parsedemo on damaged input: bytes a sentence line
// should not hold, command lines left open, a truncated start-up file and
// grammar commands that would break later sentences.  Whatever comes in,
// the program says what is wrong and goes on with the next line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// tests/data/app/lorvan.lsp: nouns (N) and verbs (V); a verb takes a noun
// before it as subject (s) and one after it as object (o).
RunResult run_with_grammar(const std::string& input) {
  TempDir dir;
  dir.write("input.txt", input);
  return run_parsedemo_in(dir, {"-d", "-p", LORVAN_APP_TEST_DATA, "-file", "input.txt"});
}

// The listing of "John runs" after a command line (-d marks it with 1).
const char kJohnRuns[] = "1(\n1\tJohn\t~\tN\t2\ts\t(gov runs)\n2\truns\t~\tV\t*\t\n)\n";

TEST(BadInput, NulBytesInASentenceAreDropped) {
  const std::string input = std::string("John\0 runs\n", 11) + std::string("\0\0John runs\0", 12);
  RunResult r = run_with_grammar(input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(kJohnRuns) + kJohnRuns);
}

TEST(BadInput, CommandLinesLeftOpenDoNotHoldBackTheNextLine) {
  const std::vector<std::string> lines = {
      std::string(5000, '('),
      std::string(5000, '"'),
      "(echo " + std::string(5001, '"') + ")",
  };
  for (const std::string& line : lines) {
    RunResult r = run_parsedemo("", "~" + line + "\n~(echo next)", {"-d"});
    EXPECT_EQ(r.status, 0) << line.substr(0, 10);
    EXPECT_NE(r.out.find("1next\n"), std::string::npos) << line.substr(0, 10);
  }
}

TEST(BadInput, TruncatedCommandFilesAreNamed) {
  RunResult r = run_parsedemo("(echo started)\n(load \"more.lsp\")\n(echo cut (a", "~(echo next)",
                              {"-d"}, {{"more.lsp", "(echo more"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "The file more.lsp ends inside an unclosed list\n"
            "The file lorvan.lsp ends inside an unclosed list\n");
  EXPECT_EQ(r.out, "started\nmore\ncut (a)\n1next\n");
}

// A word whose category the grammar lacks is left out of every sentence,
// with one message; the batch goes on and ends with status 0.
TEST(BadInput, WordsOfAnUndefinedCategoryAreLeftOut) {
  RunResult r = run_with_grammar(
      "~(lex L (quickly (avm ((cat p)))))\nJohn runs quickly\nquickly John runs\nJohn runs");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "The category 'P' is not defined; lexical items of that category are left out\n");
  EXPECT_EQ(r.out,
            "1"
            "1(\n1\tJohn\t~\tU\t*\tpunc\n2\truns\t~\tV\t*\t\n3\tquickly\t~\tU\t*\tpunc\n)\n"
            "1(\n1\tquickly\t~\tU\t*\tpunc\n2\tJohn\t~\tU\t*\tpunc\n3\truns\t~\tV\t*\t\n)\n" +
                std::string(kJohnRuns));
}

TEST(BadInput, SubclassCyclesAreRefusedAndSentencesStillParse) {
  for (const char* cycle : {"(def-subclass N (N))", "(def-subclass N (V))(def-subclass V (N))"}) {
    RunResult r = run_with_grammar(std::string("~") + cycle + "\nJohn runs");
    EXPECT_EQ(r.status, 0) << cycle;
    EXPECT_NE(r.err.find("that would make a cycle\n"), std::string::npos) << cycle;
    EXPECT_NE(r.out.find("runs"), std::string::npos) << cycle;
  }
}

}  // namespace
}  // namespace lorvan::testsupport
