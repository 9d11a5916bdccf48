// Bounded work per sentence, in process: a grammar whose number of
// analyses grows exponentially with the sentence keeps a forest no larger
// than its chart; a low item budget still gives the cheapest cover of what
// was built, says so once, and leaves the next sentence untouched; the
// cover of long sentences runs left to right and agrees with the table of
// intervals.  Suites are named Bounds* so that `ctest -R Bounds` runs them
// (they are cheap enough for the sanitizer build).
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "parser/mic.h"
#include "parser/parse_forest.h"
#include "parser/tnode.h"
#include "parser/vantic_parser.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

using testsupport::Captured;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every word "x" is a noun that takes any number of nouns before it: a run
// of n nouns has as many analyses as there are trees over n ordered words,
// all packed into one item per span.
VanticParser* nouns_parser(const std::string& name, const std::string& keywords = "") {
  if (testsupport::start_runtime("forest")) {
    CmdInterpreter::the_interpreter->interpret(
        "(load \"lorvan.lsp\")"
        "(make-lexicon bounds-words 11)"
        "(lex bounds-words (x (avm ((cat n)))))"
        "(make-lex-analyzer bounds-analyzer :lexicon bounds-words)");
  }
  if (void* p = get_named_obj(name.c_str(), "VanticParser", 0)) {
    return static_cast<VanticParser*>(p);
  }
  CmdInterpreter::the_interpreter->interpret(
      ("(def-vantic-parser " + name +
       " :attribute-vector-type syn :lexical-analyzer bounds-analyzer :weights-of-words (int 25)"
       " :dist \"dist.txt\" " + keywords + ")"
       "(def-category N)"
       "(def-modifiers N (* (N (dep-type \"nn\"))) (:head))"
       "(roots (N (t)))")
          .c_str());
  return static_cast<VanticParser*>(get_named_obj(name.c_str(), "VanticParser", 1));
}

std::string nouns(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += i > 0 ? " x" : "x";
  return text;
}

int governor(const DepTree* node) {
  const DepTree* p = getParent(node);
  return p != nullptr ? p->pos() : 0;
}

// The governor of every word 1..n (0: none), as the parser left them.
std::vector<int> governors(Deps& d, int n) {
  std::vector<int> out;
  for (int i = 1; i <= n; ++i) out.push_back(d.at_pos(i) != nullptr ? governor(d.at_pos(i)) : -1);
  return out;
}

int items_in_use(const VanticParser& p) {
  return const_cast<VanticParser&>(p).pool_size() - const_cast<VanticParser&>(p).pool_free();
}

// Each analysis is counted once: a run of n nouns, each hanging from a
// later one without crossing, has Catalan(n - 1) analyses.
TEST(BoundsForest, EveryAnalysisIsCountedOnce) {
  VanticParser* parser = nouns_parser("bounds-nouns");
  ASSERT_NE(parser, nullptr);
  const std::pair<int, double> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 5}, {6, 42}, {10, 4862}};
  for (const auto& [n, analyses] : cases) {
    parser->prepare_to_parse(nouns(n).c_str(), nullptr);
    ASSERT_TRUE(parser->parse());
    ParseForest forest;
    parser->make_parse_forest(forest);
    ASSERT_EQ(forest.roots().size(), 1u) << n;
    EXPECT_DOUBLE_EQ(forest.roots().front()->analyses(), analyses) << n;
  }
}

// Exponentially many analyses: the chart grows polynomially (an item that
// equals one grown already is packed before it grows), the forest no
// faster than the chart, and nothing reaches the budget.
TEST(BoundsForest, ExponentiallyManyAnalysesKeepChartAndForestSmall) {
  VanticParser* parser = nouns_parser("bounds-nouns");
  ASSERT_NE(parser, nullptr);
  Captured io;
  parser->prepare_to_parse(nouns(40).c_str(), nullptr);
  ASSERT_TRUE(parser->parse());
  EXPECT_EQ(io.err(), "");
  const int items = items_in_use(*parser);
  EXPECT_LT(items, 40 * 40 * 10);
  ParseForest forest;
  parser->make_parse_forest(forest);
  ASSERT_EQ(forest.roots().size(), 1u);
  EXPECT_GT(forest.roots().front()->analyses(), 1e19);
  EXPECT_LE(forest.size(), items);
  // At most one step and one sum per item.
  EXPECT_LE(forest.dcmps().size(), 2u * static_cast<unsigned>(items));
  // The whole run hangs from its last word.
  Deps& d = *parser->deps();
  for (int i = 1; i < 40; ++i) EXPECT_NE(governor(d.at_pos(i)), 0) << i;
  EXPECT_EQ(governor(d.at_pos(40)), 0);
}

TEST(BoundsBudget, ASpentBudgetGivesTheCheapestCoverOfWhatWasBuiltAndSaysSoOnce) {
  VanticParser* parser = nouns_parser("bounds-tight", ":max-items 3");
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->budget().max_items(), 3);
  Captured io;
  parser->prepare_to_parse(nouns(6).c_str(), nullptr);
  ASSERT_TRUE(parser->parse());
  EXPECT_TRUE(parser->budget().was_spent());
  EXPECT_EQ(items_in_use(*parser), 6 + 3) << "six seeds and three combined items";
  // The three items built ([1,2], [2,3] and [1,3]) join the first three
  // words; the cover takes the cheapest of them and the words left alone.
  EXPECT_THAT(governors(*parser->deps(), 6), ElementsAre(2, 3, 0, 0, 0, 0));
  const std::string err = io.err();
  EXPECT_THAT(err, HasSubstr("Parser bounds-tight: the sentence has spent its budget of 3 "
                             "parse items"));
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST(BoundsBudget, TheNextSentenceStartsWithAWholeBudget) {
  VanticParser* parser = nouns_parser("bounds-tight", ":max-items 3");
  ASSERT_NE(parser, nullptr);
  parser->prepare_to_parse(nouns(6).c_str(), nullptr);
  parser->parse();
  Captured io;
  parser->prepare_to_parse(nouns(2).c_str(), nullptr);
  ASSERT_TRUE(parser->parse());
  EXPECT_FALSE(parser->budget().was_spent());
  EXPECT_EQ(io.err(), "");
  EXPECT_THAT(governors(*parser->deps(), 2), ElementsAre(2, 0));
}

TEST(BoundsBudget, AMaxItemsBelowOneIsRefused) {
  Captured io;
  VanticParser* parser = nouns_parser("bounds-zero", ":max-items 0");
  ASSERT_NE(parser, nullptr);
  EXPECT_EQ(parser->budget().max_items(), ParseBudget::kDefaultItems);
  EXPECT_THAT(io.err(), HasSubstr(":max-items must be at least 1"));
}

// The cover of more than MIC::kMaxIntervalSlots slots.

class BoundsCover : public ::testing::Test {
 protected:
  TNode* node(int i) { return reinterpret_cast<TNode*>(&storage_[i]); }

 private:
  int storage_[8] = {};
};

// The same roots over "a b c d" offered to a short table and to a cover
// padded with trailing full stops, which are never paid for: both ways
// choose the same roots at the same cost.
TEST_F(BoundsCover, LeftToRightAgreesWithTheTableOfIntervals) {
  struct Root {
    int node, low, high;
    float weight;
  };
  const std::vector<std::vector<Root>> cases = {
      {{0, 1, 2, 5.0f}, {1, 3, 4, 7.0f}},
      {{0, 1, 1, 0.0f}, {1, 4, 4, 0.0f}},
      {{0, 1, 3, 9.0f}, {1, 2, 4, 8.0f}, {2, 4, 4, 1.0f}},
      {{0, 1, 2, 5.0f}, {1, 1, 2, 3.0f}, {2, 3, 4, 30.0f}},
      {},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::vector<std::vector<TNode*>> chosen;
    std::vector<float> cost;
    for (int slots : {5, MIC::kMaxIntervalSlots + 40}) {
      std::vector<const char*> words(static_cast<std::size_t>(slots), ".");
      words[0] = "";
      words[1] = "a", words[2] = "b", words[3] = ",", words[4] = "d";
      MIC mic(slots);
      EXPECT_EQ(mic.by_intervals(), slots <= MIC::kMaxIntervalSlots);
      for (const Root& r : cases[k]) mic.offer(node(r.node), r.low, r.high, r.weight);
      chosen.push_back(mic.choose(words, std::vector<float>(words.size(), 20.0f), 4));
      cost.push_back(mic.cost());
    }
    EXPECT_EQ(chosen[0], chosen[1]) << "case " << k;
    EXPECT_FLOAT_EQ(cost[0], cost[1]) << "case " << k;
  }
}

TEST_F(BoundsCover, TheTableKeepsARootThatALongerSentenceSplitsMoreCheaply) {
  for (int slots : {4, MIC::kMaxIntervalSlots + 1}) {
    std::vector<const char*> words(static_cast<std::size_t>(slots), ".");
    words[0] = "", words[1] = "a", words[2] = "b", words[3] = "c";
    MIC mic(slots);
    mic.offer(node(0), 1, 3, 100.0f);
    mic.offer(node(1), 1, 1, 1.0f);
    mic.offer(node(2), 2, 3, 1.0f);
    const std::vector<TNode*> chosen = mic.choose(words, std::vector<float>(words.size(), 0.0f), 3);
    if (mic.by_intervals()) {
      EXPECT_THAT(chosen, ElementsAre(node(0)));
    } else {
      EXPECT_THAT(chosen, ElementsAre(node(1), node(2)));
      EXPECT_FLOAT_EQ(mic.cost(), 0.0f + 1.0f + 35.0f);
    }
  }
}

TEST_F(BoundsCover, ALongSentenceIsCoveredRootAfterRoot) {
  // 30,000 words: a two-word root at every odd word, a full stop at the end.
  const int slots = 30002;
  std::vector<const char*> words(static_cast<std::size_t>(slots), "w");
  words[0] = "";
  words[slots - 1] = ".";
  MIC mic(slots);
  for (int low = 1; low + 1 < slots - 1; low += 2) mic.offer(node(low % 2), low, low + 1, 1.0f);
  const std::vector<TNode*> chosen =
      mic.choose(words, std::vector<float>(words.size(), 20.0f), slots - 2);
  EXPECT_EQ(chosen.size(), 15000u);
  EXPECT_FLOAT_EQ(mic.cost(), 15000 * 1.0f + 14999 * 35.0f);
}

}  // namespace
}  // namespace lorvan
