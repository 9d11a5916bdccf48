// Tests of the bundled grammar (data/) as parsedemo runs it: the start-up
// files load without a message, inflected forms get their lemmas, unknown
// words a guessed part of speech, and the example sentences
// (examples/sentences.txt) parse to the listings kept in
// tests/data/golden/.  tests/app/constructions_test.cpp checks the trees of
// one construction at a time.
//
// After a deliberate change of the grammar, run the test with
// LORVAN_UPDATE_GOLDEN=1 to rewrite the golden files, and review the
// difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs parsedemo on the bundled grammar with `input` as its input file.
RunResult run_grammar(const std::string& input, std::vector<std::string> options = {"-d"}) {
  TempDir dir;
  dir.write("input.txt", input);
  std::vector<std::string> args{"-p", (repo_root() / "data").string(), "-file", "input.txt"};
  args.insert(args.end(), options.begin(), options.end());
  return run_parsedemo_in(dir, args);
}

// Compares `actual` with the golden file line by line, so that a failure
// names the first sentence whose analysis changed.
void expect_golden(const std::string& actual, const std::string& golden_name) {
  const fs::path golden = repo_root() / "tests/data/golden" / golden_name;
  if (std::getenv("LORVAN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << actual;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  const std::vector<std::string> want = lines_of(read_file(golden));
  const std::vector<std::string> got = lines_of(actual);
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << golden_name << ", line " << i + 1;
  }
  EXPECT_EQ(got.size(), want.size()) << golden_name;
}

TEST(DemoGrammar, StartUpLoadsWithoutMessages) {
  RunResult r = run_grammar("~(lex-entry english dog)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "1(dog\n (avm (noun (Number \"Sing\")))\n )\n1(\n)\n");
}

// Inflected forms, regular and irregular, print their dictionary form as
// LEMMA, and the part of speech of their commonest reading.
TEST(DemoGrammar, InflectedFormsGetTheirLemmas) {
  struct Case {
    const char* word;
    const char* fields;  // FORM, LEMMA and UPOS
  };
  const Case cases[] = {
      {"dogs", "dogs\tdog\tNOUN"},       {"Boxes", "Boxes\tbox\tNOUN"},
      {"cities", "cities\tcity\tNOUN"},  {"goes", "goes\tgo\tVERB"},
      {"cried", "cried\tcry\tVERB"},     {"running", "running\trun\tVERB"},
      {"went", "went\tgo\tVERB"},        {"mice", "mice\tmouse\tNOUN"},
      {"is", "is\tbe\tAUX"},             {"children", "children\tchild\tNOUN"},
      {"better", "better\tgood\tADJ"},
  };
  for (const Case& c : cases) {
    RunResult r = run_grammar(std::string(c.word) + "\n", {"-conllu"});
    EXPECT_EQ(r.err, "") << c.word;
    EXPECT_NE(r.out.find(std::string("\n1\t") + c.fields + "\t"), std::string::npos)
        << c.word << ":\n" << r.out;
  }
}

// Words the lexicon lacks get a reading by their shape.
TEST(DemoGrammar, UnknownWordsAreGuessedByTheirShape) {
  RunResult r = run_grammar("Zorblax zorbly zorbed zorbing zorbful 12:30 foo@bar.com\n",
                            {"-conllu"});
  EXPECT_EQ(r.err, "");
  for (const char* fields : {"Zorblax\tZorblax\tPROPN", "zorbly\tzorbly\tADV",
                             "zorbed\tzorb\tVERB", "zorbing\tzorb\tVERB",
                             "zorbful\tzorbful\tADJ", "12:30\t12:30\tNUM",
                             "foo@bar.com\tfoo@bar.com\tPROPN"}) {
    EXPECT_NE(r.out.find(std::string("\t") + fields + "\t"), std::string::npos) << fields;
  }
}

TEST(DemoGrammar, ExampleSentencesMatchTheGoldenListing) {
  RunResult r = run_grammar(read_file(repo_root() / "examples/sentences.txt"), {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  expect_golden(r.out, "sentences.out");
}

TEST(DemoGrammar, ExampleSentencesMatchTheGoldenTriples) {
  RunResult r = run_grammar(read_file(repo_root() / "examples/sentences.txt"), {"-t"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  expect_golden(r.out, "sentences.triples");
}

}  // namespace
}  // namespace lorvan::testsupport
