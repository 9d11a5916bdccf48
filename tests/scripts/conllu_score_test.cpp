// The CoNLL-U scorer (scripts/conllu_score.py) on small hand-made gold and
// system files with known figures: words tokenized differently on the two
// sides, a multi-word token, relation subtypes, heads that point at words
// without a partner; the one-tree check of the system sentences; and the
// inputs it refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

// What one run of the scorer printed and its exit status.
struct Scored {
  std::string out;
  std::string err;
  int status;
};

class ConlluScoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  }

  // Scores `system` against `gold`, with `options` after the file names.
  Scored score(const std::string& gold, const std::string& system, const std::string& options = "") {
    dir_.write("gold.conllu", gold);
    dir_.write("system.conllu", system);
    const std::string command = "python3 '" + (repo_root() / "scripts/conllu_score.py").string() +
                                "' '" + dir_.file("gold.conllu") + "' '" + dir_.file("system.conllu") +
                                "' " + options + " > '" + dir_.file("out") + "' 2> '" +
                                dir_.file("err") + "'";
    const int status = std::system(command.c_str());
    return {read_file(dir_.file("out")), read_file(dir_.file("err")),
            WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

  TempDir dir_;
};

const char kHeader[] =
    "Metric     | Precision |    Recall |  F1 Score\n"
    "-----------+-----------+-----------+-----------\n";

// Gold: "They don't know it." with the multi-word token don't = do n't,
// and "Hi there".
const char kGold[] =
    "# sent_id = 1\n"
    "# text = They don't know it.\n"
    "1\tThey\tthey\tPRON\tPRP\t_\t4\tnsubj\t_\t_\n"
    "2-3\tdon't\t_\t_\t_\t_\t_\t_\t_\t_\n"
    "2\tdo\tdo\tAUX\tVBP\t_\t4\taux\t_\t_\n"
    "3\tn't\tnot\tPART\tRB\t_\t4\tadvmod\t_\t_\n"
    "4\tknow\tknow\tVERB\tVB\t_\t0\troot\t_\t_\n"
    "5\tit\tit\tPRON\tPRP\t_\t4\tobj\t_\tSpaceAfter=No\n"
    "6\t.\t.\tPUNCT\t.\t_\t4\tpunct\t_\t_\n"
    "\n"
    "# sent_id = 2\n"
    "# text = Hi there\n"
    "1\tHi\thi\tINTJ\tUH\t_\t0\troot\t_\t_\n"
    "2\tthere\tthere\tADV\tRB\t_\t1\tadvmod\t_\t_\n"
    "\n";

// System: "don 't" and "the re" split where gold has other words; "it"
// hangs from the unaligned "don"; one wrong UPOS, lemma and relation; a
// relation subtype that does not count.
const char kSystem[] =
    "# sent_id = 1\n"
    "1\tThey\tThey\tPRON\tX\t_\t4\tnsubj:pass\t_\t_\n"
    "2\tdon\tdo\tAUX\tX\t_\t4\taux\t_\tSpaceAfter=No\n"
    "3\t't\tnot\tPART\tX\t_\t4\tadvmod\t_\t_\n"
    "4\tknow\tknow\tVERB\tX\t_\t0\troot\t_\t_\n"
    "5\tit\tit\tNOUN\tX\t_\t2\tobj\t_\tSpaceAfter=No\n"
    "6\t.\t.\tPUNCT\tX\t_\t4\tdep\t_\t_\n"
    "\n"
    "# sent_id = 2\n"
    "1\tHi\thi\tINTJ\tX\t_\t0\troot\t_\t_\n"
    "2\tthe\tthe\tDET\tX\t_\t1\tdet\t_\tSpaceAfter=No\n"
    "3\tre\tre\tX\tX\t_\t1\tdep\t_\t_\n"
    "\n";

TEST_F(ConlluScoreTest, FilesScoredAgainstThemselvesAreRight) {
  Scored s = score(kGold, kGold);
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_EQ(s.out, std::string(kHeader) +
                       "Tokens     |    100.00 |    100.00 |    100.00\n"
                       "UPOS       |    100.00 |    100.00 |    100.00\n"
                       "Lemmas     |    100.00 |    100.00 |    100.00\n"
                       "UAS        |    100.00 |    100.00 |    100.00\n"
                       "LAS        |    100.00 |    100.00 |    100.00\n"
                       "Trees: 2 of 2 system sentences are one tree with one root (100.00%)\n");
}

// 9 system words, 8 gold words, 5 aligned (They know it . Hi).  Of these,
// 4 have the right UPOS ("it" is no NOUN), 4 the right lemma ("They"), 4 a
// head aligned with the gold head ("it" hangs from "don"), and 3 also the
// right relation ("." is no dep; nsubj:pass counts as nsubj).
TEST_F(ConlluScoreTest, WordsAlignByTheirCharacters) {
  Scored s = score(kGold, kSystem);
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(s.out, std::string(kHeader) +
                       "Tokens     |     55.56 |     62.50 |     58.82\n"
                       "UPOS       |     44.44 |     50.00 |     47.06\n"
                       "Lemmas     |     44.44 |     50.00 |     47.06\n"
                       "UAS        |     44.44 |     50.00 |     47.06\n"
                       "LAS        |     33.33 |     37.50 |     35.29\n"
                       "Trees: 2 of 2 system sentences are one tree with one root (100.00%)\n");
}

// Words of a multi-word token whose forms do not spell it share its
// stretch and pair up by their forms.
TEST_F(ConlluScoreTest, WordsOfATokenTheyDoNotSpellPairByForm) {
  const std::string gold =
      "1-2\tdel\t_\t_\t_\t_\t_\t_\t_\t_\n"
      "1\tde\tde\tADP\t_\t_\t2\tcase\t_\t_\n"
      "2\tel\tel\tDET\t_\t_\t0\troot\t_\t_\n\n";
  const std::string system =
      "1-2\tdel\t_\t_\t_\t_\t_\t_\t_\t_\n"
      "1\tde\tde\tADP\t_\t_\t0\troot\t_\t_\n"
      "2\tel\tel\tDET\t_\t_\t1\tdet\t_\t_\n\n";
  Scored s = score(gold, system);
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.out.find("Tokens     |    100.00 |    100.00 |    100.00\n"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("UAS        |      0.00 |      0.00 |      0.00\n"), std::string::npos) << s.out;
}

// Parsers meet text that is no UTF-8, and carriage returns inside lines:
// neither stops the scorer, and only a line feed ends a line.
TEST_F(ConlluScoreTest, BytesThatAreNoUtf8AndCarriageReturnsAreText) {
  const std::string sentence =
      "# text = a\r\xff b\n"
      "1\ta\ta\tX\t_\t_\t0\troot\t_\t_\n"
      "2\t\xff\t\xff\tX\t_\t_\t1\tdep\t_\tSpaceAfter=No\n"
      "3\tb\tb\tX\t_\t_\t1\tdep\t_\t_\n\n";
  Scored s = score(sentence, sentence);
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.out.find("LAS        |    100.00 |    100.00 |    100.00\n"), std::string::npos) << s.out;
}

TEST_F(ConlluScoreTest, SentencesThatAreNotOneTreeAreCountedAndListed) {
  const std::string gold =
      "1\ta\ta\tX\t_\t_\t0\troot\t_\t_\n"
      "2\tb\tb\tX\t_\t_\t1\tdep\t_\t_\n\n";
  const std::string text_twice = gold + gold + gold + gold;
  const std::string system =
      "# sent_id = 7\n"
      "1\ta\ta\tX\t_\t_\t0\troot\t_\t_\n"
      "2\tb\tb\tX\t_\t_\t0\troot\t_\t_\n\n"
      "1\ta\ta\tX\t_\t_\t2\tdep\t_\t_\n"
      "2\tb\tb\tX\t_\t_\t1\tdep\t_\t_\n\n"
      "1\ta\ta\tX\t_\t_\t0\troot\t_\t_\n"
      "2\tb\tb\tX\t_\t_\t3\tdep\t_\t_\n\n"
      "1\ta\ta\tX\t_\t_\t0\troot\t_\t_\n"
      "2\tb\tb\tX\t_\t_\t1\tdep\t_\t_\n\n";
  Scored s = score(text_twice, system, "--verbose");
  EXPECT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.out.find("sentence 7 (line 2): 2 roots\n"
                       "sentence 2 (line 5): 0 roots\n"
                       "sentence 3 (line 8): word 2 has head '3' outside the sentence\n"
                       "Trees: 1 of 4 system sentences are one tree with one root (25.00%)\n"),
            std::string::npos)
      << s.out;
}

TEST_F(ConlluScoreTest, RefusesInputItCannotScore) {
  struct Case {
    const char* name;
    std::string system;
    const char* err;
  };
  const Case cases[] = {
      {"other text", "1\tThey\tthey\tPRON\t_\t_\t0\troot\t_\t_\n\n",
       "The texts differ at character 4: gold \"don'tknowit.Hithere\", system ''\n"},
      {"nine columns", "1\tThey\tthey\tPRON\t_\t_\t0\troot\t_\n\n", "system.conllu:1: 9 columns instead of 10\n"},
  };
  for (const Case& c : cases) {
    Scored s = score(kGold, c.system);
    EXPECT_EQ(s.status, 1) << c.name;
    EXPECT_EQ(s.out, "") << c.name;
    EXPECT_NE(s.err.find(c.err), std::string::npos) << c.name << ": " << s.err;
  }
}

}  // namespace
}  // namespace lorvan::testsupport
