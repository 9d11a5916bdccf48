// Proximity features: which pairs of nearby words, with which weights, the
// extractor counts into a triple database for each window setting, and
// which words of an analysed sentence assert-adj-words-in-deps hands it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deptree/deps.h"
#include "parser/proxy_fts.h"
#include "pitem_exps_fixture.h"
#include "stats/triple_db.h"
#include "stats/triple_db_entry.h"

namespace lorvan::parsertest {
namespace {

class ProxyTest : public ExpTest {
 protected:
  void SetUp() override {
    ExpTest::SetUp();
    // A fresh name per test, ProxyDb1 then ProxyDb2 and so on, so that the lookup by name below
    // finds the database this SetUp just made and not one that already holds counts from an
    // earlier test.
    static int count = 0;
    db_name_ = "ProxyDb" + std::to_string(++count);
    run("(make-tripledb " + db_name_ + " 101)");
    db_ = find_triple_db(db_name_.c_str());
    // ASSERT_NE inside SetUp ends the test here, before any test body can use a null db_.
    ASSERT_NE(db_, nullptr);
  }

  // Every triple counted under `rel`, as "head>modifier weight", in order.
  std::set<std::string> triples(const std::vector<std::string>& words, const char* rel = "p") {
    std::set<std::string> out;
    // The id is used only when it is positive; otherwise, as with a word that has no entry, the
    // word adds nothing to the set.
    const int id = db_->id(rel, false);
    for (const std::string& w : words) {
      TripleDbEntry* e = db_->find_entry(w.c_str());
      RelFreq* r = e != nullptr && id > 0 ? e->find_record(id) : nullptr;
      if (r == nullptr) continue;
      for (const Freq& d : r->details) {
        std::ostringstream s;
        // The stream prints six significant digits, so a weight of 1/3 appears as 0.333333 in the
        // expected strings.
        s << w << ">" << db_->text(d.word) << " " << d.count;
        // A set makes the comparison ignore the order of the details.
        out.insert(s.str());
      }
    }
    return out;
  }

  std::string db_name_;
  TripleDb* db_ = nullptr;
};

struct WindowCase {
  const char* name;
  const char* settings;  // after :db
  std::vector<std::string> words;
  std::set<std::string> expected;
};

// gtest prints the case name in failure messages and test names instead of dumping the struct's
// bytes.
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class WindowTest : public ProxyTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, CountsThePairsOfTheWindow) {
  const WindowCase& c = GetParam();
  std::unique_ptr<IRSlist> args =
      read_sexp(("(:db " + db_name_ + " " + c.settings + ")").c_str());
  ProxyFts fts;
  fts.init(args.get());
  // The :db keyword must resolve to the very database the fixture created, or the counts below
  // would be read from the wrong place.
  ASSERT_EQ(fts.db(), db_);
  std::vector<const char*> words;
  for (const std::string& w : c.words) words.push_back(w.c_str());
  fts.extractFeatures(words);
  // Only the "relation" case counts under q; it is picked by its name.
  EXPECT_EQ(triples(c.words, c.name == std::string("relation") ? "q" : "p"), c.expected);
  // Each word is counted as one instance, even when it takes part in several pairs.
  for (const std::string& w : c.words) EXPECT_EQ(db_->getInstCount(w.c_str()), 1) << w;
}

// Weights share 1 among the earlier words a word is paired with: with a window of 2, c pairs with
// a and b at 0.5 each; with a window of 0, d reaches a, b and c at 1/3 each; b meeting the middle
// condition lets c reach a as well.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowTest,
    ::testing::Values(
        WindowCase{"left_neighbour_both_ways", "", {"a", "b", "c"},
                   {"a>b 1", "b>a 1", "b>c 1", "c>b 1"}},
        WindowCase{"directional", ":directional", {"a", "b", "c"}, {"b>a 1", "c>b 1"}},
        WindowCase{"relation", ":rel q :directional", {"a", "b", "c"}, {"b>a 1", "c>b 1"}},
        WindowCase{"window_of_two",
                   ":window-size 2 :directional",
                   {"a", "b", "c", "d"},
                   {"b>a 1", "c>a 0.5", "c>b 0.5", "d>b 0.5", "d>c 0.5"}},
        WindowCase{"window_of_zero_reaches_the_first_word",
                   ":window-size 0 :directional",
                   {"a", "b", "c", "d"},
                   {"b>a 1", "c>a 0.5", "c>b 0.5", "d>a 0.333333", "d>b 0.333333",
                    "d>c 0.333333"}},
        WindowCase{"middle_words_widen_the_window",
                   ":middle-cond (str= b) :directional",
                   {"a", "b", "c"},
                   {"b>a 1", "c>a 0.5", "c>b 0.5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no :db, init leaves db() null, and extracting adds nothing to the fixture's database.
TEST_F(ProxyTest, WithoutADatabaseNothingIsCounted) {
  std::unique_ptr<IRSlist> args = read_sexp("(:rel q)");
  ProxyFts fts;
  fts.init(args.get());
  std::vector<const char*> words{"a", "b"};
  fts.extractFeatures(words);
  EXPECT_EQ(fts.db(), nullptr);
  EXPECT_EQ(db_->getInstCount("a"), 0);
}

// The(1) dog(2) barks(3) loudly(4): the under dog, dog and loudly under
// barks; the roots are the, dog, bark, loudly.
const char* const kSentence =
    "(1 (The the Det < dog det) 2 (dog ~ N < barks subj) 3 (barks bark V *)"
    " 4 (loudly ~ Adv > barks adv))";

struct AdjCase {
  const char* name;
  const char* options;
  std::set<std::string> expected;
};

void PrintTo(const AdjCase& c, std::ostream* out) { *out << c.name; }

class AdjWordsTest : public ProxyTest, public ::testing::WithParamInterface<AdjCase> {};

TEST_P(AdjWordsTest, HandsTheChosenWordsToTheExtractor) {
  Deps deps;
  deps.read(kSentence);
  // The tree must exist before its value is handed to the expression.
  ASSERT_NE(deps.tree(), nullptr);
  const std::string exp = "(assert-adj-words-in-deps " + std::string(GetParam().options) +
                          " :db " + db_name_ + " :directional)";
  // The expression yields no tree; its only effect is the counting checked below.
  EXPECT_EQ(eval(exp, DepTree::value(deps.tree()), "RSTree*"), nullptr);
  // Both surface and root forms are queried, so the pairs that either option produces are found.
  EXPECT_EQ(triples({"The", "the", "dog", "barks", "bark", "loudly"}), GetParam().expected);
}

// Excluded words and words failing :cond are dropped before pairing. Under (is-leaf) only "The"
// and "loudly" remain, so they become neighbours, keyed by root.
INSTANTIATE_TEST_SUITE_P(
    Options, AdjWordsTest,
    ::testing::Values(
        AdjCase{"roots", "", {"dog>the 1", "bark>dog 1", "loudly>bark 1"}},
        AdjCase{"surface", ":surface", {"dog>The 1", "barks>dog 1", "loudly>barks 1"}},
        AdjCase{"excluded_root", ":exclude (str= the)", {"bark>dog 1", "loudly>bark 1"}},
        AdjCase{"failed_condition", ":cond (is-leaf)", {"loudly>the 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lorvan::parsertest
