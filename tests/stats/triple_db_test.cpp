// The triple database: what adding a triple counts under each flag, the
// parser's probability, the statistics at their edges, deletion, clean-up
// and the stored form.
#include "stats/triple_db.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "stats/sim_word_db.h"
#include "stats/triple_stats.h"
#include "stats_fixture.h"

namespace lorvan::statstest {
namespace {

constexpr auto kReadWrite = std::ios::in | std::ios::out;

TripleDb::Options options(bool auto_increase = true, bool inverting = true) {
  TripleDb::Options o;
  o.auto_increase = auto_increase;
  o.inverting = inverting;
  return o;
}

// The counts that adding (eat, V:obj:N, apple) leaves, per flag setting.
struct AddCase {
  const char* name;
  bool auto_increase;
  bool inverting;
  float total;
  float eat_head;
  bool apple_entry;
  float apple_modifier;
};

void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class AddTripleTest : public StatsTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTripleTest, CountsTheTripleInBothViewsAndInTheRelation) {
  const AddCase& c = GetParam();
  TripleDb db(101, options(c.auto_increase, c.inverting));
  db.addTriple("eat", "V:obj:N", "apple", 1);

  EXPECT_EQ(db.total_count(), c.total);
  TripleDbEntry* eat = db.find_entry("eat");
  ASSERT_NE(eat, nullptr);
  EXPECT_EQ(eat->head, c.eat_head);
  EXPECT_EQ(eat->modifier, 0);
  int r = db.id("V:obj:N", false);
  RelFreq* record = eat->find_record(r);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->count, 1);
  ASSERT_NE(db.find_detail(*record, "APPLE"), nullptr);
  EXPECT_EQ(db.find_detail(*record, "apple")->count, 1);

  TripleDbEntry* apple = db.find_entry("apple");
  ASSERT_EQ(apple != nullptr, c.apple_entry);
  if (apple != nullptr) {
    EXPECT_EQ(apple->modifier, c.apple_modifier);
    RelFreq* inverse = apple->find_record(-r);
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(inverse->count, 1);
    ASSERT_NE(db.find_detail(*inverse, "eat"), nullptr);
  }
  // The relation's own count grows whatever the flags.
  ASSERT_NE(db.find_entry("V:obj:N"), nullptr);
  EXPECT_EQ(db.find_entry("V:obj:N")->head, 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, AddTripleTest,
                         ::testing::Values(AddCase{"defaults", true, true, 1, 1, true, 1},
                                           AddCase{"no_inverting", true, false, 1, 1, false, 0},
                                           AddCase{"non_auto_increase", false, true, 0, 0, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class TripleDbTest : public StatsTest {
 protected:
  // The database of the worked example: eat V:obj:N apple, once.
  TripleDbTest() : db_(101, options()) { db_.addTriple("eat", "V:obj:N", "apple", 1); }

  TripleDb db_;
};

TEST_F(TripleDbTest, TripleWithoutModifierMakesTheRecordOnly) {
  db_.addTriple("sleep", "V:obj:N", nullptr, 2);
  TripleDbEntry* sleep = db_.find_entry("sleep");
  ASSERT_NE(sleep, nullptr);
  EXPECT_EQ(sleep->head, 2);
  RelFreq* record = sleep->find_record(db_.id("V:obj:N", false));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->count, 0);
  EXPECT_TRUE(record->details.empty());
  EXPECT_EQ(db_.find_entry("V:obj:N")->head, 3);
}

// getProb(head, relation, modifier) in the one-triple database.
struct ProbCase {
  const char* name;
  const char* head;
  const char* relation;
  const char* modifier;
  float expected;
};

void PrintTo(const ProbCase& c, std::ostream* out) { *out << c.name; }

class GetProbTest : public TripleDbTest, public ::testing::WithParamInterface<ProbCase> {};

TEST_P(GetProbTest, GivesTheSmoothedProbability) {
  const ProbCase& c = GetParam();
  EXPECT_NEAR(db_.getProb(c.head, c.relation, c.modifier), c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetProbTest,
    ::testing::Values(
        // S = 1 becomes 0.5, B = 2, U = 1.001, A = 2, T = 1.
        ProbCase{"seen_triple", "eat", "V:obj:N", "apple", 0.4753f},
        // S = 0: only the back-off part, 0.3 * (1.001 / 2) * (2 / 1).
        ProbCase{"unseen_modifier_of_seen_head", "eat", "V:obj:N", "pear", 0.3f * 1.001f / 2},
        // The inverse view alone finds the triple when the head side lacks it.
        ProbCase{"case_blind", "EAT", "v:obj:n", "Apple", 0.4753f},
        // A relation never added: the modifier's count / T, or 1 / T.
        ProbCase{"unknown_relation_known_modifier", "eat", "V:subj:N", "apple", 1.0f},
        ProbCase{"unknown_relation_unknown_modifier", "eat", "V:subj:N", "pear", 1.0f},
        ProbCase{"unknown_head", "drink", "V:obj:N", "apple", 0.3f * 0.001f * 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TripleDbTest, UnknownRelationDividesByTheTotal) {
  db_.addTriple("eat", "V:obj:N", "pear", 3);  // T = 4, pear modifier count 3
  EXPECT_FLOAT_EQ(db_.getProb("eat", "V:subj:N", "pear"), 3.0f / 4);
  EXPECT_FLOAT_EQ(db_.getProb("eat", "V:subj:N", "plum"), 1.0f / 4);
}

TEST_F(TripleDbTest, EmptyTotalGivesAFiniteProbability) {
  TripleDb db(101, options(false, true));
  db.addTriple("eat", "V:obj:N", "apple", 1);
  ASSERT_EQ(db.total_count(), 0);
  for (const char* rel : {"V:obj:N", "V:subj:N"}) {
    float p = db.getProb("eat", rel, "apple");
    EXPECT_TRUE(std::isfinite(p) && p > 0) << rel << " " << p;
  }
}

TEST_F(TripleDbTest, CountQueries) {
  db_.addTriple("eat", "V:obj:N", "apple", 2);
  db_.addTriple("eat", "V:obj:N", "pear", 1);
  db_.addInstCount("eat", 7);
  int r = db_.id("V:obj:N", false);
  EXPECT_EQ(db_.getFreq("eat"), 4);
  EXPECT_EQ(db_.getFreq("eat", r, "apple"), 3);
  EXPECT_EQ(db_.getFreq("apple", -r, "eat"), 3);
  EXPECT_EQ(db_.getFreq("eat", r, "plum"), 0);
  EXPECT_FLOAT_EQ(db_.getProb("eat", r, "apple"), 3.0f / 4);
  EXPECT_FLOAT_EQ(db_.getProb("pear", -r, "eat"), 1.0f);
  EXPECT_EQ(db_.getProb("plum", r, "eat"), 0);
  EXPECT_EQ(db_.getInstCount("eat"), 7);
  EXPECT_EQ(db_.total_inst_count(), 7);
  EXPECT_EQ(db_.getInstCount("plum"), 0);
}

// mutual_information(fxy, fx, fy, total).
struct MiCase {
  const char* name;
  float fxy, fx, fy, total;
  float expected;
};

void PrintTo(const MiCase& c, std::ostream* out) { *out << c.name; }

class MutualInformationTest : public ::testing::TestWithParam<MiCase> {};

TEST_P(MutualInformationTest, IsDampedAndNeverUndefined) {
  const MiCase& c = GetParam();
  EXPECT_NEAR(mutual_information(c.fxy, c.fx, c.fy, c.total), c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MutualInformationTest,
    ::testing::Values(MiCase{"no_pair", 0, 5, 5, 10, -100},
                      MiCase{"no_first", 3, 0, 5, 10, -100},
                      MiCase{"no_second", 3, 5, 0, 10, -100},
                      MiCase{"no_total", 3, 5, 5, 0, -100},
                      MiCase{"negative_count", -1, 5, 5, 10, -100},
                      // (3/4) (4/5) ln(3 * 20 / (4 * 5))
                      MiCase{"damped", 3, 4, 5, 20, 0.75f * 0.8f * std::log(3.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TripleStatsTest, LogLikelihoodOfALoneTripleIsZero) {
  // N2 = 0 and K2 = 0: the 0 / 0 counts as 0.
  EXPECT_EQ(log_likelihood(1, 1, 0, 0), 0);
  float value = log_likelihood(2, 10, 3, 40);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(value, 0);
}

TEST(TripleStatsTest, TableMutualInformationOfEmptyCellsIsFinite) {
  // a = b = f = n: three cells are empty.
  EXPECT_EQ(table_mutual_information(2, 2, 2, 2), 0);
  EXPECT_TRUE(std::isfinite(table_mutual_information(1, 3, 1, 3)));
  EXPECT_EQ(pointwise_mutual_information(0, 2, 2, 4), -100);
  EXPECT_NEAR(pointwise_mutual_information(1, 2, 2, 8), std::log(2.0), 1e-12);
  EXPECT_EQ(table_mutual_information(0, 0, 0, 0), 0);
}

TEST(TripleStatsTest, BinomialCrossEntropy) {
  EXPECT_NEAR(log_factorial(5), std::log(120.0), 1e-12);
  EXPECT_NEAR(log_factorial(10), 0.5 * std::log(6.2831852 * 10) + 10 * (std::log(10.0) - 1), 1e-12);
  EXPECT_EQ(log_factorial(0.5), 0);
  // Equal distributions: the entropy of the binomial, a positive number.
  double same = binomial_cross_entropy(0.5, 0.5, 4);
  EXPECT_GT(same, 0);
  EXPECT_GT(binomial_cross_entropy(0.1, 0.5, 4), same);
  EXPECT_EQ(binomial_cross_entropy(2, 0.5, 4), 0);  // not a probability
  EXPECT_FALSE(std::isnan(binomial_cross_entropy(0, 0.5, 4)));
}

TEST_F(TripleDbTest, WithoutATotalMutualInformationIsTheFallback) {
  TripleDb db(101, options(false, true));
  db.addTriple("eat", "V:obj:N", "apple", 1);
  EXPECT_EQ(db.mutinfo("eat", "V:obj:N", "apple"), kNoMutualInformation);
  EXPECT_EQ(db.mutinfo(1, 1, 1), kNoMutualInformation);
  std::ostringstream out;
  db.print_entry(*db.find_entry("eat"), out);
  EXPECT_EQ(out.str().find("nan"), std::string::npos);
  EXPECT_EQ(out.str().find("inf"), std::string::npos);
}

TEST_F(TripleDbTest, MutinfoOfADetailIsComputedOnceAndStored) {
  db_.addTriple("eat", "V:obj:N", "pear", 3);
  int r = db_.id("V:obj:N", false);
  Freq* d = db_.find_detail(*db_.find_entry("eat")->find_record(r), "apple");
  ASSERT_EQ(d->mi, Freq::kUnknown);
  // fxy 1, fx 4 (eat's record), fy 1 (apple's inverse), T 4.
  float expected = 0.5f * 0.5f * std::log(1.0f);
  EXPECT_FLOAT_EQ(db_.mutinfo("eat", "V:obj:N", "apple"), expected);
  EXPECT_FLOAT_EQ(d->mi, expected);
  EXPECT_FLOAT_EQ(db_.mutinfo("pear", "-V:obj:N", "eat"),
                  mutual_information(3, 3, 4, 4));
  EXPECT_EQ(db_.mutinfo("eat", "V:obj:N", "plum"), 0);
  EXPECT_EQ(db_.mutinfo("eat", "V:subj:N", "apple"), 0);
}

TEST_F(TripleDbTest, PrintedEntryListsRecordsAndDetailsByMutualInformation) {
  db_.addTriple("eat", "V:obj:N", "pear", 3);
  db_.addTriple("drink", "V:obj:N", "water", 2);
  db_.addInstCount("eat", 5);
  std::ostringstream out;
  db_.print_entry(*db_.find_entry("eat"), out);
  float t = 6;
  std::ostringstream expected;
  expected << "eat\t5\t4\t0\t0\n"
           << "\tV:obj:N\t4\t" << mutual_information(4, 4, 6, t) << "\n"
           << "\t\tpear\t3\t" << mutual_information(3, 4, 3, t) << "\t"
           << log_likelihood(3, 4, 0, 3) << "\n"
           << "\t\tapple\t1\t" << mutual_information(1, 4, 1, t) << "\t"
           << log_likelihood(1, 4, 0, 5) << "\n"
           << "\n";
  EXPECT_EQ(out.str(), expected.str());
}

// Deleting triples takes their counts off once and never below 0.
TEST_F(TripleDbTest, DeletingATripleLowersTheCountsOnce) {
  db_.addTriple("eat", "V:obj:N", "pear", 2);
  int r = db_.id("V:obj:N", false);
  db_.delTriple("eat", r, "apple");
  db_.delTriple("apple", -r, "eat");
  EXPECT_EQ(db_.total_count(), 2);
  EXPECT_EQ(db_.find_entry("eat")->head, 2);
  EXPECT_EQ(db_.find_entry("V:obj:N")->head, 2);
  EXPECT_EQ(db_.find_entry("V:obj:N")->modifier, 0);
  EXPECT_EQ(db_.find_entry("apple")->modifier, 0);
  EXPECT_EQ(db_.find_entry("apple")->find_record(-r), nullptr);
  EXPECT_EQ(db_.getFreq("eat", r, "apple"), 0);
  EXPECT_EQ(db_.getFreq("eat", r, "pear"), 2);

  // Without another word: the whole record with every inverse.
  db_.delTriple("eat", r, nullptr);
  EXPECT_EQ(db_.find_entry("eat")->find_record(r), nullptr);
  EXPECT_EQ(db_.find_entry("pear")->find_record(-r), nullptr);
  EXPECT_EQ(db_.total_count(), 0);
  EXPECT_EQ(db_.find_entry("pear")->modifier, 0);
  EXPECT_EQ(db_.find_entry("V:obj:N")->head, 0);
}

TEST_F(TripleDbTest, DeletingAWordsTriplesWithItself) {
  db_.addTriple("that", "C:comp:C", "that", 1);
  int r = db_.id("C:comp:C", false);
  db_.delTriple("that", r, nullptr);
  TripleDbEntry* that = db_.find_entry("that");
  EXPECT_EQ(that->find_record(r), nullptr);
  EXPECT_EQ(that->find_record(-r), nullptr);
  EXPECT_EQ(that->head, 0);
  EXPECT_EQ(that->modifier, 0);
}

// A smoothing database lends an unseen modifier the count of a similar one.
TEST_F(TripleDbTest, SimilarWordsSmoothUnseenTriples) {
  SimWordDb sims(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
  std::istringstream text("(pear (N 0 plum 0.9 apple 0.5))");
  sims.load(text);
  TripleDb::Options o = options();
  o.smooth_db = &sims;
  TripleDb smoothed(101, o);
  smoothed.addTriple("eat", "V:obj:N", "apple", 1);
  float plain = db_.getProb("eat", "V:obj:N", "pear");
  // S = 1 * 0.5 from apple (plum is not a detail of eat).
  float expected = 0.7f * 0.5f / 2 + plain;
  EXPECT_FLOAT_EQ(smoothed.getProb("eat", "V:obj:N", "pear"), expected);
  // A key without a modifier part of speech is not smoothed.
  smoothed.addTriple("eat", "obj", "apple", 1);
  EXPECT_FLOAT_EQ(smoothed.getProb("eat", "obj", "pear"), 0.3f * 1.001f / 3 * 1 / 2);
}

// Querying with a clean-up threshold keeps only recently used entries --
// those it can read back.
TEST_F(StatsTest, CleanUpKeepsRecentEntriesAndWhatCannotBeReadBack) {
  TripleDb::Options o = options();
  o.clean_up_after = 4;
  std::string hdr = header("c.hdr", "c.db");
  {
    TripleDb db(101, TripleDb::Options{});
    ASSERT_EQ(db.open_file(hdr.c_str(), kReadWrite), 0);
    for (const char* w : {"a", "b", "c", "d"}) db.addTriple("x", "R:r:N", w, 1);
    db.sync();
  }
  TripleDb db(101, o);
  ASSERT_EQ(db.open_file(hdr.c_str(), std::ios::in), 1);
  testing::internal::CaptureStderr();
  for (const char* w : {"a", "b", "c", "d", "a"}) db.getProb("y", "R:r:N", w);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The fifth use ran the clean-up: entries stamped 2 or less (b at use
  // 1, c at use 2) left memory; a, used again, and d stay.
  EXPECT_EQ(db.entry_in_memory("b"), nullptr);
  EXPECT_EQ(db.entry_in_memory("c"), nullptr);
  EXPECT_NE(db.entry_in_memory("d"), nullptr);
  EXPECT_NE(db.entry_in_memory("a"), nullptr);
  EXPECT_EQ(db.use_counter(), 2);
  EXPECT_NEAR(db.getProb("x", "R:r:N", "b"), 0.7f * 0.5f / 5 + 0.3f * 4.001f / 5 * 2 / 4, 1e-6);

  // In memory only, nothing can be read back: every entry stays.
  o.clean_up_after = 6;
  TripleDb memory(101, o);
  for (const char* w : {"a", "b", "c", "d"}) memory.addTriple("x", "R:r:N", w, 1);
  int entries = memory.entry_count();
  for (const char* w : {"a", "b", "c"}) memory.getProb("x", "R:r:N", w);
  EXPECT_EQ(memory.use_counter(), 3);  // the clean-up ran at the third
  EXPECT_EQ(memory.entry_count(), entries);
  EXPECT_NEAR(memory.getProb("x", "R:r:N", "b"), 0.7f * 0.5f / 5 + 0.3f * 4.001f / 5 * 2 / 4, 1e-6);
}

}  // namespace
}  // namespace lorvan::statstest
