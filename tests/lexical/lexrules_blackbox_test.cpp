// Lexical rules through parsedemo: a two-category grammar whose analyzer
// gives capitalised and numeric unknown words a noun item, so that they
// take part in the analysis; debugging and disabling the rule from command
// lines; the pattern maker in the object factory.  Every input line prints
// parsedemo's command flag "1" before its output.
#include <gtest/gtest.h>

#include <string>

#include "support/parser_grammar.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// Nouns (N) and verbs (V); a verb takes a noun before it as subject (s) and
// one after it as object (o).  RULES is replaced by the analyzer's
// :lexical-rules keyword, or by nothing.
const std::string kGrammar = parser_attributes("(defattribute num DisjAtt (allowable-values sg pl))") +
    "(make-lexicon L 101)\n"
    "(lex L (Mary (avm ((cat n) (num sg)))) (sees (avm ((cat v) (num sg))))\n"
    "  (runs (avm ((cat v) (num sg)))))\n"
    "(def-rules UNKNOWN\n"
    "  (name (& (not-in-lexicon) (word (reg-match \"[A-Z0-9]\")))\n"
    "    (assert (make-lexitem (low) (high) (avm avm ((cat n) (num sg)))))))\n"
    "(make-lex-analyzer LA :lexicon L RULES)\n"
    "(def-vantic-parser P :attribute-vector-type syn :lexical-analyzer LA :dist \"dist.txt\")\n"
    "(def-category N)\n"
    "(def-category V\n"
    "  (def-modifiers V (? (N (dep-type s))) :head (? (N (dep-type o)))))\n"
    "(roots (V))\n";

// Puts the rule keyword in place of the RULES placeholder, or removes the placeholder. It then
// runs parsedemo with "-d" and supplies dist.txt, whose two lines give the dependency types s and
// o.
RunResult run_grammar(bool with_rules, const std::string& input) {
  std::string grammar = kGrammar;
  // The 5 is the length of "RULES". If the placeholder were renamed, find would return npos and
  // std::string::replace would throw std::out_of_range.
  grammar.replace(grammar.find("RULES"), 5, with_rules ? ":lexical-rules UNKNOWN" : "");
  return run_parsedemo(grammar, input, {"-d"}, {{"dist.txt", "s\t1\tx\t5\no\t1\tx\t5\n"}});
}

// The expected analysis of "Anna sees Mary" after the leading flag "1". Each line holds: index,
// word, ~, category, the index of the governor or *, the dependency type and its governor. The
// rule makes Anna an N, so it becomes the subject (s) of sees and Mary the object (o).
const char* const kAnnaWithRules =
    "1(\n"
    "1\tAnna\t~\tN\t2\ts\t(gov sees)\n"
    "2\tsees\t~\tV\t*\t\n"
    "3\tMary\t~\tN\t2\to\t(gov sees)\n"
    ")\n";
// Without the rule, Anna has no item and is left as U with no governor, marked punc. In this
// output Mary is also shown as U with no governor.
const char* const kAnnaWithoutRules =
    "1(\n"
    "1\tAnna\t~\tU\t*\tpunc\n"
    "2\tsees\t~\tV\t*\t\n"
    "3\tMary\t~\tU\t*\tpunc\n"
    ")\n";

// Each input line is one sentence, and the output ends with an empty analysis "1(\n)\n" after the
// last one. Here the rule is a single-word (&) pattern, and its expression accepts a capital or a
// digit. So "42" becomes a noun object, while the lower-case "anna" stays U.
TEST(LexRulesBlackBox, UnknownNamesAndNumbersJoinTheAnalysis) {
  const std::string input = "Anna sees Mary\nMary sees 42\nanna runs\n";
  RunResult with = run_grammar(true, input);
  EXPECT_EQ(with.status, 0);
  EXPECT_EQ(with.err, "");
  EXPECT_EQ(with.out, std::string(kAnnaWithRules) +
                          "1(\n"
                          "1\tMary\t~\tN\t2\ts\t(gov sees)\n"
                          "2\tsees\t~\tV\t*\t\n"
                          "3\t42\t~\tN\t2\to\t(gov sees)\n"
                          ")\n"
                          "1(\n"  // lower case: still unknown
                          "1\tanna\t~\tU\t*\tpunc\n"
                          "2\truns\t~\tV\t*\t\n"
                          ")\n"
                          "1(\n)\n");
  // The same grammar without :lexical-rules, as a check that the items above come from the rule.
  RunResult without = run_grammar(false, "Anna sees Mary\n");
  EXPECT_EQ(without.status, 0);
  EXPECT_EQ(without.out, std::string(kAnnaWithoutRules) + "1(\n)\n");
}

// Lines that start with ~ are commands. With tracing on, the first sentence writes the name rule's
// match of Anna to the error stream. After the name rule is disabled, the second sentence writes
// no trace and is analysed as if there were no rules. An unknown rule set is reported and does not
// change the exit status.
TEST(LexRulesBlackBox, CommandLinesDebugAndDisableTheRule) {
  RunResult r = run_grammar(true,
                            "~(debug-rules UNKNOWN na)\n"
                            "Anna sees Mary\n"
                            "~(debug-rules UNKNOWN)\n"
                            "~(disable-rules UNKNOWN name)\n"
                            "Anna sees Mary\n"
                            "~(debug-rules NOPE)\n");
  EXPECT_EQ(r.status, 0);
  // Each command line prints only its flag "1". So "1" comes before the first analysis, the two
  // commands between the sentences give "11", and the final command's "1" comes just before the
  // empty analysis at the end.
  EXPECT_EQ(r.out, std::string("1") + kAnnaWithRules + "11" + kAnnaWithoutRules + "11(\n)\n");
  EXPECT_EQ(r.err,
            "\nLexical Rule: name\n"
            "M[1,1] Anna\n"
            "the lexical rules `NOPE' are not found\n");
}

// Lists every object of type LPattern: its name, its help text and a blank line each, in the byte
// order of the names (! $ & * + . ? ^ before the lower-case names). The help texts are compared
// exactly as they are printed.
TEST(LexRulesBlackBox, EveryPatternIsListedWithItsHelp) {
  RunResult r = run_grammar(true, "~(objects . LPattern)\n");
  EXPECT_EQ(r.status, 0);
  // Only the first entry carries the command flag "1", since the whole listing is the output of
  // one command line.
  EXPECT_EQ(r.out,
            "1!\n(! <lpat> <lpat> ... <lpat>) matches a lexical item that matches one of the "
            "patterns in the list\n\n"
            "$\n($) matches the end of a sentence\n\n"
            "&\n(& <lpat> <lpat> ... <lpat>) matches a lexical item that matches all of the "
            "patterns in the list\n\n"
            "*\n(* <lpat>) matches a sequence of 0 or more matches of <lpat>\n\n"
            "+\n(+ <lpat>) matches a sequence of 1 or more matches of <lpat>\n\n"
            ".\nmatches any single lexical item\n\n"
            "?\n(? <lpat>) matches 0 or 1 match of <lpat>\n\n"
            "^\n(^) matches the beginning of a sentence\n\n"
            "and-pat\n(and-pat <lpat> <lpat> ... <lpat>) matches a lexical item that matches all "
            "of the patterns in the list\n\n"
            "beginning-of-sentence\n(beginning-of-sentence) matches the beginning of a "
            "sentence\n\n"
            "collect-lexitems\n(collect-lexitems <cond>)\n\n"
            "end-of-sentence\n(end-of-sentence) matches the end of a sentence\n\n"
            "lexitem\n(lexitem LEXP) matches a single lexical item that satisfies LEXP\n\n"
            "no\n(no <lpat>) matches a word that does not match <lpat>\n\n"
            "not-in-lexicon\nmattched if the word is not in the lexicon\n\n"
            "or-pat\n(or-pat <lpat> <lpat> ... <lpat>) matches a lexical item that matches one "
            "of the patterns in the list\n\n"
            "seq\n(seq <lpat> <lpat> ... <lpat>) matches a sequence of lexical items such that "
            "each of them matches the corresponding pattern in the list\n\n"
            "whole-sentence\n(whole-sentence) matches the end of a sentence\n\n"
            "word\n(word LEXP) matches a word that satisfies LEXP\n\n"
            "word-seq\n(word-seq <word> <word> ...) matches a sequence of words\n\n"
            "1(\n)\n");
}

TEST(LexRulesBlackBox, ThePatternMakerAndTheCommandsShowTheirHelp) {
  // Each of the four command lines prints its flag "1" and then its answer: the class LPattern
  // with its description, and the help text of three commands.
  RunResult r = run_grammar(true,
                            "~(classes LPat)\n~(help def-rules)\n~(help make-llrule)\n"
                            "~(help clear-antecedent-list)\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "1LPattern\nLexical Patterns\n\n"
            "1def-rules\n(def-rules name rule1 rule2 ...) define a set of lexical rules. If the "
            "rule set so name is already defined, rule1 rule2 ... are appended at the end.\n\n"
            "1make-llrule\n(make-llrule RULENAME PATTERN ACTION)\n\n"
            "1clear-antecedent-list\n(clear-antecedent-list name) clear the entries in an "
            "antecedent list.\n\n"
            "1(\n)\n");
}

}  // namespace
}  // namespace lorvan::testsupport
