// Black-box tests of the parser commands and the parse-item kinds through
// parsedemo -d: the listing of p against the input loop's, a relation
// condition written with a parse-item kind, the bracketed trees of p2 and
// p3, and the help texts of the kinds.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/parser_grammar.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// Determiners and adjectives before nouns; a subject before verbs, an
// adverbial adjective and an object after them.  OBJECT-CONDITION is
// replaced by the object's commands.
const std::string kGrammar = parser_attributes("(defattribute num DisjAtt (allowable-values sg pl))") +
    "(make-lexicon L 101)\n"
    "(lex L (the (avm ((cat d)))) (big (avm ((cat a)))) (dog (avm ((cat n) (num sg))))\n"
    "  (dogs (avm ((cat n) (num pl)))) (cat (avm ((cat n) (num sg))))\n"
    "  (barks (avm ((cat v)))) (sees (avm ((cat v)))))\n"
    "(make-lex-analyzer LA :lexicon L)\n"
    "(def-vantic-parser P :attribute-vector-type syn :lexical-analyzer LA :dist \"dist.txt\")\n"
    "(def-category Det) (def-category A)\n"
    "(def-category N (visible-atts (cat num)))\n"
    "(def-modifiers N (* (Det (dep-type det)) (A (dep-type mod))) (:head))\n"
    "(def-category V (visible-atts (cat)))\n"
    "(def-modifiers V (? (N (dep-type subj))) (:head) (? (A (dep-type adv)))\n"
    "  (? (N (dep-type obj) OBJECT-CONDITION)))\n"
    "(roots (V) (N))\n"
    "(print-deptree-weight 0)\n"
    "(print-governor 0)\n";

// An adverbial next to its verb is rare (probability 1/200), so an
// adjective rather modifies the noun after it.
const char* const kDist = "subj\t1\tx\t5\nobj\t1\tx\t5\nadv\t1\tx\t1\nadv\t2\tx\t199\n";

std::string grammar(const std::string& object_condition) {
  std::string g = kGrammar;
  const std::string mark = "OBJECT-CONDITION";
  g.replace(g.find(mark), mark.size(), object_condition);
  return g;
}

RunResult run_grammar(const std::string& object_condition, const std::string& input) {
  return run_parsedemo(grammar(object_condition), input, {"-d"}, {{"dist.txt", kDist}});
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

bool is_word_line(const std::string& line) {
  const std::size_t tab = line.find('\t');
  return tab != std::string::npos && tab > 0 &&
         line.find_first_not_of("0123456789") == tab;
}

// The word lines of the output, each as "position word root category
// governor relation": the input loop writes them as
//   pos TAB word TAB root TAB cat TAB governor TAB relation [TAB (gov ...)]
// and p (with weights and governor roots switched off) as
//   pos TAB (word TAB root TAB cat TAB governor [TAB relation])
std::vector<std::string> word_lines(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : split(out, '\n')) {
    if (!is_word_line(line)) continue;
    std::vector<std::string> f = split(line, '\t');
    f.resize(std::max<std::size_t>(f.size(), 6));
    if (!f[1].empty() && f[1][0] == '(') {  // a line of p
      f[1].erase(0, 1);
      std::string& last = f[4].back() == ')' ? f[4] : f[5];
      last.pop_back();
    }
    lines.push_back(f[0] + " " + f[1] + " " + f[2] + " " + f[3] + " " + f[4] + " " + f[5]);
  }
  return lines;
}

TEST(ParserCommandsBlackBox, PListsTwoSentencesInARowAsTheInputLoopDoes) {
  RunResult r = run_grammar("",
                            "the big dog barks\n"
                            "dogs sees the cat\n"
                            "~(p the big dog barks)\n"
                            "~(p dogs sees the cat)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = word_lines(r.out);
  ASSERT_EQ(lines.size(), 16u) << r.out;
  const std::vector<std::string> loop(lines.begin(), lines.begin() + 8);
  const std::vector<std::string> p(lines.begin() + 8, lines.end());
  EXPECT_EQ(p, loop) << r.out;
  EXPECT_EQ(loop[2], "3 dog ~ N 4 subj");
  EXPECT_EQ(loop[7], "4 cat ~ N 2 obj");
  EXPECT_NE(r.out.find(";; length: 4\n;; parse time: "), std::string::npos);
}

// With the object limited to one word, "big" cannot modify the object and
// becomes the verb's adverbial.
TEST(ParserCommandsBlackBox, ParseItemConditionChangesTheAnalysis) {
  const char* input = "dog sees big cat\n";
  RunResult free = run_grammar("", input);
  RunResult bounded = run_grammar("(modifier-cond (not (int-gt (pitem-length) (int 0))))", input);
  for (const RunResult* r : {&free, &bounded}) {
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->err, "");
  }
  const std::vector<std::string> with_free = word_lines(free.out);
  const std::vector<std::string> with_bounded = word_lines(bounded.out);
  ASSERT_EQ(with_free.size(), 4u) << free.out;
  ASSERT_EQ(with_bounded.size(), 4u) << bounded.out;
  EXPECT_EQ(with_free[2], "3 big ~ A 4 mod");
  EXPECT_EQ(with_bounded[2], "3 big ~ A 2 adv");
  EXPECT_EQ(with_free[3], "4 cat ~ N 2 obj");
  EXPECT_EQ(with_bounded[3], "4 cat ~ N 2 obj");
}

// A relation condition with an effect runs on every item offered, even one
// that could not attach anyway: "dog" starts the sentence, so no verb
// precedes it for the object after the verb, and its condition still runs.
TEST(ParserCommandsBlackBox, ConditionWithAnEffectRunsWhereItCannotMatter) {
  RunResult r = run_grammar("(modifier-cond (comp (pitem-head-word) (print-str :suffix \"|\")))",
                            "dog sees big cat\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("dog|"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("cat|"), std::string::npos) << r.out;
}

TEST(ParserCommandsBlackBox, SentenceCommandsPrintTheBracketedTree) {
  const std::string tree =
      "\n( \n  (V barks (root barks)\n    (N dog (root dog) (relation subj))))\n";
  RunResult r = run_grammar("", "~(p2 dog barks)\n~(p3 \"dog barks\")\n~(output-tree 1)(p2 dog barks)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "1" + tree + "1" + tree + "1" + tree + "1(\n)\n");
}

TEST(ParserCommandsBlackBox, KindsAreListedWithTheirHelpTexts) {
  RunResult r = run_grammar("", "~(objects pitem-attvec)\n~(objects pitem-modifier$)\n"
                                "~(objects pitem-deprel)\n~(objects case-mark)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1pitem-attvec\n(pitem-attvec) converts a PItem to its attribute value vector\n\n"
            "1pitem-modifier\n(pitem-modifier) converts a PItem to its modifier\n\n"
            "1pitem-deprel\n(pitem-deprel) converts a PItem to its deprel\n\n"
            "1case-mark-position\n(case-mark-position PARSER)\n    marks the position after "
            "the input position as case-marked in PARSER\n\n1(\n)\n");
}

}  // namespace
}  // namespace lorvan::testsupport
