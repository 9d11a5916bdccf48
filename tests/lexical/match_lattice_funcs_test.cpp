// Rule-action kinds that search the lattice, delete items, test a match's
// context and set the analyzer's flags; the analyzer kinds; context
// features counted in a triple database; and the kinds that are reported
// and do nothing when the argument they act on is missing.
#include "lexical/match_lattice_funcs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "match_exps_fixture.h"
#include "stats/triple_db.h"

namespace lorvan::lexantest {
namespace {

// ---- Searching ----

struct SearchCase {
  const char* item;  // "low high" of the one item put into the lattice
  const char* exp;
  bool found;
};

// Gives gtest a readable name for each case, the item's span in brackets followed by the
// expression, in place of the raw bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << "[" << c.item << "] " << c.exp; }

class SearchTest : public MatchExpTest, public ::testing::WithParamInterface<SearchCase> {};

// Twelve words without a lexicon, so that only the one item is there.
TEST_P(SearchTest, FindsTheItemOnlyWhereItReaches) {
  a_.set_lexicon(nullptr);
  a_.clear();
  feed(a_, "w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12");
  int low = 0;
  int high = 0;
  // Reads the two numbers of the case's item string into the span of the one item put into the
  // lattice.
  std::sscanf(GetParam().item, "%d %d", &low, &high);
  // The item has root X, and its pointer is what a successful search must return; the check
  // compares pointers, so finding any other item would fail.
  LexItem* item = put(low, high, "X");
  // The match spans 4..6, so in every case (low) evaluates to 4 and (high) to 6.
  MatchPtr m = Match::make(&a_, 4, 6);
  std::unique_ptr<LExp> e = compile(GetParam().exp);
  EXPECT_EQ(e->eval(m.get(), type_of("Match*")), GetParam().found ? item : nullptr);
}

// Traced against the match 4..6: a covering item starts at or before LOW and ends between HIGH and
// HIGH+6, so 1..12 passes (12 = 6+6), while 5..9 starts too late and 4..5 ends too early; with LOW
// 3 and HIGH 4, 2..10 passes (10 = 4+6) and 2..11 fails. An overlapping item crosses exactly one
// edge: 2..5 and 3..4 cross 4, and 5..8 and 6..7 cross 6, while 4..6, 5..5 and 3..7 lie inside or
// around the span, and 1..3 and 7..9 miss it.
INSTANTIATE_TEST_SUITE_P(
    Reach, SearchTest,
    ::testing::Values(
        // exist-lexitem: exactly the span, or any low for a negative LOW.
        SearchCase{"4 6", "(exist-lexitem (low) (high))", true},
        SearchCase{"3 6", "(exist-lexitem (low) (high))", false},
        SearchCase{"3 6", "(exist-lexitem (int -1) (high))", true},
        SearchCase{"4 6", "(exist-lexitem (high) (low))", false},
        SearchCase{"4 6", "(exist-lexitem (low) (high) (pred (root (str= Y))))", false},
        // exist-covering-lexitem: covers LOW..HIGH, ends at most six after.
        SearchCase{"4 6", "(exist-covering-lexitem (low) (high))", true},
        SearchCase{"1 12", "(exist-covering-lexitem (low) (high))", true},
        SearchCase{"2 11", "(exist-covering-lexitem (int 3) (int 4))", false},
        SearchCase{"2 10", "(exist-covering-lexitem (int 3) (int 4))", true},
        SearchCase{"5 9", "(exist-covering-lexitem (low) (high))", false},
        SearchCase{"4 5", "(exist-covering-lexitem (low) (high))", false},
        SearchCase{"3 7", "(exist-covering-lexitem (low) (high) (pred (root (str= X))))", true},
        // exist-overlapping-lexitem: crosses one edge of 4..6.
        SearchCase{"2 5", "(exist-overlapping-lexitem (low) (high))", true},
        SearchCase{"5 8", "(exist-overlapping-lexitem (low) (high))", true},
        SearchCase{"3 4", "(exist-overlapping-lexitem (low) (high))", true},
        SearchCase{"6 7", "(exist-overlapping-lexitem (low) (high))", true},
        SearchCase{"4 6", "(exist-overlapping-lexitem (low) (high))", false},
        SearchCase{"5 5", "(exist-overlapping-lexitem (low) (high))", false},
        SearchCase{"3 7", "(exist-overlapping-lexitem (low) (high))", false},
        SearchCase{"1 3", "(exist-overlapping-lexitem (low) (high))", false},
        SearchCase{"7 9", "(exist-overlapping-lexitem (low) (high))", false},
        SearchCase{"5 8", "(exist-overlapping-lexitem (high) (low))", false}));

// Words are numbered from 1, so saw is word 4: the range 2..5 reaches it but 2..4 does not, which
// leaves the TO position out. With no predicate the first word of the range, man at 3, is
// returned, and a TO of 99, far past the six words, is accepted and gives nil for an absent word.
TEST_F(MatchExpTest, ExistWordInSentenceLooksAtFromUpToTo) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 1, 1);
  EXPECT_EQ(eval("(exist-word-in-sentence (int 2) (int 5) (pred (str= saw)))", *m), "saw");
  EXPECT_EQ(eval("(exist-word-in-sentence (int 2) (int 4) (pred (str= saw)))", *m), "nil");
  EXPECT_EQ(eval("(exist-word-in-sentence (int 3) (int 7))", *m), "man");
  EXPECT_EQ(eval("(exist-word-in-sentence (int 5) (int 99) (pred (str= zebra)))", *m), "nil");
}

// ---- Deleting ----

struct DeleteCase {
  const char* exp;
  const char* lattice;  // the lattice afterwards, "low,high root" per item
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.exp; }

class DeleteTest : public MatchExpTest, public ::testing::WithParamInterface<DeleteCase> {
 protected:
  // Walks the whole lattice in the iterator's order and joins the item_text of each item with
  // single spaces, so an empty lattice gives the empty string; the expected strings below follow
  // the same order.
  std::string brief_lattice() {
    std::string out;
    for (LexAnalyzerIterator it(&a_); !it.finished(); it.next()) {
      out += (out.empty() ? "" : " ") + item_text(it.current());
    }
    return out;
  }
};

// "the old man saw a dog" with items old-man (2..3) and saw-a (4..5); the
// match is "man" (3..3, its item).
TEST_P(DeleteTest, DeletesTheChosenItems) {
  // Before any deletion the lattice holds the six words, with two items for saw at 4..4, plus
  // old-man and saw-a; each expected string lists what survives.
  analyse("the old man saw a dog");
  put(2, 3, "old-man");
  put(4, 5, "saw-a");
  // The match is 3..3 and carries man's item, so (litem) is man; the match has no sub-matches, and
  // ($ 1 (litem)) below deletes nothing.
  MatchPtr m = Match::make(&a_, 3, 3, a_.bucket(3)->front());
  eval(GetParam().exp, *m);
  EXPECT_EQ(brief_lattice(), GetParam().lattice);
}

// Traces: delete-smaller 2 3 drops old and man but keeps old-man, which spans all of 2..3;
// delete-except 2 4 drops every item lying within 2..4, old-man included, and keeps a and saw-a,
// which reach 5; del-following deletes only the items starting at 4, right after the match, that
// pass its predicate, so the always-true (int 1) removes both saws and saw-a, and no predicate
// removes nothing; rm-non-max keeps only the, old-man, saw-a and dog.
INSTANTIATE_TEST_SUITE_P(
    Deletions, DeleteTest,
    ::testing::Values(
        DeleteCase{"(delete (litem))",
                   "[1,1] the [2,2] old [2,3] old-man [4,4] saw [4,4] saw [5,5] a [4,5] saw-a "
                   "[6,6] dog"},
        DeleteCase{"(delete ($ 1 (litem)))",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [4,4] saw [4,4] saw [5,5] a "
                   "[4,5] saw-a [6,6] dog"},
        DeleteCase{"(delete-smaller (int 2) (int 3))",
                   "[1,1] the [2,3] old-man [4,4] saw [4,4] saw [5,5] a [4,5] saw-a [6,6] dog"},
        DeleteCase{"(delete-if (int 2) (int 5) (pred (root (reg-match \".*-\"))))",
                   "[1,1] the [2,2] old [3,3] man [4,4] saw [4,4] saw [5,5] a [6,6] dog"},
        // Items that start before LOW are not collected.
        DeleteCase{"(delete-if (int 3) (int 99) (pred (root (reg-match \".*-\"))))",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [4,4] saw [4,4] saw [5,5] a "
                   "[6,6] dog"},
        DeleteCase{"(delete-except (int 2) (int 4) (retrieve-lexitem (int 2) (int 3) (avm pos x)))",
                   "[1,1] the [5,5] a [4,5] saw-a [6,6] dog"},
        DeleteCase{"(delete-except (int 4) (int 5) (litem))",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [6,6] dog"},
        DeleteCase{"(del-following (pred (root (str= saw-a))))",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [4,4] saw [4,4] saw [5,5] a "
                   "[6,6] dog"},
        DeleteCase{"(del-following (pred (int 1)))",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [5,5] a [6,6] dog"},
        DeleteCase{"(del-following)",
                   "[1,1] the [2,2] old [3,3] man [2,3] old-man [4,4] saw [4,4] saw [5,5] a "
                   "[4,5] saw-a [6,6] dog"},
        DeleteCase{"(rm-non-max)", "[1,1] the [2,3] old-man [4,5] saw-a [6,6] dog"}));

// The last word man. is split in place: word 3 becomes man and the mark becomes word 4, while the
// expression itself returns nil.
TEST_F(MatchExpTest, RemovePunctuationMarksSplitsTheLastWord) {
  a_.clear();
  feed(a_, "the old man.");
  MatchPtr m = Match::make(&a_, 1, 3);
  EXPECT_EQ(eval("(remove-punctuation-marks (int 3))", *m), "nil");
  ASSERT_EQ(a_.sentleng(), 5);
  EXPECT_STREQ(a_.word(3), "man");
  EXPECT_STREQ(a_.word(4), ".");
}

TEST_F(MatchExpTest, DeleteExceptKeepsEverythingWhenTheItemIsDeleted) {
  analyse("the old man");
  LexItem* old = a_.bucket(2)->front();
  // The item is deleted before the match is made, so delete-except has no live item to keep; it
  // then returns value and deletes nothing in 1..3, as the snapshot taken next shows.
  a_.del(old);
  const std::string before = lattice(a_);
  MatchPtr m = Match::make(&a_, 2, 2, old);
  EXPECT_EQ(eval("(delete-except (int 1) (int 3) (litem))", *m), "value");
  EXPECT_EQ(lattice(a_), before);
}

// The match is 3..3 with no item. Without a predicate keep-tags keeps every item ending at 3; with
// one it deletes the items of exactly 3..3 that fail it, here saw-x, while man-saw survives
// because it spans 2..3 rather than the match span.
TEST_F(MatchExpTest, KeepTagsDeletesTheOtherItemsOfTheMatchSpan) {
  analyse("the man saw a dog");
  put(3, 3, "saw-x");
  put(2, 3, "man-saw");
  MatchPtr m = Match::make(&a_, 3, 3);
  EXPECT_EQ(eval("(keep-tags)", *m), "nil");
  EXPECT_EQ(ends(3), "[3,3] saw-x [3,3] saw [3,3] saw [2,3] man-saw");
  EXPECT_EQ(eval("(keep-tags (pred (root (str= saw))))", *m), "nil");
  EXPECT_EQ(ends(3), "[3,3] saw [3,3] saw [2,3] man-saw");
}

TEST_F(MatchExpTest, RmNonMaxPassesBelowAPositionWhoseOnlyItemIsEmpty) {
  a_.set_lexicon(nullptr);
  a_.clear();
  feed(a_, "w1 w2 w3 w4");
  LexItem* one = put(1, 1, "one");
  put(2, 2, "two");
  LexItem* wide = put(1, 2, "wide");
  // gap, put at 4..3, is an empty item with its low above its high; it sits in the end list of
  // position 3.
  LexItem* gap = put(4, 3, "gap");
  MatchPtr m = Match::make(&a_, 1, 4);
  // rm-non-max still goes on below position 3: one and two, which wide covers, leave the end lists
  // of 1 and 2, while gap and wide stay in the lattice.
  EXPECT_EQ(eval("(rm-non-max)", *m), "nil");
  EXPECT_EQ(ends(3), "[4,3] gap");
  EXPECT_EQ(ends(2), "[1,2] wide");
  EXPECT_EQ(ends(1), "");
  // Only end lists change.
  EXPECT_EQ(starts(1), "[1,2] wide [1,1] one");
  EXPECT_FALSE(one->deleted());
  EXPECT_TRUE(wide->in_lattice());
  EXPECT_TRUE(gap->in_lattice());
}

// ---- Context ----

struct ContextCase {
  const char* exp;
  int low;
  int high;
  const char* value;
};

void PrintTo(const ContextCase& c, std::ostream* os) {
  *os << c.exp << " on " << c.low << ".." << c.high;
}

class ContextTest : public MatchExpTest, public ::testing::WithParamInterface<ContextCase> {};

// Words: the 1, old 2, man 3, saw 4, a 5, dog 6. The followed-by cases look at position high+1 and
// preceded-by-word at low-1: for 2..3 these are saw and the, for 2..4 it is a, and for 3..3 it is
// old. A match ending at 6 or starting at 1 has no neighbour there, so even the always-true (int
// 1) gives nil, as does leaving the predicate out.
TEST_P(ContextTest, LooksAtTheWordsAndItemsAroundTheMatch) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, GetParam().low, GetParam().high);
  EXPECT_EQ(eval(GetParam().exp, *m), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Context, ContextTest,
    ::testing::Values(ContextCase{"(followed-by (pred (root (str= saw))))", 2, 3, "value"},
                      ContextCase{"(followed-by (pred (root (str= saw))))", 2, 4, "nil"},
                      ContextCase{"(followed-by)", 2, 3, "nil"},
                      ContextCase{"(followed-by-word (pred (str= saw)))", 2, 3, "1"},
                      ContextCase{"(followed-by-word (pred (str= dog)))", 2, 3, "nil"},
                      ContextCase{"(followed-by-word (pred (int 1)))", 5, 6, "nil"},
                      ContextCase{"(followed-by-word)", 2, 3, "nil"},
                      ContextCase{"(preceded-by-word (pred (str= the)))", 2, 3, "1"},
                      ContextCase{"(preceded-by-word (pred (str= the)))", 3, 3, "nil"},
                      ContextCase{"(preceded-by-word (pred (int 1)))", 1, 3, "nil"},
                      ContextCase{"(preceded-by-word)", 2, 3, "nil"}));

TEST_F(MatchExpTest, ConsistentComponentsComparesEveryPairOfMeanings) {
  analyse("the man saw a dog");
  LexItem* noun = a_.bucket(3)->back();
  LexItem* verb = a_.bucket(3)->front();
  ASSERT_NE(meaning_text(noun->meaning()), meaning_text(verb->meaning()));
  MatchPtr m = Match::make(&a_, 2, 3, a_.bucket(2)->front());
  // This sub-match has no item and so no meaning to compare; the first evaluation shows it does
  // not make the match inconsistent.
  m->subs().push_back(Match::make(&a_, 3, 3));  // no item, no meaning
  Match* whole = m.get();
  std::unique_ptr<LExp> consistent = compile("(consistent-components)");
  EXPECT_EQ(consistent->eval(whole, type_of("Match*")), whole);
  MatchPtr inner = Match::make(&a_, 3, 3);
  inner->subs().push_back(Match::make(&a_, 3, 3, noun));
  m->subs().push_back(std::move(inner));
  EXPECT_EQ(consistent->eval(whole, type_of("Match*")), whole);  // noun and noun
  m->subs().push_back(Match::make(&a_, 3, 3, verb));
  // Adding the verb item, whose meaning differs from the noun's as asserted above, puts two
  // disagreeing meanings among the components, and the result becomes null.
  EXPECT_EQ(consistent->eval(whole, type_of("Match*")), nullptr);
}

// ---- Flags and the analyzer ----

TEST_F(MatchExpTest, FlagsMarkTheItemsPositions) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 2, 3);
  LexItem* np = put(2, 3, "old-man");
  m->subs().push_back(Match::make(&a_, 2, 3, np));
  // flag-adv returns the analyzer whose flags it set.
  std::unique_ptr<LExp> adv = compile("(flag-adv ($ 1 (litem)))");
  EXPECT_EQ(adv->eval(m.get(), type_of("Match*")), &a_);
  compile("(flag-first-conjunction ($ 1 (litem)))")->eval(m.get(), type_of("Match*"));
  compile("(flag-last-conjunction ($ 1 (litem)))")->eval(m.get(), type_of("Match*"));
  // skip marks only position 5, which is the s in the expected string.
  compile("(skip (int 5))")->eval(m.get(), type_of("Match*"));
  // The match itself has no item, so flag-adv on (litem) gives nil.
  EXPECT_EQ(eval("(flag-adv (litem))", *m), "nil");
  std::string flags;
  // Builds one group per position 1..6, with a for adverb, f and l for first and last conjunction,
  // and s for skipable, each ended by a dot; positions 2 and 3, the span of old-man, get afl.
  for (int p = 1; p <= 6; ++p) {
    flags += std::string(a_.is_adverb(p) ? "a" : "") + (a_.first_conjunction(p) ? "f" : "") +
             (a_.last_conjunction(p) ? "l" : "") + (a_.is_skipable(p) ? "s" : "") + ".";
  }
  EXPECT_EQ(flags, ".afl.afl..s..");
}

TEST_F(MatchExpTest, MixedCaseFlagAndUnigramSegmentation) {
  analyse("the old man");
  const int analyzer = type_of("LexAnalyzer*");
  // Without an argument set-mixed-case reads the flag. The same compiled expression is evaluated
  // again below and each time gives the value current then, 1 at the start.
  std::unique_ptr<LExp> read = compile("(set-mixed-case)");
  EXPECT_EQ(value_to_int(read->eval(&a_, analyzer)), 1);
  EXPECT_EQ(compile("(is-mixed-case)")->eval(&a_, analyzer), &a_);
  // With an argument it sets the flag and returns the analyzer: 0 clears it, after which
  // is-mixed-case gives null, and yes sets it back to 1.
  EXPECT_EQ(compile("(set-mixed-case 0)")->eval(&a_, analyzer), &a_);
  EXPECT_EQ(value_to_int(read->eval(&a_, analyzer)), 0);
  EXPECT_EQ(compile("(is-mixed-case)")->eval(&a_, analyzer), nullptr);
  compile("(set-mixed-case yes)")->eval(&a_, analyzer);
  EXPECT_EQ(value_to_int(read->eval(&a_, analyzer)), 1);
  // segment-with-unigram returns null, and the only item ending at 3 is still man.
  EXPECT_EQ(compile("(segment-with-unigram)")->eval(&a_, analyzer), nullptr);
  EXPECT_EQ(ends(3), "[3,3] man");
  // A match is not an analyzer.
  MatchPtr m = Match::make(&a_, 1, 1);
  // Collects the error text written from here on, which must hold the wrong-type report when a
  // match is passed where an analyzer is expected.
  Captured c;
  EXPECT_EQ(compile("(is-mixed-case)")->eval(m.get(), type_of("Match*")), nullptr);
  EXPECT_NE(c.err().find("is-mixed-case received a wrong type of argument"), std::string::npos);
}

// ---- Context features ----

TEST_F(MatchExpTest, ExtractProxyFtsCountsTheWordsAroundTheItem) {
  // Captures the text printed while the database is created, so it stays out of the test's output.
  Captured quiet;
  run("(make-tripledb MXPROXY2 101)");
  TripleDb* db = find_triple_db("MXPROXY2");
  ASSERT_NE(db, nullptr);
  analyse("the old man saw a dog");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  // Leftwards "old" is no stop word: the walk ends there, with the feature
  // "old".  Rightwards "saw" is one: the walk goes on to "a".
  eval("(extract-proxy-fts :db MXPROXY2 :stop-word (in (saw)) :left1 L :right1 R "
       ":is-feature (not (str= the)))",
       *m);
  // The item's word man is counted as one instance in the database.
  EXPECT_EQ(db->getInstCount("man"), 1);
  const int left = db->id("L", false);
  const int right = db->id("R", false);
  // L and R are the labels given by :left1 and :right1; after the extraction both must have ids
  // above 0.
  ASSERT_GT(left, 0);
  ASSERT_GT(right, 0);
  EXPECT_FLOAT_EQ(db->getFreq("man", left, "old"), 1.0F);
  EXPECT_FLOAT_EQ(db->getFreq("man", left, "the"), 0.0F);
  // "saw" has two items (noun and verb), "a" one: three features.
  EXPECT_FLOAT_EQ(db->getFreq("man", right, "saw"), 2.0F / 3.0F);
  EXPECT_FLOAT_EQ(db->getFreq("man", right, "a"), 1.0F / 3.0F);
  // dog lies beyond a, where the rightward walk stopped, so it gets no share.
  EXPECT_FLOAT_EQ(db->getFreq("man", right, "dog"), 0.0F);
}

// ---- Missing arguments ----

struct MissingCase {
  const char* exp;
  const char* err;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.exp; }

class MissingArgTest : public MatchExpTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingArgTest, IsReportedWhenCompiledAndDoesNothing) {
  // MXPROXY is created only when no earlier case has made it, so make-tripledb does not run again
  // for a name that is already there.
  if (get_named_obj("MXPROXY", "TripleDb", 0) == nullptr) {
    Captured quiet;
    run("(make-tripledb MXPROXY 101)");
  }
  analyse("the old man");
  const std::string before = lattice(a_);
  MatchPtr m = Match::make(&a_, 1, 3, a_.bucket(3)->front());
  // Only the errors from compiling are captured here; the expected text is compared whole, so an
  // empty string means nothing was reported.
  Captured c;
  std::unique_ptr<LExp> e = compile(GetParam().exp);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(c.err(), GetParam().err);
  // Evaluating the incomplete expression gives null and must leave the lattice exactly as it was
  // before.
  EXPECT_EQ(e->eval(m.get(), type_of("Match*")), nullptr);
  EXPECT_EQ(lattice(a_), before);
}

// The first extract-proxy-fts case reports two things in order: first that the database MXNONE is
// unknown when it is looked up, then that :stop-word is absent.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingArgTest,
    ::testing::Values(
        MissingCase{"(delete-if (int 1) (int 3))",
                    "(delete-if LOW HIGH COND) is missing an argument\n"},
        MissingCase{"(add-components (litem) (int 1) (int 3))",
                    "(add-components ITEM LOW HIGH COND) is missing an argument\n"},
        MissingCase{"(extract-proxy-fts :db MXNONE :left1 L)",
                    "The named object 'MXNONE' (type=TripleDb) is not found\n"
                    "extract-proxy-fts is missing the argument :stop-word\n"},
        MissingCase{"(extract-proxy-fts :stop-word (pred (int 1)) :left1 L)",
                    "extract-proxy-fts is missing the argument :db\n"},
        // With both, nothing to report.
        MissingCase{"(extract-proxy-fts :db MXPROXY :stop-word (int 1))", ""}));

}  // namespace
}  // namespace lorvan::lexantest
