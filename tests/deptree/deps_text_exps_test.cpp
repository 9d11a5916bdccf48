// Kinds over text holding dependency structures: str2deps,
// read-and-modify-deps, for-all-dep-words, for-all-dep-word-pairs and
// concat-depwords.  Actions print what they see, which the tests capture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "deptree/dep_exps_fixture.h"
#include "expr/text_operand.h"
#include "stats/triple_db.h"

namespace lorvan::testing_depexp {
namespace {

// Two sentences: "a b c" (b heads a and c) and "Mr. O'Neil left." (left
// heads O'Neil, which heads Mr.).
constexpr const char* kText =
    "(1 (a ~ X 2) 2 (b ~ N *) 3 (c ~ X 2))\n"
    "(:id 2 1 (Mr. ~ N 2) 2 (O'Neil ~ N 3) 3 (left ~ V *) :nogap 4 (. ~ . 3))\n";

// Runs compiled expressions on text operands with the standard streams captured. Every test here
// expects a null result and an empty error stream, so only what the actions print is compared.
class TextKindsTest : public DepExpsTest {
 protected:
  // What `exp` prints when evaluated on `text`; its result must be null.
  static std::string output(const std::string& exp, const std::string& text) {
    // compile can give null. The marker string then makes the comparison fail instead of the call
    // dereferencing null.
    std::unique_ptr<LExp> e = compile(exp);
    if (e == nullptr) return "no expression";
    testsupport::Captured captured;
    // eval takes a mutable char*, hence the const_cast. The text goes in with char_ptr_type, so
    // the kind reads it as raw text.
    EXPECT_EQ(e->eval(const_cast<char*>(text.c_str()), char_ptr_type()), nullptr) << exp;
    EXPECT_EQ(captured.err(), "") << exp;
    return captured.out();
  }
};

TEST_F(TextKindsTest, ForAllDepWordsVisitsTheWordsOfEveryStructure) {
  // Words come in sentence order across both structures, and the :nogap full stop is included.
  // Text holding no parenthesised structure prints nothing.
  EXPECT_EQ(output("(for-all-dep-words :action (print-str :suffix \" \"))", kText),
            "a b c Mr. O'Neil left . ");
  EXPECT_EQ(output("(for-all-dep-words :action (print-str))", "no structure here"), "");
}

TEST_F(TextKindsTest, ForAllDepWordPairsPairsTheWordsWithinTheWindow) {
  const struct {
    const char* options;
    const char* pairs;
  } cases[] = {
      {":window 2", "a|b b|c Mr.|O'Neil O'Neil|left left|. "},
      {"", "a|b a|c b|c Mr.|O'Neil Mr.|left Mr.|. O'Neil|left O'Neil|. left|. "},
      {":window 0", ""},
      // Words the modification empties are left out.
      {":window 2 :modify-word (remove-punc)", "a|b b|c Mr|O O|left "},
  };
  // Pairs never cross structures. With :window 2 only neighbours pair. With no option every pair
  // in a sentence does: the four words of the second sentence give 4·3/2 = 6 pairs. :window 0
  // gives none. Under remove-punc the full stop empties, so left|. is not printed.
  for (const auto& c : cases) {
    EXPECT_EQ(output(std::string("(for-all-dep-word-pairs :action (print-str :suffix \" \") ") +
                         c.options + ")",
                     kText),
              c.pairs)
        << c.options;
  }
}

TEST_F(TextKindsTest, Str2DepsEvaluatesOnTheTopNodeOfTheFirstStructure) {
  // Only the second structure has a verb.
  std::unique_ptr<LExp> e = compile("(str2deps (find-first-node (cat (str= V))))");
  // The junk before the first parenthesis checks that reading skips ahead to the first structure.
  // That structure has no V node, so the search fails and the result is null.
  const std::string text = std::string("junk before ") + kText;
  EXPECT_EQ(e->eval(const_cast<char*>(text.c_str()), char_ptr_type()), nullptr);
  e = compile("(str2deps)");
  EXPECT_EQ(e->eval(const_cast<char*>(kText), char_ptr_type()), nullptr);
  // (t) holds on any top node, so a non-null result shows that a structure was read. The inputs
  // after it hold no structure, or nothing at all, and each gives null.
  e = compile("(str2deps (t))");
  EXPECT_NE(e->eval(const_cast<char*>(text.c_str()), char_ptr_type()), nullptr);
  EXPECT_EQ(e->eval(const_cast<char*>("no parenthesis"), char_ptr_type()), nullptr);
  EXPECT_EQ(e->eval(const_cast<char*>("()"), char_ptr_type()), nullptr);
  EXPECT_EQ(e->eval(nullptr, char_ptr_type()), nullptr);
}

TEST_F(TextKindsTest, WhatStr2DepsGivesStaysValidUntilItsNextEvaluation) {
  std::unique_ptr<LExp> e =
      compile("(str2deps (comp (find-first-node (cat (str= N))) (node2maxp)))");
  // The first N node is b, which heads a and c, so its maximal projection spans all three words.
  void* words = e->eval(const_cast<char*>(kText), char_ptr_type());
  ASSERT_NE(words, nullptr);
  EXPECT_STREQ(static_cast<const char*>(words), "a b c");
  std::unique_ptr<LExp> top = compile("(str2deps (ident))");
  void* node = top->eval(const_cast<char*>(kText), char_ptr_type());
  ASSERT_NE(node, nullptr);
  // sentleng is one more than the word count: the three words of the first structure give 4.
  EXPECT_EQ(DepTree::cast(node)->deps()->sentleng(), 4);
}

TEST_F(TextKindsTest, ReadAndModifyDepsAppliesRulesToEveryStructure) {
  // The rule prints the words of each noun node, and it is applied to each structure in turn. The
  // walk goes down, so O'Neil comes before its dependent Mr.
  const char* rules = "(down (node (cat (str= N))) (print-words (match) (match) (output -)))";
  EXPECT_EQ(output(std::string("(read-and-modify-deps ") + rules + ")", kText),
            "b\nO'Neil\nMr.\n");  // pre-order
  // A named rule set made with def-tree-rules prints the same as the inline rules.
  interpret(std::string("(def-tree-rules tx-nouns ") + rules + ")");
  EXPECT_EQ(output("(read-and-modify-deps tx-nouns)", kText), "b\nO'Neil\nMr.\n");
}

TEST_F(TextKindsTest, ReadAndModifyDepsWithAMissingModifierDoesNothing) {
  // An unknown modifier name is reported on the error stream. The evaluation prints nothing and
  // still gives null.
  std::unique_ptr<LExp> e = compile("(read-and-modify-deps tx-nobody)");
  testsupport::Captured captured;
  EXPECT_EQ(e->eval(const_cast<char*>(kText), char_ptr_type()), nullptr);
  EXPECT_EQ(captured.out(), "");
  EXPECT_EQ(captured.err(), "The named object 'tx-nobody' (type=TreeModifier) is not found\n");
}

TEST_F(TextKindsTest, CountWordPairsCountsWordsAndPairsWithinTheWindow) {
  interpret("(make-tripledb tx-near 101)(make-tripledb tx-all 101)");
  EXPECT_EQ(output("(count-word-pairs :db tx-near :window 2)", kText), "");
  EXPECT_EQ(output("(count-word-pairs :db tx-all :window 0 :rel near)", kText), "");
  TripleDb* near = find_triple_db("tx-near");
  TripleDb* all = find_triple_db("tx-all");
  ASSERT_NE(near, nullptr);
  ASSERT_NE(all, nullptr);
  // The default relation is stored under ":r:". A positive id shows that counting stored it.
  const int r = near->id(":r:", false);
  ASSERT_GT(r, 0);
  // Each word is counted once. a|b are neighbours within window 2, but a|c, two apart, are not.
  EXPECT_EQ(near->getInstCount("a"), 1);
  EXPECT_EQ(near->getInstCount("O'Neil"), 1);
  EXPECT_EQ(near->getFreq("a", r, "b"), 1.0f);
  EXPECT_EQ(near->getFreq("a", r, "c"), 0.0f);
  EXPECT_EQ(near->getFreq("c", r, "Mr."), 0.0f);  // another sentence
  // Here :window 0 bounds nothing, unlike for-all-dep-word-pairs, where it yields no pairs. a|c at
  // distance 2 and Mr.|. at distance 3 are both counted under near.
  const int n = all->id("near", false);
  ASSERT_GT(n, 0);
  EXPECT_EQ(all->getFreq("a", n, "c"), 1.0f);
  EXPECT_EQ(all->getFreq("Mr.", n, "."), 1.0f);
}

TEST_F(TextKindsTest, CountWordPairsWithoutItsDatabaseDoesNothing) {
  // Capture starts before compiling, so both messages are caught whichever step reports them: the
  // one for the missing :db and the one for the unknown database.
  testsupport::Captured captured;
  std::unique_ptr<LExp> missing = compile("(count-word-pairs)");
  std::unique_ptr<LExp> unknown = compile("(count-word-pairs :db tx-nowhere)");
  EXPECT_EQ(missing->eval(const_cast<char*>(kText), char_ptr_type()), nullptr);
  EXPECT_EQ(unknown->eval(const_cast<char*>(kText), char_ptr_type()), nullptr);
  EXPECT_EQ(captured.err(),
            "(count-word-pairs ...): :db is missing\n"
            "The named object 'tx-nowhere' (type=TripleDb) is not found\n");
}

TEST_F(TextKindsTest, ConcatDepwordsKeepsTheLettersAndDigitsOfAllWords) {
  std::unique_ptr<LExp> e = compile("(str2deps (deps (concat-depwords)))");
  const std::string text = "(1 (Mr. ~ N *) 2 (O'Neil ~ N 1) 3 (2nd-rate ~ J 1))";
  // Letters and digits of every word are kept in order, while ., ' and - are dropped. 2nd-rate
  // keeps its digit.
  void* joined = e->eval(const_cast<char*>(text.c_str()), char_ptr_type());
  ASSERT_NE(joined, nullptr);
  EXPECT_STREQ(static_cast<const char*>(joined), "MrONeil2ndrate");
}

}  // namespace
}  // namespace lorvan::testing_depexp
