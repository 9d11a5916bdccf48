// Case marks and isolated spans: the marking kinds mark the position after
// their input, the testing kinds test the input position itself, marks
// last until the next sentence, and an isolated span keeps merged items
// from crossing it.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "pitem_exps_fixture.h"

namespace lorvan::parsertest {
namespace {

const char* const kNp = "(load \"np.lsp\")";

class SentenceMarkTest : public ExpTest {
 protected:
  void SetUp() override {
    ExpTest::SetUp();
    // The grammar is loaded again before each test.
    define(kNp);
    // The words take positions 1 to 4 (the, big, dog, barks), so marking at 0 marks "the".
    parser_->prepare_to_parse("the big dog barks", nullptr);
  }
  long mark(const std::string& kind, long position) {
    // The position is passed in as an int value, and the kind's result is read back as an int.
    return value_to_int(eval("(" + kind + " " + name_ + ")", int_to_value(position), "int"));
  }
};

TEST_F(SentenceMarkTest, MarkingKindsMarkThePositionAfterTheirInput) {
  struct Case {
    const char* marker;
    const char* tester;
    const char* other_tester;
  } cases[] = {{"case-mark-position", "is-case-marked", "is-oblique-case-marked"},
               {"oblique-case-mark", "is-oblique-case-marked", "is-case-marked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    // The reset clears the first case's mark at 4; without it, other_tester in the second case
    // would read 1.
    parser_->reset();
    EXPECT_EQ(mark(c.marker, 3), 0);
    // Marking at 3 marks 4 and leaves 3 unmarked.
    EXPECT_EQ(mark(c.tester, 4), 1);
    EXPECT_EQ(mark(c.tester, 3), 0);
    // The two kinds keep separate marks.
    EXPECT_EQ(mark(c.other_tester, 4), 0);
  }
}

TEST_F(SentenceMarkTest, MarksLastUntilTheNextSentence) {
  mark("case-mark-position", 0);
  EXPECT_EQ(mark("is-case-marked", 1), 1);
  // Preparing a new sentence drops the marks of the old one.
  parser_->prepare_to_parse("the dog", nullptr);
  EXPECT_EQ(mark("is-case-marked", 1), 0);
}

TEST_F(SentenceMarkTest, PositionsOutsideAnySentenceAreIgnored) {
  // Negative values, values past the sentence and values past 32 bits all return 0.
  for (long p : {LONG_MIN, -5L, -2L, 32767L, 1L << 40, LONG_MAX}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(mark("case-mark-position", p), 0);
    EXPECT_EQ(mark("oblique-case-mark", p), 0);
    EXPECT_EQ(mark("is-case-marked", p), 0);
  }
  // None of the out-of-range calls left a mark on a real position.
  for (long p = 0; p < 5; ++p) EXPECT_EQ(mark("is-case-marked", p), 0) << p;
}

TEST_F(SentenceMarkTest, UnknownParserIsReportedAndMarksNothing) {
  Captured io;
  EXPECT_EQ(value_to_int(eval("(case-mark-position NoSuchParser)", int_to_value(1), "int")), 0);
  EXPECT_EQ(value_to_int(eval("(is-case-marked NoSuchParser)", int_to_value(2), "int")), 0);
  // Called with no parser name, the kind reports its usage when compiled.
  compile("(is-case-marked)");
  EXPECT_EQ(io.err(),
            "The named object 'NoSuchParser' (type=VanticParser) is not found\n"
            "The named object 'NoSuchParser' (type=VanticParser) is not found\n"
            "(is-case-marked PARSER) needs the name of a parser\n");
  // After the errors, the real parser still answers and has nothing marked.
  EXPECT_EQ(mark("is-case-marked", 2), 0);
}

// "dog barks" (3..4) isolated: "big dog" (2..3) crosses it and is never
// built, nor what would grow from it, while "dog" with "barks" is.
TEST_F(SentenceMarkTest, IsolatedSpanIsNotCrossedByMergedItems) {
  // The isolation is applied through the analyzer hook of the parse; the analyzer argument itself
  // is not used.
  auto isolate = [&](LexAnalyzer&) { eval("(isolate (int 3) (int 4))", nullptr, "Match*"); };
  ASSERT_TRUE(parse("the big dog barks"));
  // Without isolation, "big dog" is built, so its absence below is due to the span.
  EXPECT_NE(item("N", 2, 3), nullptr);
  ASSERT_TRUE(parse("the big dog barks", isolate));
  // The span 2..3 overlaps 3..4 without lying inside it, so it crosses the isolated span.
  EXPECT_TRUE(parser_->intersect(2, 3));
  EXPECT_EQ(item("N", 2, 3), nullptr);
  EXPECT_EQ(item("V", 2, 4), nullptr);
  // Items wholly inside the isolated span are still built.
  EXPECT_NE(item("V", 3, 4), nullptr);
}

TEST_F(SentenceMarkTest, LexicalRuleIsolatesTheSpanItMatches) {
  // The rule isolates from the low to the high position of its "dog barks" match.
  use_rules("(iso (seq dog barks) (isolate (low) (high)))");
  ASSERT_TRUE(parse("the big dog barks"));
  EXPECT_EQ(item("N", 2, 3), nullptr);
  EXPECT_NE(item("V", 3, 4), nullptr);
  // Without "barks" the rule does not match, and nothing of the previous parse's isolation
  // remains.
  ASSERT_TRUE(parse("the big dog"));
  EXPECT_NE(item("N", 2, 3), nullptr);
}

TEST_F(SentenceMarkTest, SpansOutsideTheSentenceAreIgnored) {
  eval("(isolate (int 2) (int 100000))", nullptr, "Match*");
  eval("(isolate (int -1) (int 2))", nullptr, "Match*");
  // Spans that run past either end of the sentence are not recorded, so no range is reported as
  // crossing them.
  EXPECT_FALSE(parser_->intersect(1, 3));
  EXPECT_FALSE(parser_->intersect(0, 3));
}

}  // namespace
}  // namespace lorvan::parsertest
