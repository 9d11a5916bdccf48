// A small rule list of the kind a grammar uses for words no lexicon lists --
// numbers, and runs of capitalised unknown words as names -- defined with
// the commands and applied by an analyzer to whole sentences: the lattice
// without the rules and with them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexical/lex_rule.h"

namespace lorvan::lexantest {
namespace {

// Two rules for words LXR lacks: number takes one unknown word whose text passes the regular
// expression, so "42", "2019" and "3.5" each become (pos num); name wraps a greedy (+ ...) in seq,
// so a run of capitalised unknown words becomes a single item, e.g. "John Smith" at [6,7] with
// head 6. Both analyzers read LXR, but only RULED runs UNKNOWN, which is what the two expected
// lattices of each case compare.
const char* const kGrammar =
    "(make-lexicon LXR 101)"
    "(lex LXR (the (pos det)) (paid (pos verb)) (dollars (pos noun)) (to (pos prep))"
    "  (in (pos prep)) (price (pos noun)) (rose (pos verb)) (percent (pos noun))"
    "  (on (pos prep)) (. (pos punc)))"
    "(def-rules UNKNOWN"
    "  (number (& (not-in-lexicon) (word (reg-match \"[0-9][0-9,.]*$\")))"
    "    (assert (make-lexitem (low) (high) (avm pos num))))"
    "  (name (seq (+ (& (not-in-lexicon) (word (reg-match \"[A-Z][a-z]\")))))"
    "    (assert (make-lexitem (low) (high) (avm pos name)))))"
    "(make-lex-analyzer PLAIN :lexicon LXR)"
    "(make-lex-analyzer RULED :lexicon LXR :lexical-rules UNKNOWN)";

// One sentence with the lattice PLAIN and RULED are each expected to print, one line per item:
// span, words, features, weight, head and root.
struct SentenceCase {
  const char* sentence;
  const char* without_rules;
  const char* with_rules;
};

// gtest prints a parameter with this on failure; only the sentence is shown, not the two long
// expected lattices.
void PrintTo(const SentenceCase& c, std::ostream* os) { *os << '"' << c.sentence << '"'; }

class RuleLatticeTest : public ::testing::TestWithParam<SentenceCase> {
 protected:
  // The commands define the named objects LXR, UNKNOWN, PLAIN and RULED, so they run only once per
  // process; later tests find the objects by name.
  RuleLatticeTest() {
    init_rules_runtime();
    static bool made = false;
    if (!made) {
      made = true;
      run(kGrammar);
    }
  }

};

// Captured takes what is written to the error stream, so an analyzer or rule that reports a
// problem fails the test even when the lattices are right.
TEST_P(RuleLatticeTest, RulesGiveUnknownWordsItems) {
  Captured quiet;
  EXPECT_EQ(analyse("PLAIN", GetParam().sentence), GetParam().without_rules);
  // The third call repeats this one: it checks that clear() in analyse() drops the items the rules
  // asserted, so nothing appears twice.
  EXPECT_EQ(analyse("RULED", GetParam().sentence), GetParam().with_rules);
  // Again, on an analyzer that has been used: the same items.
  EXPECT_EQ(analyse("RULED", GetParam().sentence), GetParam().with_rules);
  // The rules must not report anything for any of the sentences.
  EXPECT_EQ(quiet.err(), "");
}

// "Anna" is unknown, so PLAIN has nothing at [1,1]. "The" still gets the det item with root "the",
// so the lexicon lookup ignores its capital and the name rule never sees it. The last case has no
// unknown word, so both lattices are the same.
INSTANTIATE_TEST_SUITE_P(
    Sentences, RuleLatticeTest,
    ::testing::Values(SentenceCase{"Anna paid 42 dollars to John Smith in 2019.",
                                   "[2,2] paid (pos verb) w=0 hd=2 (root paid)\n"
                                   "[4,4] dollars (pos noun) w=0 hd=4 (root dollars)\n"
                                   "[5,5] to (pos prep) w=0 hd=5 (root to)\n"
                                   "[8,8] in (pos prep) w=0 hd=8 (root in)\n"
                                   "[10,10] . (pos punc) w=0 hd=10 (root .)\n",
                                   "[1,1] Anna (pos name) w=0 hd=1 (root Anna)\n"
                                   "[2,2] paid (pos verb) w=0 hd=2 (root paid)\n"
                                   "[3,3] 42 (pos num) w=0 hd=3 (root 42)\n"
                                   "[4,4] dollars (pos noun) w=0 hd=4 (root dollars)\n"
                                   "[5,5] to (pos prep) w=0 hd=5 (root to)\n"
                                   "[6,7] John Smith (pos name) w=0 hd=6 (root John Smith)\n"
                                   "[8,8] in (pos prep) w=0 hd=8 (root in)\n"
                                   "[9,9] 2019 (pos num) w=0 hd=9 (root 2019)\n"
                                   "[10,10] . (pos punc) w=0 hd=10 (root .)\n"},
                      SentenceCase{"The price rose 3.5 percent on Monday.",
                                   "[1,1] The (pos det) w=0 hd=1 (root the)\n"
                                   "[2,2] price (pos noun) w=0 hd=2 (root price)\n"
                                   "[3,3] rose (pos verb) w=0 hd=3 (root rose)\n"
                                   "[5,5] percent (pos noun) w=0 hd=5 (root percent)\n"
                                   "[6,6] on (pos prep) w=0 hd=6 (root on)\n"
                                   "[8,8] . (pos punc) w=0 hd=8 (root .)\n",
                                   "[1,1] The (pos det) w=0 hd=1 (root the)\n"
                                   "[2,2] price (pos noun) w=0 hd=2 (root price)\n"
                                   "[3,3] rose (pos verb) w=0 hd=3 (root rose)\n"
                                   "[4,4] 3.5 (pos num) w=0 hd=4 (root 3.5)\n"
                                   "[5,5] percent (pos noun) w=0 hd=5 (root percent)\n"
                                   "[6,6] on (pos prep) w=0 hd=6 (root on)\n"
                                   "[7,7] Monday (pos name) w=0 hd=7 (root Monday)\n"
                                   "[8,8] . (pos punc) w=0 hd=8 (root .)\n"},
                      // Nothing unknown: the rules change nothing.
                      SentenceCase{"the price rose",
                                   "[1,1] the (pos det) w=0 hd=1 (root the)\n"
                                   "[2,2] price (pos noun) w=0 hd=2 (root price)\n"
                                   "[3,3] rose (pos verb) w=0 hd=3 (root rose)\n",
                                   "[1,1] the (pos det) w=0 hd=1 (root the)\n"
                                   "[2,2] price (pos noun) w=0 hd=2 (root price)\n"
                                   "[3,3] rose (pos verb) w=0 hd=3 (root rose)\n"}));

}  // namespace
}  // namespace lorvan::lexantest
