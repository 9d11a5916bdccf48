// The kinds of lexical-rule actions that read the match and make items,
// evaluated on matches built by hand over a small lattice: the accessors
// and sub-match numbers, making, entering, retrieving and combining items.
#include "lexical/match_exps.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lexical/antecedent_list.h"
#include "match_exps_fixture.h"

namespace lorvan::lexantest {
namespace {

// ---- Reading the match ----

struct ReadCase {
  // The expression text that eval compiles and evaluates against the hand-built match.
  const char* exp;
  // The expected text from value_text: "M[low,high]" for a sub-match, "[low,high] root" for an
  // item, a number for an int, the string itself for a char*, and "nil" for null.
  const char* value;
};

// gtest uses this overload to name each parameterised case, so a failing case is reported by its
// expression.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.exp; }

class ReadMatchTest : public MatchExpTest, public ::testing::WithParamInterface<ReadCase> {};

// "the old man saw a dog": a match of 1..3 whose sub-matches are the item
// "the" (1..1) and the words 2..3.
TEST_P(ReadMatchTest, ReadsTheMatchAndItsSubMatches) {
  // The lattice gives "the" the position 1 and "old man" the positions 2..3.
  analyse("the old man saw a dog");
  // The outer match carries no item of its own, so "(litem)" and "(meaning)" on it evaluate to
  // nil.
  MatchPtr m = Match::make(&a_, 1, 3);
  m->subs().push_back(Match::make(&a_, 1, 1, a_.bucket(1)->front()));
  // A words-only sub-match with no item, so "($ 2 (litem))" is nil while its span and words can
  // still be read.
  m->subs().push_back(Match::make(&a_, 2, 3));
  EXPECT_EQ(eval(GetParam().exp, *m), GetParam().value);
}

// "$ n" counts sub-matches from 1, and a negative n counts from the end, so -1 and -2 reach the
// second and first of the two; 0, 3 and -3 fall outside and give nil. "matching-word" joins the
// words of the span: 1..3 gives "the old man".
INSTANTIATE_TEST_SUITE_P(
    Accessors, ReadMatchTest,
    ::testing::Values(ReadCase{"($ 1)", "M[1,1]"}, ReadCase{"($ 2)", "M[2,3]"},
                      ReadCase{"($ -1)", "M[2,3]"}, ReadCase{"($ -2)", "M[1,1]"},
                      ReadCase{"($ 0)", "nil"}, ReadCase{"($ 3)", "nil"},
                      ReadCase{"($ -3)", "nil"}, ReadCase{"($ 2 (high))", "3"},
                      ReadCase{"($ 1 (litem))", "[1,1] the"}, ReadCase{"(litem)", "nil"},
                      ReadCase{"($ 2 (litem))", "nil"}, ReadCase{"(low)", "1"},
                      ReadCase{"(high)", "3"}, ReadCase{"(matching-word)", "the old man"},
                      ReadCase{"($ 1 (matching-word))", "the"},
                      ReadCase{"($ 2 (matching-word))", "old man"},
                      ReadCase{"(meaning)", "nil"}));

TEST_F(MatchExpTest, MatchingWordOfAnEmptyMatchIsNull) {
  analyse("the old man");
  // Low 3 above high 2 makes an empty span; its matching word is null rather than an empty string.
  MatchPtr empty = Match::make(&a_, 3, 2);
  EXPECT_EQ(eval("(matching-word)", *empty), "nil");
}

TEST_F(MatchExpTest, MeaningAndAnalyzerOfTheMatch) {
  analyse("the old man");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  std::unique_ptr<LExp> meaning = compile("(meaning)");
  // Checked as raw pointers: the value is the item's own meaning pointer, and the next check
  // expects the analyzer the match was made over.
  EXPECT_EQ(meaning->eval(m.get(), type_of("Match*")), man->meaning());
  std::unique_ptr<LExp> analyzer = compile("(analyzer)");
  EXPECT_EQ(analyzer->eval(m.get(), type_of("Match*")), &a_);
}

TEST_F(MatchExpTest, ForEachMatchComponentVisitsTheSubMatchesInOrder) {
  analyse("the old man");
  MatchPtr m = Match::make(&a_, 1, 3);
  m->subs().push_back(Match::make(&a_, 1, 1));
  // The empty 3..2 sub-match is still visited, in its place, between the other two.
  m->subs().push_back(Match::make(&a_, 3, 2));
  m->subs().push_back(Match::make(&a_, 2, 3));
  recorded.clear();
  // The record action adds each visited sub-match's span to `recorded`, so the string shows the
  // order of the visits.
  EXPECT_EQ(eval("(foreach-match-component (record))", *m), "nil");  // 0
  EXPECT_EQ(recorded, "[1,1] [3,2] [2,3] ");
}

// ---- Making and entering items ----

TEST_F(MatchExpTest, MakeLexItemTakesSpanMeaningHeadAndRoot) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 2, 3);
  // :head (high) gives the head 3, and :root (matching-word) gives the root "old man" of the 2..3
  // match.
  std::unique_ptr<LExp> make =
      compile("(make-lexitem (low) (high) (avm pos noun) :head (high) :root (matching-word))");
  auto* item = static_cast<LexItem*>(make->eval(m.get(), type_of("Match*")));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item_text(item), "[2,3] old man");
  EXPECT_EQ(item->head(), 3);
  EXPECT_EQ(meaning_text(item->meaning()), "noun");
  // make-lexitem only builds the item; it is entered only through assert or another action that
  // files it.
  EXPECT_FALSE(item->in_lattice());
  EXPECT_EQ(eval("(make-lexitem (int 4) (int 6) (avm pos np) :root NP)", *m), "[4,6] NP");
  // Without :root, the root comes from the words of the item's own span 4..6 ("saw a dog"), not
  // from the match's span 2..3.
  EXPECT_EQ(eval("(make-lexitem (int 4) (int 6) (avm pos np))", *m), "[4,6] saw a dog");
}

TEST_F(MatchExpTest, AssertEntersOrFindsTheEqualItem) {
  analyse("the old man");
  MatchPtr m = Match::make(&a_, 3, 3);
  EXPECT_EQ(eval("(assert (make-lexitem (int 2) (int 3) (avm pos np)))", *m), "[2,3] old man");
  // The new item is filed in the end list of its high, 3, after the item "man" that was already
  // there.
  EXPECT_EQ(ends(3), "[3,3] man [2,3] old man");
  // The same again finds the first.
  std::unique_ptr<LExp> again = compile("(assert (make-lexitem (int 2) (int 3) (avm pos np)))");
  // A second equal item is not entered: assert returns the one already filed, the last of end list
  // 3.
  EXPECT_EQ(again->eval(m.get(), type_of("Match*")), a_.bucket(3)->back());
  EXPECT_EQ(ends(3), "[3,3] man [2,3] old man");
  // The match was made without an item, so (litem) is null and assert gives nil.
  EXPECT_EQ(eval("(assert (litem))", *m), "nil");
}

TEST_F(MatchExpTest, DuplicateLexItemCopiesWithoutEntering) {
  analyse("the old man");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  std::unique_ptr<LExp> dup = compile("(duplicate-lexitem (litem))");
  auto* copy = static_cast<LexItem*>(dup->eval(m.get(), type_of("Match*")));
  ASSERT_NE(copy, nullptr);
  // A different object with the same span and root, left outside the lattice.
  EXPECT_NE(copy, man);
  EXPECT_EQ(item_text(copy), "[3,3] man");
  EXPECT_FALSE(copy->in_lattice());
  MatchPtr words = Match::make(&a_, 3, 3);
  EXPECT_EQ(eval("(duplicate-lexitem (litem))", *words), "nil");
}

TEST_F(MatchExpTest, RetrieveLexItemFindsAnItemOfTheSpanWithAFittingMeaning) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 4, 4);
  // "saw" has both a noun and a verb entry, so two items span 4..4; only the verb one has a
  // fitting meaning.
  EXPECT_EQ(eval("(retrieve-lexitem (low) (high) (avm pos verb))", *m), "[4,4] saw");
  std::unique_ptr<LExp> verb = compile("(retrieve-lexitem (low) (high) (avm pos verb))");
  auto* found = static_cast<LexItem*>(verb->eval(m.get(), type_of("Match*")));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(meaning_text(found->meaning()), "verb");
  EXPECT_EQ(eval("(retrieve-lexitem (low) (high) (avm pos adj))", *m), "nil");
  // No item spans 3..4, so nothing is found even though a verb exists at 4.
  EXPECT_EQ(eval("(retrieve-lexitem (int 3) (high) (avm pos verb))", *m), "nil");
  // The match has no item, so (meaning) is null, and a null meaning retrieves nothing.
  EXPECT_EQ(eval("(retrieve-lexitem (low) (high) (meaning))", *m), "nil");
}

struct CombineCase {
  const char* exp;
  const char* value;
  // Each component as "[low,high] root/relation" followed by a blank, with "-" for a null
  // relation.
  const char* parts;  // each sub-item and its relation
};

void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.exp; }

class CombineTest : public MatchExpTest, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(CombineTest, CombinesTheItemsTheExpressionsGive) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 1, 3);
  std::unique_ptr<LExp> e = compile(GetParam().exp);
  auto* item = static_cast<LexItem*>(e->eval(m.get(), type_of("Match*")));
  EXPECT_EQ(item_text(item), GetParam().value);
  std::string parts;
  // A null result gives no parts, so the expected parts text is "".
  for (const LexItem* sub : item != nullptr ? item->components() : std::vector<LexItem*>{}) {
    parts += item_text(sub) + "/" + (sub->relation() != nullptr ? sub->relation() : "-") + " ";
  }
  EXPECT_EQ(parts, GetParam().parts);
  if (item != nullptr) {
    // A combined item that is returned has been entered in the lattice.
    EXPECT_TRUE(item->in_lattice());
  }
}

// A null argument, such as (litem) on this item-less match, is passed over, and nil comes back
// when no item is left. A symbol before an expression names the relation of the next item. The
// span covers all the parts (1..1 and 3..3 give 1..3), the root is the root of the first item
// given, and the components come in order of position.
INSTANTIATE_TEST_SUITE_P(
    Combinations, CombineTest,
    ::testing::Values(
        CombineCase{"(combine-lexitems (litem) ($ 1 (litem)))", "nil", ""},
        CombineCase{"(combine-lexitems)", "nil", ""},
        // One item: a copy of it with it as the only sub-item.
        CombineCase{"(combine-lexitems (make-lexitem (int 2) (int 3) (avm pos np) :root X))",
                    "[2,3] X", "[2,3] X/- "},
        CombineCase{"(combine-lexitems (litem) mod (make-lexitem (int 1) (int 1) (avm pos d)) "
                    "(make-lexitem (int 3) (int 3) (avm pos n) :root N))",
                    "[1,3] the", "[1,1] the/mod [3,3] N/- "},
        CombineCase{"(combine-lexitems head (make-lexitem (int 3) (int 3) (avm pos n)) "
                    "det (make-lexitem (int 1) (int 1) (avm pos d)))",
                    "[1,3] man", "[1,1] the/det [3,3] man/head "}));

TEST_F(MatchExpTest, CombinedItemTakesTheHeadOfTheFirst) {
  analyse("the old man");
  MatchPtr m = Match::make(&a_, 1, 3);
  std::unique_ptr<LExp> e = compile(
      "(combine-lexitems (make-lexitem (int 2) (int 3) (avm pos n) :head (int 3)) "
      "(make-lexitem (int 1) (int 1) (avm pos d)))");
  auto* item = static_cast<LexItem*>(e->eval(m.get(), type_of("Match*")));
  ASSERT_NE(item, nullptr);
  // The head 3 and the meaning "n" both come from the first item given, not from the det item.
  EXPECT_EQ(item->head(), 3);
  EXPECT_EQ(meaning_text(item->meaning()), "n");
}

TEST_F(MatchExpTest, CombiningOneItemOfTheLatticeFindsThatItem) {
  // The copy equals the item already entered, so entering finds that one.
  analyse("the old man");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  std::unique_ptr<LExp> e = compile("(combine-lexitems (litem))");
  // The value is the lattice's own "man" pointer, not a new object.
  EXPECT_EQ(e->eval(m.get(), type_of("Match*")), man);
}

// ---- make-antecedent-list ----

TEST_F(MatchExpTest, MakeAntecedentListRegistersAnEmptyList) {
  run("(make-antecedent-list MXLIST)");
  // The list is registered under its name and can be fetched as a named object of the type
  // AntecedentList.
  auto* list = static_cast<AntecedentList*>(get_named_obj("MXLIST", "AntecedentList", 0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 0U);
  Captured c;
  // Without a name, no list is made and the usage error goes to the captured error output.
  run("(make-antecedent-list)");
  EXPECT_EQ(c.err(), "(make-antecedent-list <name>) needs a name\n");
}

}  // namespace
}  // namespace lorvan::lexantest
