// Rule actions through parsedemo: an analyzer whose rule recognises an
// abbreviation defined in the sentence, so that "World Health Organization
// ( WHO )" takes part in the analysis as one noun; antecedent lists made
// from command lines; and the kinds listed without help texts of their own.
// Every input line prints parsedemo's command flag "1" before its output.
#include <gtest/gtest.h>

#include <string>

#include "support/parser_grammar.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// Nouns (N) and verbs (V); a verb takes a noun before it as subject (s).
const std::string kGrammar = parser_attributes() +
    "(make-lexicon L 101)\n"
    "(lex L (meets (avm ((cat v)))) (Mary (avm ((cat n)))))\n"
    "(def-rules ABBREV\n"
    "  (abbrev (seq (word (str= \"(\")) (word (reg-match \"[A-Z]+$\")) (word (str= \")\")))\n"
    "    (assert (abbrev-def (avm avm ((cat n)))))))\n"
    "(make-lex-analyzer LA :lexicon L :lexical-rules ABBREV)\n"
    "(def-vantic-parser P :attribute-vector-type syn :lexical-analyzer LA :dist \"dist.txt\")\n"
    "(def-category N)\n"
    "(def-category V\n"
    "  (def-modifiers V (? (N (dep-type s))) :head (? (N (dep-type o)))))\n"
    "(roots (V))\n";

RunResult run_grammar(const std::string& input) {
  return run_parsedemo(kGrammar, input, {"-d"}, {{"dist.txt", "s\t1\tx\t5\no\t1\tx\t5\n"}});
}

TEST(MatchExpsBlackBox, AnAbbreviationWithItsDefinitionIsOneNoun) {
  RunResult r = run_grammar("the World Health Organization ( WHO ) meets Mary\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1(\n"
            "1\tthe\t~\tU\t*\tpunc\n"
            "2\tWorld\t\tU\t4\tlex-mod\t(gov World Health Organization)\n"
            "3\tHealth\t\tU\t4\tlex-mod\t(gov World Health Organization)\n"
            "4\tOrganization\tWorld Health Organization\tN\t8\ts\t(gov meets)\n"
            "5\t(\t~\tU\t6\tpunc\t(gov WHO)\n"
            "6\tWHO\t~\tN\t4\tabbrev\t(gov World Health Organization)\n"
            "7\t)\t~\tU\t6\tpunc\t(gov WHO)\n"
            "8\tmeets\t~\tV\t*\t\n"
            "9\tMary\t~\tN\t8\to\t(gov meets)\n"
            ")\n"
            "1(\n)\n");
}

TEST(MatchExpsBlackBox, ListsAndKindsFromCommandLines) {
  RunResult r = run_grammar(
      "~(make-antecedent-list NAMES)\n"
      "~(clear-antecedent-list NAMES)\n"
      "~(objects ^abbrev LExp)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "111abbrev-def\nNo documentation provided\n\n"
            "abbrev-of\nNo documentation provided\n\n"
            "abbrev-with-def\nNo documentation provided\n\n"
            "1(\n)\n");
}

}  // namespace
}  // namespace lorvan::testsupport
