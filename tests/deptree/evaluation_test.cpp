// Evaluation of answers against keys: word alignment across different
// tokenizations, the counts of sentences worked out by hand (identical,
// split words, missing / spurious / wrong governors, a swap forgiven under
// the reversible relation, also at the root), the run's totals, and the
// evaluate command on files, bad ones included.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "deptree/dep_cmp.h"
#include "deptree/dep_exps_fixture.h"
#include "deptree/word_mappings.h"
#include "support/run_parsedemo.h"

namespace lorvan::testing_depexp {
namespace {

// Returns what reading wrote on the error stream, so callers can require an empty string as proof
// that the text was read without complaint.
std::string read_into(Deps& deps, const char* text) {
  testsupport::Captured captured;
  deps.read(text);
  return captured.err();
}

// ---- alignment ----

std::string entries(const WordMappings& map) {
  // Each alignment entry becomes low1-high1:low2-high2: an inclusive range of key positions, then
  // one of answer positions, counted from 1. For example, key cannot at 2 against answer can not
  // at 2..3 gives 2-2:2-3.
  std::string s;
  for (const WordMappings::Entry& e : map.entries()) {
    s += std::to_string(e.low1) + "-" + std::to_string(e.high1) + ":" + std::to_string(e.low2) +
         "-" + std::to_string(e.high2) + " ";
  }
  return s;
}

// Structures of bare words (no tree) for alignment.
std::string words(const char* text) {
  std::string s = "(";
  std::istringstream in(text);
  // Each whitespace-separated token becomes a one-element list: "a b" gives "((a) (b) )".
  for (std::string w; in >> w;) s += "(" + w + ") ";
  return s + ")";
}

struct AlignCase {
  const char* key;
  const char* answer;
  const char* entries;
};

// Lets gtest name a failing parameter by its two texts instead of a byte dump.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.key << " / " << c.answer; }

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, AlignsWordsByTheirText) {
  Deps key;
  Deps answer;
  ASSERT_EQ(read_into(key, words(GetParam().key).c_str()), "");
  ASSERT_EQ(read_into(answer, words(GetParam().answer).c_str()), "");
  EXPECT_EQ(entries(WordMappings(key, answer)), GetParam().entries);
}

// Alignment covers a split in both directions, one key word to two answer words and the reverse.
// It also joins an apostrophe split such as do n't, and yields no entry when no text matches.
const AlignCase kAlignCases[] = {
    {"I cannot go", "I cannot go", "1-1:1-1 2-2:2-2 3-3:3-3 "},
    {"I cannot go", "I can not go", "1-1:1-1 2-2:2-3 3-3:4-4 "},
    {"I can not go", "I cannot go", "1-1:1-1 2-3:2-2 4-4:3-3 "},
    {"do n't stop", "don't stop", "1-2:1-1 3-3:2-2 "},
    // A word missing from the answer is skipped over.
    {"the big dog", "the dog", "1-1:1-1 3-3:2-2 "},
    {"a b", "x y", ""},
};
INSTANTIATE_TEST_SUITE_P(Words, AlignTest, ::testing::ValuesIn(kAlignCases));

TEST(SearchWordTest, MatchesARunOfWordsThatSpellTheText) {
  Deps deps;
  read_into(deps, words("x can not go").c_str());
  int from = 1;
  int to = 0;
  // The search starts at from and passes over x. The run can not spells cannot, so from and to
  // bracket positions 2..3.
  EXPECT_TRUE(search_word(deps, "cannot", from, to));
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 3);
  from = 1;
  EXPECT_TRUE(search_word(deps, "cannon", from, to));  // "not" is not in "non"
  EXPECT_EQ(from, 2);
  EXPECT_EQ(to, 2);
  // On failure both bounds end one past the last word: four words leave them at 5.
  from = 3;
  EXPECT_FALSE(search_word(deps, "x", from, to));
  EXPECT_EQ(from, 5);
  EXPECT_EQ(to, 5);
}

// ---- one sentence ----

class EvaluateTest : public DepExpsTest {
 protected:
  // The comparison of `key` and `answer` as evaluate prints it.
  static std::string compare(DepCmp& run, const char* key_text, const char* answer_text) {
    // Both texts must read cleanly. evaluate then prints the annotated answer and a ;; figures
    // line, and the DepCmp adds each comparison to its run totals.
    Deps key;
    Deps answer;
    EXPECT_EQ(read_into(key, key_text), "");
    EXPECT_EQ(read_into(answer, answer_text), "");
    std::ostringstream out;
    run.evaluate(key, answer, out);
    return out.str();
  }
  static std::string compare(const char* key_text, const char* answer_text) {
    // The three nulls mean no reversible condition and no scope conditions, in the order the scope
    // test below uses.
    DepCmp run(nullptr, nullptr, nullptr);
    return compare(run, key_text, answer_text);
  }
};

constexpr const char* kDog =
    "(1 (The ~ DT 2 det) 2 (dog ~ N 3 subj) 3 (barked ~ V *) 4 (. ~ . 3 punc))";

TEST_F(EvaluateTest, IdenticalStructuresScoreFullMarks) {
  // In the annotation, < points to a governor on the right and > to one on the left. kc and ac
  // count governed words in key and answer, here three each, all matching.
  EXPECT_EQ(compare(kDog, kDog),
            "(\n"
            " (The\t~ DT\t< dog\tdet)\n"
            " (dog\t~ N\t< barked\tsubj)\n"
            " (barked\t~ V\t*)\n"
            " (.\t~ .\t> barked\tpunc)\n"
            ")\n"
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n");
}

TEST_F(EvaluateTest, AKeyWordSplitInTheAnswerIsComparedThroughTheWordThatLeavesTheGroup) {
  // w counts the three key words. cannot is compared through can, whose governor go lies outside
  // the can not group, while not stays inside the group under can.
  EXPECT_EQ(compare("(1 (I ~ P 3 subj) 2 (cannot ~ AUX 3 aux) 3 (go ~ V *))",
                    "(1 (I ~ P 4 subj) 2 (can ~ AUX 4 aux) 3 (not ~ NEG 2 neg) 4 (go ~ V *))"),
            "(\n"
            " (I\t~ P\t< go\tsubj)\n"
            " (can\t~ AUX\t< go\taux)\n"
            " (not\t~ NEG\t> can\tneg)\n"
            " (go\t~ V\t*)\n"
            ")\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n");
}

// Lines starting with ; give the key's version of a word that differs. kc counts She, him and
// today, and only She matches, so r = 1/3. ac counts She, him and the full stop, so p = 1/3. e/w =
// (1+1+1)/5 × 100 = 60.
TEST_F(EvaluateTest, MissingSpuriousAndWrongGovernorsAreCountedApart) {
  // him: another governor (e); today: a root in the answer only (m); the
  // full stop: outside the key's tree (s).
  EXPECT_EQ(compare("(1 (She ~ PRP 2 subj) 2 (saw ~ V *) 3 (him ~ PRP 2 obj) "
                    "4 (today ~ NN 2 tmod) 5 (.))",
                    "(1 (She ~ PRP 2 subj) 2 (saw ~ V *) 3 (him ~ PRP 4 obj) "
                    "4 (today ~ NN *) 5 (. ~ . 2 punc))"),
            "(\n"
            " (She\t~ PRP\t< saw\tsubj)\n"
            " (saw\t~ V\t*)\n"
            " (him\t~ PRP\t< today\tobj)\n"
            ";  (him\t~ PRP\t> saw\tobj)\n"
            " (today\t~ NN\t*)\n"
            ";  (today\t~ NN\t> saw\ttmod)\n"
            " (.\t~ .\t> saw\tpunc)\n"
            ";  (.\t)\n"
            ")\n"
            ";; w=5 e=1 m=1 s=1 kc=3 ac=3 r=33.3333 p=33.3333 e/w=60\n");
}

constexpr const char* kAuxHead = "(1 (He ~ PRP 2 subj) 2 (will ~ AUX *) 3 (go ~ V 2 vc))";
constexpr const char* kVerbHead = "(1 (He ~ PRP 3 subj) 2 (will ~ AUX 3 aux) 3 (go ~ V *))";

TEST_F(EvaluateTest, AnAuxiliaryAndItsVerbSwappedAtTheRootAreForgivenWhenReversible) {
  // With the reversible condition on AUX, the will/go swap at the root is forgiven.
  DepCmp reversible(compile("(cat (str= AUX))"), nullptr, nullptr);
  const std::string forgiven = compare(reversible, kAuxHead, kVerbHead);
  // Only the figures line is compared; the annotated part is left unchecked.
  EXPECT_EQ(forgiven.substr(forgiven.find(";;")),
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n");
  // Without the condition: He has another governor (e), go is a root only in the answer (m), and
  // will is a root only in the key (s). That gives r = p = 0 and e/w = 3/3 × 100 = 100.
  const std::string counted = compare(kAuxHead, kVerbHead);
  EXPECT_EQ(counted.substr(counted.find(")\n;;")),
            ")\n;; w=3 e=1 m=1 s=1 kc=2 ac=2 r=0 p=0 e/w=100\n");
}

TEST_F(EvaluateTest, KeyWordsLeftUnalignedCountAsErrors) {
  // c, which the answer lacks, is printed commented out and counts as one error.
  EXPECT_EQ(compare("(1 (a ~ X *) 2 (b ~ X 1) 3 (c ~ X 1))", "(1 (a ~ X *) 2 (b ~ X 1))"),
            "(\n (a\t~ X\t*)\n (b\t~ X\t> a)\n;  (c\t~ X\t> a)\n)\n"
            ";; w=3 e=1 m=0 s=0 kc=1 ac=1 r=0 p=0 e/w=33.3333\n");
}

TEST_F(EvaluateTest, ScopeConditionsLimitWhatIsCounted) {
  // Only nouns are within scope: dog alone is counted.
  DepCmp run(nullptr, compile("(cat (str= N))"), compile("(cat (str= N))"));
  const std::string out = compare(run, kDog, kDog);
  EXPECT_EQ(out.substr(out.find(";;")), ";; w=4 e=0 m=0 s=0 kc=1 ac=1 r=100 p=100 e/w=0\n");
}

TEST_F(EvaluateTest, TheRunTotalsAddUpEverySentence) {
  DepCmp run(nullptr, nullptr, nullptr);
  // Totals add the sentences' counts. kc is 3+2 = 5 with 3 matches, so r = 60. 3 errors over 7
  // words give e/w ≈ 42.86. A run that compared nothing prints zeros, r and p included.
  compare(run, kDog, kDog);
  compare(run, kAuxHead, kVerbHead);
  std::ostringstream out;
  run.print_results(out);
  EXPECT_EQ(out.str(), ";;;; w=7 e=1 m=1 s=1 kc=5 ac=5 r=60 p=60 e/w=42.8571\n");
  DepCmp empty(nullptr, nullptr, nullptr);
  out.str("");
  empty.print_results(out);
  EXPECT_EQ(out.str(), ";;;; w=0 e=0 m=0 s=0 kc=0 ac=0 r=0 p=0 e/w=0\n");
}

// ---- the command on files ----

class EvaluateCommandTest : public DepExpsTest {
 protected:
  // What (evaluate key answer <conditions>) prints, on files holding the
  // two texts.
  std::string run(const std::string& key, const std::string& answer,
                  const std::string& conditions = "") {
    // Both texts go into files in the fixture's temporary directory. The error stream is kept in
    // err_ and the standard output is returned.
    dir_.write("key.deps", key);
    dir_.write("answer.deps", answer);
    testsupport::Captured captured;
    interpret("(evaluate " + dir_.file("key.deps") + " " + dir_.file("answer.deps") + " " +
              conditions + ")");
    err_ = captured.err();
    return captured.out();
  }
  // The figures lines of an evaluation's output.
  static std::string figures(const std::string& out) {
    std::string s;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      // Only lines starting with ;; are kept: one per sentence, plus the ;;;; total line.
      if (line.rfind(";;", 0) == 0) s += line + "\n";
    }
    return s;
  }

  testsupport::TempDir dir_;
  std::string err_;
};

// Printed structures, as the parser writes them: two sentences.
constexpr const char* kPrinted =
    "(:id 1 ;;total-weight 0\n"
    "1\t(The\t~\tDT\t< dog\tdet)\n"
    "2\t(dog\t~\tN\t< barked\tsubj)\n"
    "3\t(barked\t~\tV\t*)\n"
    "4\t(.\t~\t.\t> barked\tpunc)\n"
    ")\n"
    "(:id 2\n"
    "1\t(He\t~\tPRP\t< will\tsubj)\n"
    "2\t(will\t~\tAUX\t*)\n"
    "3\t(go\t~\tV\t> will\tvc)\n"
    ")\n";

TEST_F(EvaluateCommandTest, ComparesTheFilesSentenceBySentence) {
  // Identical files give one full-marks line per sentence and a total over 7 words.
  const std::string out = run(kPrinted, kPrinted);
  EXPECT_EQ(figures(out),
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"
            ";;;; w=7 e=0 m=0 s=0 kc=5 ac=5 r=100 p=100 e/w=0\n");
  EXPECT_EQ(err_, "");
}

TEST_F(EvaluateCommandTest, TakesTheReversibleAndScopeConditions) {
  // The answer keeps sentence 1 but gives sentence 2 with go as head, which is the swap the AUX
  // condition forgives.
  const std::string answer = std::string(kPrinted).substr(0, std::string(kPrinted).find("(:id 2")) +
                             "(:id 2 1 (He ~ PRP 3 subj) 2 (will ~ AUX 3 aux) 3 (go ~ V *))\n";
  // In the second call below, sentence 2 has no noun, so kc = ac = 0. Even so, r and p print as
  // 100 for that sentence, while an empty run's totals print 0.
  EXPECT_EQ(figures(run(kPrinted, answer, "(cat (str= AUX))")),
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"
            ";;;; w=7 e=0 m=0 s=0 kc=5 ac=5 r=100 p=100 e/w=0\n");
  // An atom stands for no reversible condition; the scope is the nouns.
  EXPECT_EQ(figures(run(kPrinted, answer, "none (cat (str= N)) (cat (str= N))")),
            ";; w=4 e=0 m=0 s=0 kc=1 ac=1 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=0 ac=0 r=100 p=100 e/w=0\n"
            ";;;; w=7 e=0 m=0 s=0 kc=1 ac=1 r=100 p=100 e/w=0\n");
}

TEST_F(EvaluateCommandTest, StopsAtTheEndOfTheShorterFile) {
  // The answer holds only the first sentence. Evaluation stops after it, so the total counts its 4
  // words.
  const std::string one = std::string(kPrinted).substr(0, std::string(kPrinted).find("(:id 2"));
  EXPECT_EQ(figures(run(kPrinted, one)),
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";;;; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n");
}

TEST_F(EvaluateCommandTest, AnUnclosedStructureEndsWhereTheNextOneBegins) {
  std::string key = kPrinted;
  // With that ) gone, the key's first structure runs on into (:id 2. The reader reports this,
  // naming the file, and closes the structure there.
  key.erase(key.find(")\n(:id 2"), 1);  // the first structure loses its ')'
  // The stray ) placed between the two copies yields no sentence. Four sentences are compared and
  // the totals double to 14 words.
  const std::string out = run(key + ")\n" + kPrinted, std::string(kPrinted) + ")\n" + kPrinted);
  EXPECT_EQ(err_, dir_.file("key.deps") +
                      ": a dependency structure is not closed before (:id 2 ...); it ends there\n");
  EXPECT_EQ(figures(out),
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"
            ";;;; w=14 e=0 m=0 s=0 kc=10 ac=10 r=100 p=100 e/w=0\n");
}

TEST_F(EvaluateCommandTest, MalformedStructuresAreReportedAndTheRestIsEvaluated) {
  // Junk atoms, stray closing parentheses and empty lists between the
  // structures; a governor that is not there and one that would make a
  // cycle, which leave The and dog without governor.
  const std::string bad =
      "junk )\n"
      "(:id 1 1 (The ~ DT < nobody det) 2 (dog ~ N 2 subj) 3 (barked ~ V *) 4 (. ~ . 3))\n"
      ") \x01\xff atoms ()\n";
  // In key sentence 1, The and dog end up with no governor, and against kDog they are the two s
  // cases. Only the full stop is governed in the key (kc = 1, matched, r = 100), while the answer
  // governs 3 (p = 1/3), and e/w = 2/4 = 50. The junk yields no sentence, so the totals are p =
  // 6/8 = 75 and e/w = 2/11 ≈ 18.18.
  const std::string out = run(bad + kPrinted, std::string(kDog) + "\n" + kPrinted);
  EXPECT_EQ(err_,
            "the parent of `The' is not found, specified as: < nobody\n"
            "the parent of `dog' is already its descendent: 2\n");
  EXPECT_EQ(figures(out),
            ";; w=4 e=0 m=0 s=2 kc=1 ac=3 r=100 p=33.3333 e/w=50\n"
            ";; w=4 e=0 m=0 s=0 kc=3 ac=3 r=100 p=100 e/w=0\n"
            ";; w=3 e=0 m=0 s=0 kc=2 ac=2 r=100 p=100 e/w=0\n"
            ";;;; w=11 e=0 m=0 s=2 kc=6 ac=8 r=100 p=75 e/w=18.1818\n");
}

TEST_F(EvaluateCommandTest, MissingFilesAreReportedAndNothingIsPrinted) {
  testsupport::Captured captured;
  // Both unopenable files are reported by name. evaluate without arguments then asks for both
  // files, and nothing reaches the standard output.
  interpret("(evaluate " + dir_.file("none.deps") + " " + dir_.file("none.deps") + ")");
  interpret("(evaluate)");
  EXPECT_EQ(captured.out(), "");
  EXPECT_EQ(captured.err(), "The file " + dir_.file("none.deps") + " cannot be opened\nThe file " +
                                dir_.file("none.deps") +
                                " cannot be opened\nevaluate: the key file and the answer file "
                                "are needed\n");
}

}  // namespace
}  // namespace lorvan::testing_depexp
