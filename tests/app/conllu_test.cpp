// parsedemo -conllu seen from the outside: the fields a small grammar with
// UD attributes gives (tests/data/conllu/), what the input loop writes in
// this mode, the words of the bundled grammar's splitter, the example
// sentences against a golden file, and the first 200 development sentences
// of the UD English-EWT treebank checked against the rules of a CoNLL-U
// tree.
//
// After a deliberate change of the bundled grammar, run with
// LORVAN_UPDATE_GOLDEN=1 to rewrite tests/data/conllu/sentences.conllu and
// review the difference before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// parsedemo -conllu on `input` with the grammar in `data` (plus `options`).
RunResult run_conllu(const fs::path& data, const std::string& input,
                     const std::vector<std::string>& options = {}) {
  TempDir dir;
  dir.write("input.txt", input);
  std::vector<std::string> args{"-p", data.string(), "-file", "input.txt", "-conllu"};
  args.insert(args.end(), options.begin(), options.end());
  return run_parsedemo_in(dir, args);
}

fs::path fixture() { return repo_root() / "tests/data/conllu"; }
fs::path bundled() { return repo_root() / "data"; }

TEST(ConlluFields, TheGrammarsAttributesFillTheColumns) {
  RunResult r = run_conllu(fixture(), "John sees the dogs.\nNew York saw sheep .\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "# sent_id = 1\n"
            "# text = John sees the dogs.\n"
            "1\tJohn\tJohn\tPROPN\tN\tNumber=Sing\t2\tnsubj\t_\t_\n"
            "2\tsees\tsees\tVERB\tV\tMood=Ind|Number=Sing|Person=3|Tense=Pres|VerbForm=Fin\t0\troot\t_\t_\n"
            "3\tthe\tthe\tDET\tDet\tDefinite=Def|PronType=Art\t4\tdet\t_\t_\n"
            "4\tdogs\tdog\tNOUN\tN\t_\t2\tobj\t_\tSpaceAfter=No\n"
            "5\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\n"
            "\n"
            // A multi-word name: its other word is flat and a PROPN; a
            // Number of two values is left out.
            "# sent_id = 2\n"
            "# text = New York saw sheep .\n"
            "1\tNew\tNew\tPROPN\tN\tNumber=Sing\t3\tnsubj\t_\t_\n"
            "2\tYork\tYork\tPROPN\t_\t_\t1\tflat\t_\t_\n"
            "3\tsaw\tsaw\tVERB\tV\tTense=Past|VerbForm=Fin\t0\troot\t_\t_\n"
            "4\tsheep\tsheep\tNOUN\tN\t_\t3\tobj\t_\t_\n"
            "5\t.\t.\tPUNCT\t_\t_\t3\tpunct\t_\t_\n"
            "\n");
}

// Only verbs are roots of this grammar: the nouns before "sees" are left
// outside and hang from it (the comma after the first of them, like one
// after a fronted phrase, from that word), each with the part of speech,
// lemma and features of its reading ("and" and "Mary", which the lexicon
// lacks, are X) and the relation that goes with it before a verb; of two
// analyses the second is parataxis, and the comma before it hangs from it.
TEST(ConlluFields, PiecesAndWordsOutsideTheGrammarMakeOneTree) {
  RunResult r = run_conllu(fixture(), "Dogs, John and Mary sees.\nJohn sees dogs, John saw sheep.");
  EXPECT_EQ(r.err, "");
  const std::string sees = "sees\tVERB\tV\tMood=Ind|Number=Sing|Person=3|Tense=Pres|VerbForm=Fin";
  EXPECT_EQ(r.out,
            "# sent_id = 1\n"
            "# text = Dogs, John and Mary sees.\n"
            "1\tDogs\tdog\tNOUN\t_\t_\t6\tnsubj\t_\tSpaceAfter=No\n"
            "2\t,\t,\tPUNCT\t_\t_\t1\tpunct\t_\t_\n"
            "3\tJohn\tJohn\tPROPN\t_\tNumber=Sing\t6\tnsubj\t_\t_\n"
            "4\tand\tand\tX\t_\t_\t6\tdep\t_\t_\n"
            "5\tMary\tmary\tX\t_\t_\t6\tdep\t_\t_\n"
            "6\tsees\t" + sees + "\t0\troot\t_\tSpaceAfter=No\n"
            "7\t.\t.\tPUNCT\t_\t_\t6\tpunct\t_\t_\n"
            "\n"
            "# sent_id = 2\n"
            "# text = John sees dogs, John saw sheep.\n"
            "1\tJohn\tJohn\tPROPN\tN\tNumber=Sing\t2\tnsubj\t_\t_\n"
            "2\tsees\t" + sees + "\t0\troot\t_\t_\n"
            "3\tdogs\tdog\tNOUN\tN\t_\t2\tobj\t_\tSpaceAfter=No\n"
            "4\t,\t,\tPUNCT\t_\t_\t6\tpunct\t_\t_\n"
            "5\tJohn\tJohn\tPROPN\tN\tNumber=Sing\t6\tnsubj\t_\t_\n"
            "6\tsaw\tsaw\tVERB\tV\tTense=Past|VerbForm=Fin\t2\tparataxis\t_\t_\n"
            "7\tsheep\tsheep\tNOUN\tN\t_\t6\tobj\t_\tSpaceAfter=No\n"
            "8\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\n"
            "\n");
}

// What the input loop writes with -conllu: CoNLL-U and nothing else, no
// sentence for a line without words, numbers from the input lines.
TEST(ConlluInputLoop, PureConlluNumberedByInputLine) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::string out;
  };
  const std::string dogs =
      "# text = John sees the dogs.\n"
      "1\tJohn\tJohn\tPROPN\tN\tNumber=Sing\t2\tnsubj\t_\t_\n"
      "2\tsees\tsees\tVERB\tV\tMood=Ind|Number=Sing|Person=3|Tense=Pres|VerbForm=Fin\t0\troot\t_\t_\n"
      "3\tthe\tthe\tDET\tDet\tDefinite=Def|PronType=Art\t4\tdet\t_\t_\n"
      "4\tdogs\tdog\tNOUN\tN\t_\t2\tobj\t_\tSpaceAfter=No\n"
      "5\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\n\n";
  const Case cases[] = {
      {"empty and blank lines give no sentence", "\nJohn sees the dogs.\n \t\n", {},
       "# sent_id = 2\n" + dogs},
      {"a line end of CR LF is not text", "John sees the dogs.\r\n", {}, "# sent_id = 1\n" + dogs},
      {"command lines run without the digit", "~(echo hi)\nJohn sees the dogs.", {"-d"},
       "hi\n# sent_id = 2\n" + dogs},
      {"without -d a ~ line is a sentence", "~x", {},
       "# sent_id = 1\n# text = ~x\n1\t~x\t~x\tX\t_\t_\t0\troot\t_\t_\n\n"},
      {"-conllu wins over -t", "John sees the dogs.", {"-t"}, "# sent_id = 1\n" + dogs},
  };
  for (const Case& c : cases) {
    RunResult r = run_conllu(fixture(), c.input, c.options);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST(ConlluInputLoop, WithoutAParserNothingIsWritten) {
  TempDir data;
  data.write("lorvan.lsp", "(echo no parser)\n");
  RunResult r = run_conllu(data.path(), "John sees the dogs.\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "no parser\n");
}

// The FORM column of a CoNLL-U text, "|" between two words with white
// space between them and "" between two without.
std::string forms(const std::string& conllu) {
  std::string out;
  bool space = false;
  for (const std::string& line : split(conllu, '\n')) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> cols = split(line, '\t');
    if (cols.size() != 10) return "bad line: " + line;
    if (!out.empty()) out += space ? "|" : "+";
    out += cols[1];
    space = cols[9] != "SpaceAfter=No";
  }
  return out;
}

struct TokenCase {
  const char* text;
  const char* words;  // "|" where white space separates, "+" where none
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class BundledWordsTest : public ::testing::TestWithParam<TokenCase> {};

// The bundled grammar splits words as the UD English treebanks do, and no
// character of the input is lost.
TEST_P(BundledWordsTest, SplitsAsUdEnglish) {
  RunResult r = run_conllu(bundled(), GetParam().text);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(forms(r.out), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BundledWordsTest,
    ::testing::Values(
        TokenCase{"I don't know", "I|do+n't|know"}, TokenCase{"We can't, won't", "We|ca+n't+,|wo+n't"},
        TokenCase{"You cannot go", "You|can+not|go"}, TokenCase{"I'm gonna win", "I+'m|gon+na|win"},
        TokenCase{"She’s here", "She+’s|here"}, TokenCase{"Wait -- what...?", "Wait|--|what+...?"},
        TokenCase{"Nice :) thanks", "Nice|:)|thanks"},
        TokenCase{"See http://www.x.com/a-b.html.", "See|http://www.x.com/a-b.html+."},
        TokenCase{"Mail j.doe@x.co.uk today", "Mail|j.doe@x.co.uk|today"},
        TokenCase{"a well-known e-mail", "a|well+-+known|e-mail"},
        TokenCase{"Mr. Smith left the U.S.", "Mr.|Smith|left|the|U.S+."},
        TokenCase{"He said \"terror.\"", "He|said|\"+terror+.+\""},
        TokenCase{"(Laughter.)", "(+Laughter+.+)"}, TokenCase{"It costs $5,000.", "It|costs|$+5,000+."}));

TEST(ConlluGolden, ExampleSentencesMatchTheGoldenFile) {
  RunResult r = run_conllu(bundled(), read_file(repo_root() / "examples/sentences.txt"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const fs::path golden = repo_root() / "tests/data/conllu/sentences.conllu";
  if (std::getenv("LORVAN_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary | std::ios::trunc) << r.out;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  const std::vector<std::string> want = split(read_file(golden), '\n');
  const std::vector<std::string> got = split(r.out, '\n');
  for (std::size_t i = 0; i < want.size() && i < got.size(); ++i) {
    ASSERT_EQ(got[i], want[i]) << "sentences.conllu, line " << i + 1;
  }
  EXPECT_EQ(got.size(), want.size());
}

// What is wrong with one sentence of CoNLL-U lines (each of ten fields,
// heads within the sentence, one root, no cycle, FORMs spelling the text
// without its white space); "" when nothing.
std::string sentence_fault(const std::vector<std::string>& lines, const std::string& text) {
  std::vector<int> heads{0};
  std::string spelled;
  for (const std::string& line : lines) {
    const std::vector<std::string> cols = split(line, '\t');
    if (cols.size() != 10) return "not ten fields: " + line;
    if (cols[0] != std::to_string(heads.size())) return "ID out of order: " + line;
    heads.push_back(std::atoi(cols[6].c_str()));
    spelled += cols[1];
  }
  const int n = static_cast<int>(heads.size()) - 1;
  int roots = 0;
  for (int i = 1; i <= n; ++i) {
    if (heads[i] < 0 || heads[i] > n) return "head out of range at " + std::to_string(i);
    if (heads[i] == 0) ++roots;
    int x = i;
    for (int steps = 0; x != 0; x = heads[x]) {
      if (++steps > n) return "cycle through " + std::to_string(i);
    }
  }
  if (roots != 1) return std::to_string(roots) + " roots";
  std::string letters;
  for (char c : text) {
    if (c != ' ' && c != '\t') letters += c;
  }
  if (spelled != letters) return "FORMs spell \"" + spelled + "\"";
  return "";
}

TEST(ConlluDevelopmentSentences, First200AreValidTrees) {
  const fs::path dev = development_file();
  if (dev.empty()) GTEST_SKIP() << "the UD English-EWT development file is not beside the repository";
  const std::vector<std::string> texts = sentence_texts(dev, 200);
  ASSERT_EQ(texts.size(), 200u);
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  RunResult r = run_conllu(bundled(), input);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Sentence by sentence: its two comments, then its word lines.
  std::vector<std::string> lines = split(r.out, '\n');
  std::size_t at = 0;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    ASSERT_LT(at + 1, lines.size()) << "sentence " << k + 1 << " missing";
    ASSERT_EQ(lines[at], "# sent_id = " + std::to_string(k + 1));
    ASSERT_EQ(lines[at + 1], "# text = " + texts[k]);
    std::vector<std::string> words;
    for (at += 2; at < lines.size() && !lines[at].empty(); ++at) words.push_back(lines[at]);
    EXPECT_EQ(sentence_fault(words, texts[k]), "") << "sentence " << k + 1 << ": " << texts[k];
    ++at;  // the blank line
  }
  EXPECT_EQ(at, lines.size());
}

}  // namespace
}  // namespace lorvan::testsupport
