// Lexical patterns: what each kind matches at one position and in the
// whole sentence (order of the matches, rightmost occurrence first, no
// overlaps unless asked, anchors, greedy repetition), constraints and
// :nogap, collect-lexitems, and the messages for patterns that cannot be
// made.
#include "lexical/lpattern.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexical/multi_patterns.h"
#include "lexical/repeat_patterns.h"

namespace lorvan::lexantest {
namespace {

class PatternTest : public RulesAnalyzerTest {
 protected:
  PatternTest()
      : RulesAnalyzerTest({"(the (pos det))", "(a (pos det))", "(big (pos adj))", "(dog (pos noun))",
                           "(barked (pos verb))", "(saw (pos verb))", "(New York (pos noun))",
                           "(York (pos noun))"}) {}

  // The spans of every match of `text` in `sentence`, in list order.
  std::string match_all(const char* text, const char* sentence) {
    analyse(sentence);
    std::unique_ptr<LPattern> p = pattern(text);
    if (p == nullptr) return "no pattern";
    MatchList out;
    p->match(a_, out);
    return spans(out);
  }
  // The matches of `text` ending (high) or beginning at `position`.
  MatchList match_at(const char* text, const char* sentence, bool high, int position) {
    analyse(sentence);
    std::unique_ptr<LPattern> p = pattern(text);
    MatchList out;
    if (p == nullptr) return out;
    if (high) {
      p->match_high(a_, position, out);
    } else {
      p->match_low(a_, position, out);
    }
    return out;
  }
};

// ---- Whole sentences ----

struct WholeCase {
  const char* pattern;
  const char* sentence;
  const char* spans;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
  *os << c.pattern << " on \"" << c.sentence << '"';
}

class WholeSentenceTest : public PatternTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeSentenceTest, FindsTheMatchesInOrder) {
  const WholeCase& c = GetParam();
  EXPECT_EQ(match_all(c.pattern, c.sentence), c.spans);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WholeSentenceTest,
    ::testing::Values(
        WholeCase{"(word (str= dog))", "the big dog barked", "[3,3]"},
        // A bare atom is its word, ignoring case.
        WholeCase{"(seq DOG)", "the big dog barked", "[3,3]"},
        // Simple patterns walk from the end: the rightmost match comes first.
        WholeCase{"(word (str= a))", "a a a", "[3,3] [2,2] [1,1]"},
        WholeCase{"(.)", "a a a", "[3,3] [2,2] [1,1]"},
        // Item matches are kept in match order (by low).
        WholeCase{"(lexitem (t))", "I saw New York", "[2,2] [3,4] [4,4]"},
        WholeCase{"(not-in-lexicon)", "I saw New York", "[3,3] [1,1]"},
        WholeCase{"(word-seq new york)", "I saw New York", "[3,4]"},
        WholeCase{"(whole-sentence)", "the big dog barked", "[0,4]"},
        // Sequences report the rightmost occurrence and nothing that
        // overlaps it -- and the walk goes on past position 1, where a
        // search that only jumped to the lowest match would stay forever.
        WholeCase{"(seq a a)", "a a a", "[2,3]"},
        WholeCase{"(seq a a :overlapping)", "a a a", "[1,2] [2,3]"},
        WholeCase{"(seq a a :front-to-back)", "a a a", "[1,2]"},
        WholeCase{"(seq a a :front-to-back :overlapping)", "a a a", "[1,2] [2,3]"},
        // Found from the start, then nothing further on: the walk ends.
        WholeCase{"(seq x a :front-to-back)", "x a b", "[1,2]"},
        WholeCase{"(seq a b)", "x a b", "[2,3]"},
        // Anchors.
        WholeCase{"(seq (^) a)", "a a a", "[0,1]"},
        WholeCase{"(seq (beginning-of-sentence) a :front-to-back)", "a a a", "[1,1]"},
        WholeCase{"(seq a ($))", "a a a", "[3,4]"},
        WholeCase{"(seq a (end-of-sentence) :front-to-back)", "a a a", "[3,4]"},
        WholeCase{"(seq (^) big)", "the big dog", ""},
        WholeCase{"(seq the ($))", "the big dog", ""},
        // One greedy repetition, not its shorter tails.
        WholeCase{"(seq (+ a))", "a a a", "[1,3]"},
        WholeCase{"(seq b (* a) c)", "b c b a a c", "[1,2] [3,6]"},
        WholeCase{"(seq b (? a) c)", "b a c b c", "[1,3] [4,5]"},
        WholeCase{"(seq (no a) b)", "a b c b", "[3,4]"},
        // Alternatives: the first pattern that matches at a place.
        WholeCase{"(! (word (str= b)) a)", "a b a", "[3,3] [2,2] [1,1]"},
        WholeCase{"(or-pat (lexitem (t)) (word (str= I)))", "I saw New York",
                  "[3,4] [4,4] [2,2] [1,1]"},
        WholeCase{"(& (lexitem (t)) (word (str= york)))", "I saw New York", "[4,4]"},
        WholeCase{"(and-pat (lexitem (t)) (word-seq new york))", "I saw New York", "[3,4]"},
        // A constraint keeps only the matches on which it holds.
        WholeCase{"(seq a a :overlapping (constraint (comp (low) (int-eq (ident) (int 2)))))",
                  "a a a", "[2,3]"},
        WholeCase{"(! a (constraint (nil)))", "a a", ""}));

// ---- One position ----

struct PositionCase {
  const char* pattern;
  const char* sentence;
  bool high;  // match_high, else match_low
  int position;
  const char* spans;
};

void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.pattern << (c.high ? " ending" : " beginning") << " at " << c.position << " of \""
      << c.sentence << '"';
}

class PositionTest : public PatternTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTest, FindsTheMatchesAtThePlace) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(spans(match_at(c.pattern, c.sentence, c.high, c.position)), c.spans);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PositionTest,
    ::testing::Values(
        PositionCase{"(+ a)", "b a a", true, 3, "[2,3]"},
        PositionCase{"(+ a)", "b a a", false, 2, "[2,3]"},
        PositionCase{"(+ a)", "b a a", true, 1, ""},
        PositionCase{"(* a)", "b a a", true, 3, "[2,3]"},
        PositionCase{"(* a)", "b a a", true, 1, "[2,1]"},
        PositionCase{"(* a)", "b a a", false, 1, "[1,0]"},
        PositionCase{"(? a)", "b a", true, 2, "[2,2] [3,2]"},
        PositionCase{"(? a)", "b a", false, 1, "[1,0]"},
        PositionCase{"(no a)", "b a", true, 1, "[1,1]"}, PositionCase{"(no a)", "b a", true, 2, ""},
        PositionCase{"(no a)", "b a", false, 3, ""}, PositionCase{"(^)", "b a", true, 0, "[0,0]"},
        PositionCase{"(^)", "b a", true, 1, ""}, PositionCase{"(^)", "b a", false, 1, "[1,0]"},
        PositionCase{"(^)", "b a", false, 2, ""}, PositionCase{"($)", "b a", true, 3, "[3,3]"},
        PositionCase{"($)", "b a", false, 3, "[3,3]"}, PositionCase{"($)", "b a", true, 2, ""},
        PositionCase{"(whole-sentence)", "b a", true, 2, "[0,2]"},
        PositionCase{"(whole-sentence)", "b a", false, 0, "[0,2]"},
        PositionCase{"(whole-sentence)", "b a", false, 1, ""},
        // Only real words are matched: nothing before the first word or
        // after the last.
        PositionCase{"(.)", "b a", true, 1, "[1,1]"}, PositionCase{"(.)", "b a", true, 0, ""},
        PositionCase{"(.)", "b a", false, 3, ""},
        PositionCase{"(not-in-lexicon)", "b a", true, 3, ""},
        PositionCase{"(not-in-lexicon)", "b a", false, 0, ""},
        PositionCase{"(word-seq b a)", "b a", true, 2, "[1,2]"},
        PositionCase{"(word-seq b a)", "b a", false, 1, "[1,2]"},
        PositionCase{"(word-seq b a)", "b a", true, 1, ""},
        PositionCase{"(lexitem (t))", "saw New York", true, 3, "[2,3] [3,3]"},
        PositionCase{"(lexitem (t))", "saw New York", false, 2, "[2,3]"},
        PositionCase{"(seq b (? x) a)", "b a", true, 2, "[1,2]"},
        PositionCase{"(seq b (? x) a)", "b a", false, 1, "[1,2]"},
        PositionCase{"(! (word (str= x)) b a)", "b a", false, 1, "[1,1]"},
        PositionCase{"(& b (.))", "b a", true, 1, "[1,1]"},
        PositionCase{"(& b (.))", "b a", true, 2, ""}));

TEST_F(PatternTest, RepetitionIsOneMatchOfEveryRepeat) {
  MatchList plus = match_at("(+ a)", "a a a", true, 3);
  ASSERT_EQ(plus.size(), 1U);
  EXPECT_EQ(printed(*plus.front()),
            "M[1,3] a a a\n"
            "  M[1,1] a\n"
            "  M[2,2] a\n"
            "  M[3,3] a\n");
  // A * chain grows from the empty match where the repeats stop, so it
  // holds just the repeats too.
  MatchList star = match_at("(* a)", "b a a", true, 3);
  ASSERT_EQ(star.size(), 1U);
  EXPECT_EQ(printed(*star.front()),
            "M[2,3] a a\n"
            "  M[2,2] a\n"
            "  M[3,3] a\n");
}

TEST_F(PatternTest, SequencesKeepTheMatchesOfTheirParts) {
  MatchList seq = match_at("(seq the (? big) (lexitem (t)))", "the dog", true, 2);
  ASSERT_EQ(seq.size(), 1U);
  EXPECT_EQ(printed(*seq.front()),
            "M[1,2] the dog\n"
            "  M[1,1] the\n"
            "  M[2,1] Epsilon\n"
            "  M[2,2] dog\n"
            "      [2,2] dog (pos noun) w=0 hd=2 (root dog)\n");
}

TEST_F(PatternTest, RepetitionFollowsLongSentencesWithoutRecursion) {
  std::string sentence;
  constexpr int kWords = 20000;
  for (int i = 0; i < kWords; ++i) sentence += "a ";
  MatchList plus = match_at("(+ a)", sentence.c_str(), true, kWords);
  ASSERT_EQ(plus.size(), 1U);
  EXPECT_EQ(plus.front()->low(), 1);
  EXPECT_EQ(plus.front()->subs().size(), static_cast<std::size_t>(kWords));
}

TEST_F(PatternTest, ConstraintsApplyToEveryLevelOfARepetition) {
  // The first word fails the constraint one level down, so the chain stops
  // short of it instead of failing as a whole.
  MatchList capped =
      match_at("(+ a (constraint (comp (low) (int-gt (ident) (int 1)))))", "a a a", true, 3);
  EXPECT_EQ(spans(capped), "[2,3]");
}

TEST_F(PatternTest, NoGapWordsFollowTheirNeighbourDirectly) {
  EXPECT_EQ(match_all("(word (str= b) :nogap)", "a :nogap b c"), "[2,2]");
  EXPECT_EQ(match_all("(word (str= b) :nogap)", "a b c"), "");
  EXPECT_EQ(match_all("(word (str= b))", "a b c"), "[2,2]");
}

TEST_F(PatternTest, CollectLexItemsPicksItemsFromTheEndBackwards) {
  analyse("I saw New York");
  MatchList any;
  pattern("(collect-lexitems)")->match(a_, any);
  ASSERT_EQ(any.size(), 1U);
  EXPECT_EQ(spans(any), "[1,4]");
  EXPECT_EQ(spans(any.front()->subs()), "[2,2] [4,4]");

  MatchList longer;
  pattern("(collect-lexitems (comp (lexitem-length) (int-gt (ident) (int 1))))")->match(a_, longer);
  EXPECT_EQ(spans(longer.front()->subs()), "[3,4]");

  // An empty item ending at 3 (it begins at 4) does not keep the walk at 3.
  a_.add(a_.make_lexitem("", nullptr, 4, 3), false);
  MatchList with_empty;
  pattern("(collect-lexitems)")->match(a_, with_empty);
  EXPECT_EQ(spans(with_empty.front()->subs()), "[2,2] [4,4] [4,3]");
  // Positions hold no match of their own.
  MatchList none;
  pattern("(collect-lexitems)")->match_high(a_, 4, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(PatternTest, ListKindsReadTheirOptions) {
  std::unique_ptr<LPattern> p = pattern(
      "(seq a :front-to-back :nogap (word (str= b)) :overlapping :other (CONSTRAINT (t)) c)");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->front_to_back());
  EXPECT_TRUE(p->overlapping());
  EXPECT_TRUE(p->nogap());
  EXPECT_NE(p->constraint(), nullptr);
  EXPECT_EQ(dynamic_cast<SeqPat&>(*p).subs().size(), 3U);
  std::unique_ptr<LPattern> plus = pattern("(+ a :min 2 :max 3)");
  ASSERT_NE(plus, nullptr);
  EXPECT_EQ(dynamic_cast<OnePat&>(*plus).min_count(), 2);
  EXPECT_EQ(dynamic_cast<OnePat&>(*plus).max_count(), 3);
  // A copy is complete on its own.
  std::unique_ptr<LPattern> copy = p->duplicate();
  p.reset();
  analyse("a b c");
  MatchList out;
  copy->match(a_, out);
  EXPECT_EQ(spans(out), "[1,3]");
}

struct BadPattern {
  const char* text;
  const char* message;
};

void PrintTo(const BadPattern& c, std::ostream* os) { *os << c.text; }

class BadPatternTest : public PatternTest, public ::testing::WithParamInterface<BadPattern> {};

TEST_P(BadPatternTest, IsReportedAndNotMade) {
  Captured c;
  EXPECT_EQ(pattern(GetParam().text), nullptr);
  EXPECT_EQ(c.err(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, BadPatternTest,
    ::testing::Values(
        BadPattern{"(foo)", "The pattern foo is not defined\n"},
        BadPattern{"()", "The pattern () is not defined\n"},
        BadPattern{"((word (str= a)) b)", "The pattern ((word (str= a)) b) is not defined\n"},
        BadPattern{"(word)", "The pattern word needs a condition\n"},
        BadPattern{"(lexitem dog)",
                   "LExp::get_exp: dog is not a LExp\nThe pattern lexitem needs a condition\n"},
        BadPattern{"(word (no-such-kind))",
                   "LExp::get_exp:  unknown type: 'no-such-kind'\n"
                   "The pattern word needs a condition\n"},
        BadPattern{"(seq)", "The pattern seq needs sub-patterns\n"},
        BadPattern{"(seq :overlapping)", "The pattern seq needs sub-patterns\n"},
        BadPattern{"(! a (bar) b)", "The pattern bar is not defined\n"},
        BadPattern{"(seq a (+ (seq)))", "The pattern seq needs sub-patterns\n"},
        BadPattern{"(+)", "The pattern + needs a sub-pattern\n"},
        BadPattern{"(* :min 2 :max 3)", "The pattern * needs a sub-pattern\n"},
        BadPattern{"(word-seq)", "The pattern word-seq needs words\n"},
        BadPattern{"(word-seq (a b))", "The pattern word-seq needs words\n"}));

}  // namespace
}  // namespace lorvan::lexantest
