// LiteralSet: the string-set test of simple patterns must answer exactly as
// the matcher does on the same pattern anchored at the start, and patterns
// it cannot answer for must not be taken as simple.
#include "expr/literal_set.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "expr/reg_exp.h"

namespace lorvan {
namespace {

struct SimpleCase {
  const char* pattern;
  std::vector<const char*> texts;
};

void PrintTo(const SimpleCase& c, std::ostream* os) { *os << c.pattern; }

class LiteralSetAgreesTest : public ::testing::TestWithParam<SimpleCase> {};

TEST_P(LiteralSetAgreesTest, AnswersAsTheMatcher) {
  const SimpleCase& c = GetParam();
  const std::optional<LiteralSet> set = LiteralSet::of(c.pattern);
  ASSERT_TRUE(set.has_value());
  RegExp re(c.pattern, true, nullptr);
  for (const char* text : c.texts) {
    EXPECT_EQ(set->matches(text), re.match(text) >= 0) << "on \"" << text << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, LiteralSetAgreesTest,
    ::testing::Values(
        // Whole-text alternations: no prefix, no extension, case kept.
        SimpleCase{"(VERB|AUX)$", {"VERB", "AUX", "VERBS", "VER", "verb", "Aux", "", "XAUX"}},
        SimpleCase{"^(NOUN|ADJ)$", {"NOUN", "ADJ", "ADJX", "NOUNADJ"}},
        // One alternative a prefix of another.
        SimpleCase{"(a|ab)$", {"a", "ab", "abc", "b", ""}},
        SimpleCase{"(ab|a)", {"a", "ab", "abc", "b", "ba"}},
        // Classes, ranges, and ']' '-' '$' '\' standing for themselves.
        SimpleCase{"[Aa]s$", {"As", "as", "AS", "ass", "s"}},
        SimpleCase{"[a-c]x", {"ax", "bxy", "cx", "dx", "Ax", "x"}},
        SimpleCase{"[0-9$]", {"7", "$5", "x9", ""}},
        SimpleCase{"[-,;:] ", {"- x", ", ", ";", ": y", " -"}},
        SimpleCase{"[]a]$", {"]", "a", "b", "]]"}},
        SimpleCase{"[a-]$", {"a", "-", "b"}},
        SimpleCase{"[\\.]$", {"\\", ".", "x"}},
        // Escaped bytes outside classes.
        SimpleCase{"\\.\\.\\. ", {"... ", "...", "abc ", "....  "}},
        SimpleCase{"[A-Z]\\.$", {"M.", "m.", "MX", "M.."}},
        // A run before and after the group.
        SimpleCase{"x(b|cd)y$", {"xby", "xcdy", "xy", "xbdy", "xcdyz"}},
        // Several patterns' worth of words, with bytes of 128 and above.
        SimpleCase{"(caf\xe9|na\xefve)", {"caf\xe9s", "na\xefve", "cafe"}},
        // Suffixes.
        SimpleCase{".*ing$", {"sing", "ing", "singer", "in", "", "SING"}},
        SimpleCase{".*(ed|ing)$", {"walked", "walking", "ed", "edit", "d"}},
        SimpleCase{"^.*[Ss]$", {"cats", "catS", "s", "cat"}}));

TEST(LiteralSetTest, PatternsTheMatcherMustAnswerAreNotSimple) {
  const char* const patterns[] = {
      "a*$", "ab+", "a?b",           // repetitions
      ".", "a.b", ".*ing",           // any byte; a suffix without '$'
      "[^s]$", "(a|(b|c))$",         // negated class, nested group
      "(a|)$", "()", "", "^", "$",   // empty alternatives and patterns
      "(a|b)(c|d)", "a|b", "a$b",    // two groups, bare '|', '$' inside
      "[a-z][a-z]$",                 // 676 strings
      "[+-a]",                       // a range from a byte that is no letter or digit
  };
  for (const char* pattern : patterns) {
    EXPECT_FALSE(LiteralSet::of(pattern).has_value()) << pattern;
  }
}

}  // namespace
}  // namespace lorvan
