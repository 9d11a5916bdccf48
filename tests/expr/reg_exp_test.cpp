// RegExp: matching from the start of a text, and substitution, including
// the cases a global substitution must survive (empty matches, patterns
// anchored at the start, results far longer than the text).
#include "expr/reg_exp.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lorvan {
namespace {

struct MatchCase {
  const char* pattern;
  bool anchored;
  const char* text;
  int end;  // match(): end of the first match, -1 for none
  bool exact;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << (c.anchored ? "anchored " : "") << c.pattern << " on " << c.text;
}

class RegExpMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegExpMatchTest, GivesTheEndOfTheFirstMatch) {
  const MatchCase& c = GetParam();
  RegExp re(c.pattern, c.anchored, nullptr);
  EXPECT_EQ(re.match(c.text), c.end);
  EXPECT_EQ(re.exact_match(c.text), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RegExpMatchTest,
    ::testing::Values(MatchCase{"[0-9]+", true, "12ab", 2, false},
                      MatchCase{"[0-9]+", true, "ab12", -1, false},
                      MatchCase{"[0-9]+", false, "ab12", 4, true},
                      MatchCase{"^ab", true, "abc", 2, false},  // no second '^'
                      MatchCase{"[a-z]+$", true, "abc", 3, true},
                      MatchCase{"x*", true, "abc", 0, false},  // empty match is not exact
                      MatchCase{"x*", true, "", 0, false},
                      MatchCase{"caf\xe9", true, "caf\xe9s", 4, false}));

TEST(RegExpTest, MissingPatternOrTextNeverMatches) {
  RegExp none(nullptr, true, "x");
  EXPECT_FALSE(none.has_program());
  EXPECT_EQ(none.match("abc"), -1);
  RegExp re("a", false, nullptr);
  EXPECT_EQ(re.match(nullptr), -1);
  EXPECT_FALSE(re.exact_match(nullptr));
}

struct SubCase {
  std::string pattern;
  std::string replacement;
  bool global;
  std::string text;
  std::string expected;
};

void PrintTo(const SubCase& c, std::ostream* os) {
  *os << "s/" << c.pattern << "/" << c.replacement << "/" << (c.global ? "g" : "") << " on "
      << c.text.substr(0, 40);
}

class RegExpSubstituteTest : public ::testing::TestWithParam<SubCase> {};

TEST_P(RegExpSubstituteTest, ReplacesMatches) {
  const SubCase& c = GetParam();
  RegExp re(c.pattern.c_str(), false, c.replacement.c_str());
  std::string out = "kept:";
  ASSERT_TRUE(re.substitute(c.text.c_str(), out, c.global));
  EXPECT_EQ(out, "kept:" + c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Substitutions, RegExpSubstituteTest,
    ::testing::Values(
        SubCase{"a", "b", true, "banana", "bbnbnb"},
        SubCase{"a", "b", false, "banana", "bbnana"},
        SubCase{"z", "b", true, "banana", "banana"},
        SubCase{"an", "[&]", true, "banana", "b[an][an]a"},
        SubCase{"([a-z]+)@([a-z]+)", "\\2 at \\1", false, "me@home", "home at me"},
        SubCase{"a", "\\&\\\\", true, "ab", "&\\b"},
        // Empty matches: the byte after one is kept and the search goes on.
        SubCase{"x*", "-", true, "ab", "-a-b-"},
        SubCase{"x*", "-", true, "", "-"},
        SubCase{"x*", "-", true, "xab", "--a-b-"},
        SubCase{"b*", "<&>", true, "abba", "<>a<bb><>a<>"},
        SubCase{"$", ".", true, "end", "end."},
        // Anchored at the start: one replacement even when global.
        SubCase{"^a", "b", true, "aaa", "baa"},
        SubCase{"^", ">", true, "ab", ">ab"},
        // Bytes of 128 and above are ordinary bytes.
        SubCase{"\xe9", "e", true, "caf\xe9 \xe9t\xe9", "cafe ete"},
        // The result grows far beyond any buffer sized from the text.
        SubCase{"a", "&&&&&&&&&&", true, std::string(300, 'a'), std::string(3000, 'a')}));

TEST(RegExpTest, SubstituteNeedsTextPatternAndReplacement) {
  std::string out;
  EXPECT_FALSE(RegExp("a", false, nullptr).substitute("abc", out, true));
  EXPECT_FALSE(RegExp(nullptr, false, "x").substitute("abc", out, true));
  EXPECT_FALSE(RegExp("a", false, "x").substitute(nullptr, out, true));
  EXPECT_EQ(out, "");
}

TEST(RegExpTest, CopiesMatchAndSubstituteOnTheirOwn) {
  RegExp original("(o+)", false, "<\\1>");
  RegExp copy(original);
  RegExp assigned;
  assigned = original;
  original.reset("z", false);
  std::string a, b;
  ASSERT_TRUE(copy.substitute("foo boo", a, true));
  ASSERT_TRUE(assigned.substitute("moo", b, false));
  EXPECT_EQ(a, "f<oo> b<oo>");
  EXPECT_EQ(b, "m<oo>");
  EXPECT_EQ(original.match("zoo"), 1);
}

TEST(RegExpTest, AnchoredCopyStaysAnchored) {
  RegExp original("[0-9]", true, nullptr);
  RegExp copy(original);
  EXPECT_EQ(copy.match("a1"), -1);
  EXPECT_EQ(copy.match("1a"), 1);
}

}  // namespace
}  // namespace lorvan
