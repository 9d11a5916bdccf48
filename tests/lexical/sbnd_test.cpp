// The sentence-boundary matcher fed token by token: plain, repeated,
// limited and optional elements, brackets with escapes, the constraint,
// the tokens of earlier elements, and starting afresh.
#include "lexical/sbnd.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lex_rules_fixture.h"

namespace lorvan::lexantest {
namespace {

constexpr const char* kStop = "(current-token (str= .))";
constexpr const char* kCapital = "(current-token (reg-match \"[A-Z]\"))";

// The values the matcher written `text` gives for the blank-separated
// tokens, blank-separated.
std::string feed_tokens(const char* text, const char* tokens) {
  std::unique_ptr<LExp> m = compile(text);
  if (m == nullptr) return "no matcher";
  std::istringstream in(tokens);
  std::string out;
  for (std::string token; in >> token;) {
    const long v = value_to_int(m->eval(token.data(), arg_type_id("char*")));
    out += (out.empty() ? "" : " ") + std::to_string(v);
  }
  return out;
}

struct FeedCase {
  std::string matcher;
  const char* tokens;
  const char* values;
};

void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.matcher << " fed " << c.tokens; }

class SBndTest : public ::testing::TestWithParam<FeedCase> {
 protected:
  SBndTest() { init_rules_runtime(); }
};

TEST_P(SBndTest, ReportsCompletedPatterns) {
  EXPECT_EQ(feed_tokens(GetParam().matcher.c_str(), GetParam().tokens), GetParam().values);
}

std::string sbnd(const std::vector<std::string>& items) {
  std::string out = "(sbnd";
  for (const std::string& item : items) out += " " + item;
  return out + ")";
}

INSTANTIATE_TEST_SUITE_P(
    Matchers, SBndTest,
    ::testing::Values(
        // A full stop, the mark, a capital: 1 on the capital after a stop,
        // and afresh after that.
        FeedCase{sbnd({kStop, ".", kCapital}), "He left . She came . . It . X",
                 "-1 -1 -1 1 -1 -1 -1 1 -1 1"},
        FeedCase{sbnd({kStop, ".", kCapital}), "a . b . C", "-1 -1 -1 -1 1"},
        // No mark: 0 when complete.
        FeedCase{sbnd({kStop, kCapital}), ". A", "-1 0"},
        // Repeats.
        FeedCase{sbnd({"+", kStop, ".", kCapital}), ". . . The", "-1 -1 -1 1"},
        FeedCase{sbnd({"(+ (current-token (str= .)))", ".", kCapital}), ". . The", "-1 -1 1"},
        FeedCase{sbnd({"(current-token (str= x))", "*", "(current-token (str= y))",
                       "(current-token (str= z))"}),
                 "x y y z x z", "-1 -1 -1 0 -1 0"},
        // At most one y in a row: the second y spoils the match.
        FeedCase{sbnd({"(current-token (str= x))", "*-1", "(current-token (str= y))",
                       "(current-token (str= z))"}),
                 "x y y z x y z", "-1 -1 -1 -1 -1 -1 0"},
        FeedCase{sbnd({"(current-token (str= x))", "(*-1 (current-token (str= y)))",
                       "(current-token (str= z))"}),
                 "x y y z", "-1 -1 -1 -1"},
        FeedCase{sbnd({"(current-token (str= x))", "?", "(current-token (str= y))",
                       "(current-token (str= z))"}),
                 "x z x y z x y y z", "-1 0 -1 -1 0 -1 -1 -1 -1"},
        // A bracketed stretch, nested, then a capital; a full stop inside
        // the brackets abandons the match.
        FeedCase{sbnd({"(& :left (current-token (str= \"(\")) :right (current-token (str= \")\"))"
                       " :escape (current-token (str= .)))",
                       ".", kCapital}),
                 "( a ( b ) c ) The ( a . ) The", "-1 -1 -1 -1 -1 -1 -1 1 -1 -1 -1 -1 -1"},
        // The constraint keeps commas out of the stream.
        FeedCase{sbnd({":", "(not (str= \",\"))", "(current-token (str= a))",
                       "(current-token (str= b))"}),
                 "a , b", "-1 -1 0"},
        FeedCase{sbnd({"(current-token (str= a))", "(current-token (str= b))"}), "a , b",
                 "-1 -1 -1"},
        // The second token equals the first.
        FeedCase{sbnd({"(t)", "(str-eq (current-token) (token 1))"}), "x y y", "-1 -1 0"}));

TEST(SBndTokens, TokensOfTheCurrentMatchOnly) {
  init_rules_runtime();
  std::unique_ptr<LExp> e = compile(sbnd({"(t)", "(t)", "(t)"}).c_str());
  auto& m = dynamic_cast<SBnd&>(*e);
  const int text = arg_type_id("char*");
  char a[] = "a";
  char b[] = "b";
  m.eval(a, text);
  EXPECT_STREQ(m.matching_token(1), "a");
  EXPECT_EQ(m.matching_token(2), nullptr);  // beyond the last matched
  EXPECT_EQ(m.matching_token(0), nullptr);
  m.eval(b, text);
  EXPECT_STREQ(m.matching_token(2), "b");
  EXPECT_EQ(value_to_int(m.eval(b, text)), 0);
  // Complete: the next match starts with nothing recorded.
  EXPECT_EQ(m.matching_token(1), nullptr);
  m.eval(b, text);
  EXPECT_STREQ(m.matching_token(1), "b");
  EXPECT_STREQ(m.current_token(), "b");
  m.reset();
  EXPECT_EQ(m.current_token(), nullptr);
  EXPECT_EQ(m.matching_token(1), nullptr);
}

TEST(SBndTokens, AtMostThirtyTwoElements) {
  init_rules_runtime();
  std::vector<std::string> items(SBnd::kMaxElements + 2, "(t)");
  items.insert(items.begin() + 1, ".");
  Captured c;
  std::unique_ptr<LExp> e = compile(sbnd(items).c_str());
  auto& m = dynamic_cast<SBnd&>(*e);
  EXPECT_EQ(m.element_count(), SBnd::kMaxElements);
  EXPECT_EQ(m.boundary_offset(), SBnd::kMaxElements - 1);
  EXPECT_EQ(c.err(),
            "(sbnd ...) keeps at most 32 elements; the rest are ignored\n"
            "(sbnd ...) keeps at most 32 elements; the rest are ignored\n");
}

}  // namespace
}  // namespace lorvan::lexantest
