/*
 * Tests the reading of dependency distance tables and the probabilities they give. The input has
 * tab-separated lines holding a name, a distance, an ignored field and a count, and the reader
 * groups consecutive lines of one name into a DepDistEntry. Some tests feed kDistFile to a
 * parameterized suite that compares get_prob with the smoothed formula. Others read small texts
 * and inspect the entry that find returns through size, total and count. Damaged lines are checked
 * by capturing stderr while building through the constructor that also takes a file name, which
 * prefixes each message.
 */
#include "parser/dep_dist.h"

#include <cmath>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace lorvan {
namespace {

// Lets each read test give its whole input as one literal.
DepDist read_dist(const char* text) {
  std::istringstream in(text);
  return DepDist(in);
}

// "subj": counts 10 and 30 at distances 1 and 2 (total 40, smoothed);
// "obj": counts 100 and 300 (total 400, plain relative frequency).
constexpr const char* kDistFile =
    "subj\t1\tx\t10\n"
    "subj\t2\tx\t30\n"
    "obj\t1\tx\t100\n"
    "obj\t2\tx\t300\n";

// name may be nullptr and distance may be zero, negative or past the last slot, so the fallbacks
// are covered as well as the table itself.
struct ProbCase {
  const char* name;
  int distance;
  float expected;
};

class DepDistProbTest : public ::testing::TestWithParam<ProbCase> {};

TEST_P(DepDistProbTest, FollowsTheSmoothedDistanceFormula) {
  std::istringstream in(kDistFile);
  DepDist dist(in);
  const ProbCase& c = GetParam();
  EXPECT_NEAR(dist.get_prob(c.name, c.distance), c.expected, 1e-4) << c.name << " " << c.distance;
}

// With total t, n slots and lambda = t / 200 <= 1 the probability is
// (1 - lambda) * t / n + lambda * count / t.
constexpr float kSubjBase = 0.8f * 40.0f / 3.0f;

// For subj, t = 40, lambda = 0.2 and n = 3 slots (0, 1 and 2), so distance 1 gives 10.667 + 0.05 =
// 10.717. For obj, t = 400 gives 400 / 200 = 2, which is held to 1, so only count / t remains: 100
// / 400 = 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, DepDistProbTest,
    ::testing::Values(ProbCase{"subj", 1, kSubjBase + 0.2f * 10.0f / 40.0f},
                      ProbCase{"subj", 2, kSubjBase + 0.2f * 30.0f / 40.0f},
                      // Below 1 counts as 1; beyond the last slot as the last.
                      ProbCase{"subj", 0, kSubjBase + 0.2f * 10.0f / 40.0f},
                      ProbCase{"subj", 7, kSubjBase + 0.2f * 30.0f / 40.0f},
                      ProbCase{"obj", 1, 0.25f}, ProbCase{"obj", 2, 0.75f},
                      ProbCase{"obj", 9, 0.75f},
                      // Missing names: 1 / distance.
                      ProbCase{"pred", 4, 0.25f}, ProbCase{"pred", 1, 1.0f},
                      ProbCase{"pred", -3, 1.0f}, ProbCase{nullptr, 2, 0.5f},
                      // Names compare exactly.
                      ProbCase{"OBJ", 2, 0.5f}));

// "mod" follows "Mod" directly, so it joins the entry of "Mod" and gives no entry of its own. The
// total is 4 + 6 = 10, and distance 3 makes four slots, 0 to 3.
TEST(DepDistReadTest, GroupsConsecutiveLinesOfOneNameWhateverTheirCase) {
  DepDist dist = read_dist("Mod\t1\tx\t4\nmod\t3\tx\t6\n");
  const DepDistEntry* e = dist.find("Mod");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(dist.find("mod"), nullptr);
  EXPECT_FLOAT_EQ(e->total(), 10.0f);
  ASSERT_EQ(e->size(), 4);
  // Slots created on the way hold 1.0 and are not part of the total.
  EXPECT_FLOAT_EQ(e->count(0), 1.0f);
  EXPECT_FLOAT_EQ(e->count(2), 1.0f);
  EXPECT_FLOAT_EQ(e->count(3), 6.0f);
}

// "\r\n" ends the name field, so the space stays in "noun mod" and the next field is read as the
// distance 2.
TEST(DepDistReadTest, FieldsAreSeparatedByTabsAndLineEndsOnly) {
  DepDist dist = read_dist("noun mod\r\n2\tignored field\t5.5\n");
  const DepDistEntry* e = dist.find("noun mod");
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->count(2), 5.5f);
}

// The second line lacks its count, so reading ends there and only the first line is kept: slots 0
// and 1, with a total of 5.
TEST(DepDistReadTest, StopsAtAnIncompleteGroup) {
  DepDist dist = read_dist("a\t1\tx\t5\na\t2\tx\n");
  const DepDistEntry* e = dist.find("a");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->size(), 2);
  EXPECT_FLOAT_EQ(e->total(), 5.0f);
}

TEST(DepDistReadTest, EmptyInputGivesNoEntries) {
  DepDist dist = read_dist("");
  EXPECT_EQ(dist.find("a"), nullptr);
  // With no entries the 1 / distance fallback applies: 1 / 2.
  EXPECT_FLOAT_EQ(dist.get_prob("a", 2), 0.5f);
}

TEST(DepDistReadTest, AnEntryWithoutPositiveCountsActsAsMissing) {
  // A total of 0 cannot be divided by, so get_prob falls back to 1 / 2 as for an unknown name.
  DepDist dist = read_dist("z\t1\tx\t0\n");
  EXPECT_FLOAT_EQ(dist.get_prob("z", 2), 0.5f);
}

// A damaged line is reported, naming the file, and skipped; the lines
// around it are read.
TEST(DepDistReadTest, DamagedLinesAreReportedAndSkipped) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Distances must lie in 0 to 65535, so values past int range are rejected too. Counts must be
  // finite and at least 0, which rules out nan and the overflowing 1e999.
  const Case cases[] = {
      {"a\t-1\tx\t5\n", "d.txt: the distance \"-1\" of a is not a whole number from 0 to 65535; the line is skipped\n"},
      {"a\t2147483648\tx\t5\n",
       "d.txt: the distance \"2147483648\" of a is not a whole number from 0 to 65535; the line is skipped\n"},
      {"a\t65536\tx\t5\n", "d.txt: the distance \"65536\" of a is not a whole number from 0 to 65535; the line is skipped\n"},
      {"a\tfar\tx\t5\n", "d.txt: the distance \"far\" of a is not a whole number from 0 to 65535; the line is skipped\n"},
      {"a\t3\tx\t-2\n", "d.txt: the count \"-2\" of a at distance 3 is not a number of at least 0; the line is skipped\n"},
      {"a\t3\tx\tnan\n", "d.txt: the count \"nan\" of a at distance 3 is not a number of at least 0; the line is skipped\n"},
      {"a\t3\tx\t1e999\n", "d.txt: the count \"1e999\" of a at distance 3 is not a number of at least 0; the line is skipped\n"},
  };
  for (const Case& c : cases) {
    // The lines at distances 1 and 2 surround each damaged line, so after the skip the entry must
    // still have three slots and a total of 4 + 6.
    std::istringstream in(std::string("a\t1\tx\t4\n") + c.line + "a\t2\tx\t6\n");
    ::testing::internal::CaptureStderr();
    DepDist dist(in, 1979, "d.txt");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << c.line;
    const DepDistEntry* e = dist.find("a");
    ASSERT_NE(e, nullptr) << c.line;
    EXPECT_EQ(e->size(), 3) << c.line;
    EXPECT_FLOAT_EQ(e->total(), 10.0f) << c.line;
  }
}

// Only a death test is possible here, because set_count aborts with this message instead of
// returning an error.
TEST(DepDistEntryDeathTest, NegativeDistanceIsAnArrayFault) {
  DepDistEntry e("x");
  EXPECT_DEATH(e.set_count(-1, 2.0f), "Array index out of bounds");
}

TEST(DepDistEntryTest, SmallTotalsCanGiveProbabilitiesAboveOne) {
  DepDistEntry e("x");
  e.set_count(1, 100.0f);
  // lambda = 0.5: 0.5 * 100 / 2 + 0.5 * 1 = 25.5.
  EXPECT_NEAR(e.prob(1), 25.5f, 1e-4);
  // A probability of 25.5 makes -log negative, about -3.24, so a negative log probability is not
  // bounded below by 0.
  EXPECT_LT(-std::log(e.prob(1)), 0.1f);
}

}  // namespace
}  // namespace lorvan
