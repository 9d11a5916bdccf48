// A rule file of the kind a grammar uses for what no lexicon lists --
// numbers, sums of money, dates and names, with later mentions of a name
// recognised -- applied to sentences: the lattice without the rules and
// with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexical/lex_rule.h"
#include "support/data_files.h"

namespace lorvan::lexantest {
namespace {

// One sentence and its expected lattice printouts from the analyzer without rules (ENTPLAIN) and
// with them (ENTRULED).
struct SentenceCase {
  const char* sentence;
  const char* without_rules;
  const char* with_rules;
};

// Order matters. "Smith" gets w=-1 in the second and third sentences because "John Smith" was
// named in the first, while the new name "Jones" gets w=0. A combined item keeps the category and
// head of its first part ("December 13 , 2026" stays month with hd=7), and the comma is not one of
// its components. The last sentence has nothing for the rules to add.
const SentenceCase kText[] = {
    {"John Smith paid $ 42 on December 13 , 2026 .",
     "[3,3] paid (avm ((cat verb))) w=0 hd=3 (root paid)\n"
     "[4,4] $ (avm ((cat currency))) w=0 hd=4 (root $)\n"
     "[6,6] on (avm ((cat prep))) w=0 hd=6 (root on)\n"
     "[7,7] December (avm ((cat month))) w=0 hd=7 (root December)\n"
     "[9,9] , (avm ((cat punc))) w=0 hd=9 (root ,)\n"
     "[11,11] . (avm ((cat punc))) w=0 hd=11 (root .)\n",
     "[1,2] John Smith (avm ((cat name))) w=0 hd=1 (root John Smith)\n"
     "[3,3] paid (avm ((cat verb))) w=0 hd=3 (root paid)\n"
     "[4,4] $ (avm ((cat currency))) w=0 hd=4 (root $)\n"
     "[5,5] 42 (avm ((cat num))) w=0 hd=5 (root 42)\n"
     "[4,5] $ 42 (avm ((cat money))) w=0 hd=5 (root $ 42)\n"
     "  [4,4] $ (avm ((cat currency))) w=0 hd=4 (root $)\n"
     "  [5,5] 42 (avm ((cat num))) w=0 hd=5 (root 42)\n"
     "[6,6] on (avm ((cat prep))) w=0 hd=6 (root on)\n"
     "[7,7] December (avm ((cat month))) w=0 hd=7 (root December)\n"
     "[8,8] 13 (avm ((cat num))) w=0 hd=8 (root 13)\n"
     "[9,9] , (avm ((cat punc))) w=0 hd=9 (root ,)\n"
     "[10,10] 2026 (avm ((cat num))) w=0 hd=10 (root 2026)\n"
     "[7,10] December 13 , 2026 (avm ((cat month))) w=0 hd=7 (root December)\n"
     "  [7,7] December (avm ((cat month))) w=0 hd=7 (root December)\n"
     "  [8,8] 13 (avm ((cat num))) w=0 hd=8 (root 13)\n"
     "  [10,10] 2026 (avm ((cat num))) w=0 hd=10 (root 2026)\n"
     "[11,11] . (avm ((cat punc))) w=0 hd=11 (root .)\n"},
    {"Smith signed the contract for 1,200 dollars in March .",
     "[2,2] signed (avm ((cat verb))) w=0 hd=2 (root signed)\n"
     "[3,3] the (avm ((cat det))) w=0 hd=3 (root the)\n"
     "[4,4] contract (avm ((cat noun))) w=0 hd=4 (root contract)\n"
     "[5,5] for (avm ((cat prep))) w=0 hd=5 (root for)\n"
     "[7,7] dollars (avm ((cat unit))) w=0 hd=7 (root dollars)\n"
     "[8,8] in (avm ((cat prep))) w=0 hd=8 (root in)\n"
     "[9,9] March (avm ((cat month))) w=0 hd=9 (root March)\n"
     "[10,10] . (avm ((cat punc))) w=0 hd=10 (root .)\n",
     "[1,1] Smith (avm ((cat name))) w=-1 hd=1 (root Smith)\n"
     "[2,2] signed (avm ((cat verb))) w=0 hd=2 (root signed)\n"
     "[3,3] the (avm ((cat det))) w=0 hd=3 (root the)\n"
     "[4,4] contract (avm ((cat noun))) w=0 hd=4 (root contract)\n"
     "[5,5] for (avm ((cat prep))) w=0 hd=5 (root for)\n"
     "[6,6] 1,200 (avm ((cat num))) w=0 hd=6 (root 1,200)\n"
     "[7,7] dollars (avm ((cat unit))) w=0 hd=7 (root dollars)\n"
     "[6,7] 1,200 dollars (avm ((cat money))) w=0 hd=6 (root 1,200 dollars)\n"
     "  [6,6] 1,200 (avm ((cat num))) w=0 hd=6 (root 1,200)\n"
     "  [7,7] dollars (avm ((cat unit))) w=0 hd=7 (root dollars)\n"
     "[8,8] in (avm ((cat prep))) w=0 hd=8 (root in)\n"
     "[9,9] March (avm ((cat month))) w=0 hd=9 (root March)\n"
     "[10,10] . (avm ((cat punc))) w=0 hd=10 (root .)\n"},
    {"Jones met Smith on March 3 .",
     "[2,2] met (avm ((cat verb))) w=0 hd=2 (root met)\n"
     "[4,4] on (avm ((cat prep))) w=0 hd=4 (root on)\n"
     "[5,5] March (avm ((cat month))) w=0 hd=5 (root March)\n"
     "[7,7] . (avm ((cat punc))) w=0 hd=7 (root .)\n",
     "[1,1] Jones (avm ((cat name))) w=0 hd=1 (root Jones)\n"
     "[2,2] met (avm ((cat verb))) w=0 hd=2 (root met)\n"
     "[3,3] Smith (avm ((cat name))) w=-1 hd=3 (root Smith)\n"
     "[4,4] on (avm ((cat prep))) w=0 hd=4 (root on)\n"
     "[5,5] March (avm ((cat month))) w=0 hd=5 (root March)\n"
     "[6,6] 3 (avm ((cat num))) w=0 hd=6 (root 3)\n"
     "[5,6] March 3 (avm ((cat month))) w=0 hd=5 (root March)\n"
     "  [5,5] March (avm ((cat month))) w=0 hd=5 (root March)\n"
     "  [6,6] 3 (avm ((cat num))) w=0 hd=6 (root 3)\n"
     "[7,7] . (avm ((cat punc))) w=0 hd=7 (root .)\n"},
    {"the contract",
     "[1,1] the (avm ((cat det))) w=0 hd=1 (root the)\n"
     "[2,2] contract (avm ((cat noun))) w=0 hd=2 (root contract)\n",
     "[1,1] the (avm ((cat det))) w=0 hd=1 (root the)\n"
     "[2,2] contract (avm ((cat noun))) w=0 hd=2 (root contract)\n"},
};

// The rule file is run once per process. Any error text is kept so that each test, not the
// constructor, reports a bad load.
class EntityRulesTest : public ::testing::Test {
 protected:
  EntityRulesTest() {
    init_rules_runtime();
    // The analyzers and rules the file defines are named objects that outlive each test, so
    // running the file again would define them a second time.
    static bool loaded = false;
    if (!loaded) {
      loaded = true;
      const std::string text =
          testsupport::read_file(testsupport::test_data("lexical") + "/entity_rules.lsp");
      Captured c;
      run(text.c_str());
      load_errors = c.err();
    }
  }


  static inline std::string load_errors;
};

// The sentences of one text, in order: names found in one sentence are
// known in the next.
TEST_F(EntityRulesTest, RulesGiveItemsToNumbersMoneyDatesAndNames) {
  // ENTPLAIN and ENTRULED are analyzers defined by the loaded rule file.
  EXPECT_EQ(load_errors, "");
  for (const SentenceCase& c : kText) {
    SCOPED_TRACE(c.sentence);
    // Captures the streams so rule warnings during analysis show up as a failure.
    Captured quiet;
    EXPECT_EQ(analyse("ENTPLAIN", c.sentence), c.without_rules);
    EXPECT_EQ(analyse("ENTRULED", c.sentence), c.with_rules);
    EXPECT_EQ(quiet.err(), "");
  }
}

// The relations the rules give the parts of a sum of money and of a date
// (the listing does not show them).
TEST_F(EntityRulesTest, PartsOfMoneyAndDatesCarryTheirRelations) {
  Captured quiet;
  // "Anna" is one word, so "$ 42" spans [3,4] and the date spans [6,9].
  analyse("ENTRULED", "Anna paid $ 42 on December 13 , 2026 .");
  auto* a = static_cast<LexAnalyzer*>(get_named_obj("ENTRULED", "LexAnalyzer", 1));
  ASSERT_NE(a, nullptr);
  // Lists each component's relation, with "-" for none, each followed by a blank.
  auto relations = [](const LexItem* item) {
    std::string out;
    for (const LexItem* sub : item->components()) {
      out += std::string(sub->relation() != nullptr ? sub->relation() : "-") + " ";
    }
    return out;
  };
  // Buckets are indexed here by end position. The money item ends at 4, the date at 9, and back()
  // is the combined item added last: "$" is the unit and "42" the amount, while in the date,
  // "December" has no relation, "13" is the day and "2026" the year.
  ASSERT_FALSE(a->bucket(4)->empty());
  EXPECT_EQ(relations(a->bucket(4)->back()), "unit amount ");
  ASSERT_FALSE(a->bucket(9)->empty());
  EXPECT_EQ(relations(a->bucket(9)->back()), "- day year ");
}

}  // namespace
}  // namespace lorvan::lexantest
