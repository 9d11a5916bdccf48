// Matches and match lists: the match_cmp order and its tie rule, merging
// ordered lists, removal keeping the list usable, deep copies and the
// printed form.
#include "lexical/match.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lex_rules_fixture.h"

namespace lorvan::lexantest {
namespace {

// "[low,high]" of every match.
std::string order(const MatchList& list) { return spans(list); }

// A match with no analyzer, which is enough for these list tests.
MatchPtr span(int low, int high) { return Match::make(nullptr, low, high); }

// Traced result: non-empty matches come first by low, and among equal lows the one inserted later
// comes first, so [3,4] goes before [3,3] and [1,1] before [1,2]. The empty matches [2,1] and
// [4,3], with their low above their high, come last.
TEST(MatchListTest, OrderedInsertionPutsEmptyMatchesLastAndNewBeforeEqual) {
  MatchList list;
  for (auto [low, high] :
       std::vector<std::pair<int, int>>{{3, 3}, {1, 2}, {4, 3}, {3, 4}, {2, 1}, {1, 1}}) {
    list.insert_ordered(span(low, high));
  }
  EXPECT_EQ(order(list), "[1,1] [1,2] [3,4] [3,3] [2,1] [4,3]");
}

TEST(MatchListTest, MergingEqualsInsertingOneByOne) {
  // Each case: the list's own matches, then the matches found, in the order
  // they were found.  Equal lows are told apart by their highs.
  struct Case {
    std::vector<std::pair<int, int>> old_matches;
    std::vector<std::pair<int, int>> found;
  };
  // The cases cover equal lows, an empty own list, empty matches in both lists and nothing found.
  const Case cases[] = {
      {{{2, 2}, {5, 5}}, {{2, 3}, {2, 4}, {4, 4}}},
      {{}, {{3, 3}, {1, 1}, {3, 5}}},
      {{{1, 1}, {6, 5}}, {{7, 6}, {1, 2}, {9, 9}}},
      {{{2, 2}}, {}},
  };
  for (const Case& c : cases) {
    MatchList direct;
    MatchList merged;
    MatchList found;
    for (auto [low, high] : c.old_matches) {
      direct.insert_ordered(span(low, high));
      merged.insert_ordered(span(low, high));
    }
    for (auto [low, high] : c.found) {
      direct.insert_ordered(span(low, high));
      found.insert_ordered(span(low, high));
    }
    // merge_ordered must give the same order as inserting each found match one by one, and it
    // leaves the found list empty.
    merged.merge_ordered(found);
    EXPECT_EQ(order(merged), order(direct));
    EXPECT_TRUE(found.empty());
  }
}

TEST(MatchListTest, RemovingTheLastMatchKeepsTheListUsable) {
  MatchList list;
  for (int p = 1; p <= 4; ++p) list.push_back(span(p, p));
  // Removes [2,2] and [4,4], the last match included; the push_back and prepend after it show the
  // list's end is still right.
  list.remove_if([](const Match* m) { return m->low() % 2 == 0; });
  EXPECT_EQ(order(list), "[1,1] [3,3]");
  list.push_back(span(9, 9));
  MatchList front;
  front.push_back(span(0, 0));
  list.prepend(front);
  EXPECT_EQ(order(list), "[0,0] [1,1] [3,3] [9,9]");
  EXPECT_EQ(list.size(), 4U);
  // Removing everything leaves an empty list that takes a new match in the usual way.
  list.remove_if([](const Match*) { return true; });
  EXPECT_TRUE(list.empty());
  list.push_back(span(5, 5));
  EXPECT_EQ(order(list), "[5,5]");
}

class MatchPrintTest : public ::testing::Test {
 protected:
  // The lexicon has New York and York, so after lexical_search position 3 ends more than one item.
  MatchPrintTest() : lexicon_({"(New York (pos noun))", "(York (pos noun))"}) {
    init_rules_runtime();
    a_.set_lexicon(&lexicon_.lexicon());
    feed(a_, "in New York");
    a_.lexical_search();
  }
  // Returns the k-th item of the list of items ending at high, in the order the bucket holds them.
  LexItem* item_at(int high, std::size_t k) { return (*a_.bucket(high))[k]; }

  FixtureLexicon lexicon_;
  LexAnalyzer a_{8};
};

TEST_F(MatchPrintTest, CopiesAreDeep) {
  MatchPtr whole = Match::make(&a_, 2, 3);
  whole->subs().push_back(Match::make(&a_, 2, 2));
  whole->subs().push_back(Match::make(&a_, 3, 3, item_at(3, 0)));
  // The copy's sub-matches are copies too: raising the first one's high to 9 and dropping it
  // leaves whole's subs unchanged, while the copied sub still points to the same lexical item.
  MatchPtr copy = whole->duplicate();
  copy->subs().front()->high(9);
  copy->subs().pop_front();
  EXPECT_EQ(spans(whole->subs()), "[2,2] [3,3]");
  EXPECT_EQ(spans(copy->subs()), "[3,3]");
  EXPECT_EQ(copy->subs().front()->item(), item_at(3, 0));
}

TEST_F(MatchPrintTest, PrintShowsWordsItemsAndIndentedSubMatches) {
  MatchPtr whole = Match::make(&a_, 1, 3);
  MatchPtr inner = Match::make(&a_, 2, 3);
  inner->subs().push_back(Match::make(&a_, 2, 3, item_at(3, 1)));
  whole->subs().push_back(Match::make(&a_, 2, 1));
  whole->subs().push_back(std::move(inner));
  // An empty match such as [2,1] prints as Epsilon, each deeper sub-match is indented two more
  // spaces, and a match's item is printed on its own line, indented further below it.
  EXPECT_EQ(printed(*whole),
            "M[1,3] in New York\n"
            "  M[2,1] Epsilon\n"
            "  M[2,3] New York\n"
            "    M[2,3] New York\n"
            "        [2,3] New York (pos noun) w=0 hd=2 (root New York)\n");
}

}  // namespace
}  // namespace lorvan::lexantest
