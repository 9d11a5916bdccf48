// Abbreviations defined in the text: which final words an abbreviation
// spells out (doubled letters, prepositions, the three-word and digit
// limits), and the items abbrev-def and abbrev-with-def make of sentences
// such as "World Health Organization ( WHO )", with the ten-word reach.
#include "lexical/abbrev_def.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "match_exps_fixture.h"

namespace lorvan::lexantest {
namespace {

struct ExpandCase {
  const char* words;  // blank-separated
  const char* abbrev;
  int expected;
};

void PrintTo(const ExpandCase& c, std::ostream* os) {
  *os << c.abbrev << " in \"" << c.words << '"';
}

class ExpandAbbrevTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandAbbrevTest, CountsTheFinalWordsTheAbbreviationSpellsOut) {
  std::istringstream in(GetParam().words);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const char*> pointers;
  for (const std::string& w : words) pointers.push_back(w.c_str());
  EXPECT_EQ(expand_abbrev(pointers, GetParam().abbrev), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Abbreviations, ExpandAbbrevTest,
    ::testing::Values(
        ExpandCase{"World Health Organization", "WHO", 3},
        ExpandCase{"by the World Health Organization", "WHO", 3},
        ExpandCase{"world health organization", "WHO", 3},
        ExpandCase{"International Business Machines", "IBM", 3},
        // Letters inside the words.
        ExpandCase{"Federal Express", "FedEx", 2},
        ExpandCase{"Bank of America", "BoA", 3},
        // A doubled letter is taken at its second occurrence: "Wide" gives
        // the second W, "World" the first.
        ExpandCase{"the World Wide Fund", "WWF", 3},
        // The first letter is never given by a preposition: "on" is passed
        // over and "Office" gives the O.
        ExpandCase{"Office on Trade", "OT", 3},
        ExpandCase{"on Trade", "OT", 0},
        // Up to three words in a row without a letter...
        ExpandCase{"World the big Organization", "WO", 4},
        ExpandCase{"World and the big Organization", "WO", 0},
        // ...and none of them may begin with a digit.
        ExpandCase{"World 2 Organization", "WO", 0},
        ExpandCase{"Health Organization", "WHO", 0},
        ExpandCase{"", "WHO", 0}));

class AbbrevDefTest : public MatchExpTest {
 protected:
  // The item `exp` gives on the match low..high of `sentence`, printed
  // with its sub-items and their relations.
  std::string made(const char* sentence, int low, int high, const char* exp) {
    a_.set_lexicon(nullptr);
    a_.clear();
    // Word by word: brackets are words here.
    std::istringstream in(sentence);
    for (std::string w; in >> w;) {
      a_.add_space(" ");
      a_.add_word(w);
    }
    a_.lexical_search();
    MatchPtr m = Match::make(&a_, low, high);
    std::unique_ptr<LExp> e = compile(exp);
    auto* item = static_cast<LexItem*>(e->eval(m.get(), type_of("Match*")));
    return tree(item, 0);
  }
  static std::string tree(const LexItem* item, int depth) {
    if (item == nullptr) return "nil";
    std::string out = std::string(static_cast<std::size_t>(depth) * 2, ' ') + item_text(item) +
                      " hd=" + std::to_string(item->head()) +
                      (item->relation() != nullptr ? std::string(" /") + item->relation() : "") +
                      (item->meaning() != nullptr ? " " + meaning_text(item->meaning()) : "") +
                      (item->in_lattice() ? " entered" : "") + "\n";
    for (const LexItem* sub : item->components()) out += tree(sub, depth + 1);
    return out;
  }
};

TEST_F(AbbrevDefTest, AbbreviationAfterItsDefinition) {
  EXPECT_EQ(made("by the World Health Organization ( WHO ) today", 6, 8,
                 "(abbrev-def (avm pos org))"),
            "[3,8] World Health Organization hd=5 org\n"
            "  [3,5] World Health Organization hd=5 org\n"
            "    [7,7] WHO hd=7 /abbrev org\n"
            "      [6,6] ( hd=6 /punc\n"
            "      [8,8] ) hd=8 /punc\n");
  // The smaller items of the stretch are gone.
  EXPECT_EQ(ends(5), "");
  EXPECT_EQ(ends(8), "");
  EXPECT_EQ(ends(9), "[9,9] today");
  EXPECT_EQ(ends(2), "[2,2] the");
}

struct ReachCase {
  const char* sentence;
  int low;
  int high;
  const char* whole;  // the root and span of the whole, or "nil"
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << '"' << c.sentence << '"'; }

class AbbrevReachTest : public AbbrevDefTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(AbbrevReachTest, LooksAtMostTenWordsBack) {
  std::string out = made(GetParam().sentence, GetParam().low, GetParam().high,
                         "(abbrev-def (avm pos org))");
  EXPECT_EQ(out.substr(0, out.find(" hd=")), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, AbbrevReachTest,
    ::testing::Values(
        ReachCase{"Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliet ( ABCDEFGHIJ )",
                  11, 13, "[1,13] Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliet"},
        ReachCase{"Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliet Kilo "
                  "( ABCDEFGHIJK )",
                  12, 14, "nil"},
        ReachCase{"the World and the big Organization ( WO )", 7, 9, "nil"},
        ReachCase{"the World 2 Organization ( WO )", 5, 7, "nil"},
        ReachCase{"the World the big Organization ( WO )", 6, 8,
                  "[2,8] World the big Organization"},
        ReachCase{"World Health Organization ( )", 4, 5, "nil"},
        ReachCase{"( WHO )", 1, 3, "nil"}));

TEST_F(AbbrevDefTest, AbbreviationBeforeItsDefinition) {
  EXPECT_EQ(made("the WHO ( World Health Organization ) said", 2, 7,
                 "(abbrev-with-def (avm pos org))"),
            "[2,7] WHO hd=2 org\n"
            "  [2,2] WHO hd=2 org\n"
            "    [4,6] World Health Organization hd=4 /spellout org\n");
  EXPECT_EQ(ends(7), "");
  EXPECT_EQ(ends(8), "[8,8] said");
  // Every word inside the brackets must take part.
  EXPECT_EQ(made("the WHO ( big World Health Organization ) said", 2, 8,
                 "(abbrev-with-def (avm pos org))"),
            "nil");
  EXPECT_EQ(made("the WHO ( ) said", 2, 4, "(abbrev-with-def (avm pos org))"), "nil");
}

}  // namespace
}  // namespace lorvan::lexantest
