// Rule-action kinds that change items and enter new ones: set-high and
// set-low and their place in the lattice, the simple setters, roots set on
// the head's sub-item, sub-items added one by one, gathered from the
// lattice or taken from the match, look-up of stretches, names found again,
// and empty categories.
#include "lexical/match_item_funcs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "lexical/antecedent_list.h"
#include "lexicon/avmeaning.h"
#include "match_exps_fixture.h"

namespace lorvan::lexantest {
namespace {

class ItemFuncTest : public MatchExpTest {
 protected:
  // Returns the raw item pointer so that tests can compare identity; a text that does not compile
  // gives nullptr.
  LexItem* eval_item(const char* text, Match& m) {
    std::unique_ptr<LExp> e = compile(text);
    return e != nullptr ? static_cast<LexItem*>(e->eval(&m, type_of("Match*"))) : nullptr;
  }
};

// ---- set-high and set-low ----

TEST_F(ItemFuncTest, SetHighRefilesTheItemOrFindsTheEqualOne) {
  analyse("the old man saw");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 2, 3);
  LexItem* np = eval_item("(assert (make-lexitem (int 2) (int 3) (avm pos np)))", *m);
  ASSERT_NE(np, nullptr);
  {
    Captured c;
    // The match has no sub-matches yet, so "$ 1" is null; set-high reports it and gives nil.
    EXPECT_EQ(item_text(eval_item("(set-high ($ 1 (litem)) (int 4))", *m)), "nil");
  }
  m->subs().push_back(Match::make(&a_, 2, 3, np));
  // The same object comes back, now ending at 4.
  EXPECT_EQ(eval_item("(set-high ($ 1 (litem)) (int 4))", *m), np);
  // set-high takes the item out of end list 3 and files it again at the end of end list 4.
  EXPECT_EQ(ends(3), "[3,3] man");
  // "saw" shows twice because the lexicon gives it a noun entry and a verb entry.
  EXPECT_EQ(ends(4), "[4,4] saw [4,4] saw [2,4] old man");
  // Its start list is refiled as well: the item now comes before "old" in start list 2.
  EXPECT_EQ(starts(2), "[2,4] old man [2,2] old");
  // An item made for 3..4 that is set to end at 3 equals "man": the value
  // is "man", and the new item stays out of the lattice.
  MatchPtr at3 = Match::make(&a_, 3, 3);
  LexItem* other = eval_item("(make-lexitem (int 3) (int 4) (avm pos noun) :root man)", *at3);
  ASSERT_NE(other, nullptr);
  at3->subs().push_back(Match::make(&a_, 3, 4, other));
  // The widened-then-narrowed item equals "man" at 3..3, so set-high returns the filed "man"
  // instead of filing a second copy.
  EXPECT_EQ(eval_item("(set-high ($ 1 (litem)) (int 3))", *at3), man);
  EXPECT_FALSE(other->in_lattice());
  EXPECT_EQ(ends(3), "[3,3] man");
}

TEST_F(ItemFuncTest, SetLowLeavesTheItemWhereItIsFiled) {
  analyse("the old man saw");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  // The same item comes back, with only its low changed.
  EXPECT_EQ(eval_item("(set-low (litem) (int 2))", *m), man);
  EXPECT_EQ(man->low(), 2);
  // Unlike set-high, set-low leaves the item filed under its old start 3; start list 2 does not
  // gain it.
  EXPECT_EQ(starts(3), "[2,3] man");
  EXPECT_EQ(starts(2), "[2,2] old");
  EXPECT_EQ(ends(3), "[2,3] man");
}

struct NullItemCase {
  const char* exp;
  // The expected captured error text; only set-high and set-low report a null item, and the other
  // actions are quiet.
  const char* err;
};

void PrintTo(const NullItemCase& c, std::ostream* os) { *os << c.exp; }

class NullItemTest : public ItemFuncTest, public ::testing::WithParamInterface<NullItemCase> {};

TEST_P(NullItemTest, ANullItemGivesNullAndChangesNothing) {
  analyse("the old man");
  // The whole lattice as text, so the check after the call shows that nothing in it was changed.
  const std::string before = lattice(a_);
  // A words-only match, so (litem) is null for every case.
  MatchPtr words = Match::make(&a_, 1, 2);
  Captured c;
  EXPECT_EQ(eval(GetParam().exp, *words), "nil");
  EXPECT_EQ(c.err(), GetParam().err);
  EXPECT_EQ(lattice(a_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, NullItemTest,
    ::testing::Values(NullItemCase{"(set-high (litem) (int 2))", "Cannot set-high a nil lexitem.\n"},
                      NullItemCase{"(set-low (litem) (int 2))", "Cannot set-low a nil lexitem.\n"},
                      NullItemCase{"(set-head (litem) (int 2))", ""},
                      NullItemCase{"(set-weight (litem) (int 2))", ""},
                      NullItemCase{"(add-weight (litem) (int 2))", ""},
                      NullItemCase{"(set-lexitem-root (litem) (str x))", ""},
                      NullItemCase{"(add-component (litem) ($ 1 (litem)) (str x))", ""},
                      NullItemCase{"(add-matched-lexitems (litem))", ""},
                      NullItemCase{"(add-components (litem) (int 1) (int 2) (pred (int 1)))", ""},
                      NullItemCase{"(duplicate-lexitem (litem))", ""}));

TEST_F(ItemFuncTest, HeadAndWeightSetters) {
  analyse("the old man");
  LexItem* man = a_.bucket(3)->front();
  MatchPtr m = Match::make(&a_, 3, 3, man);
  EXPECT_EQ(eval_item("(set-head (litem) (int 2))", *m), man);
  EXPECT_EQ(man->head(), 2);
  eval_item("(set-weight (litem) (int 5))", *m);
  eval_item("(add-weight (litem) (int -2))", *m);
  // 5 set, then -2 added, gives 3.
  EXPECT_FLOAT_EQ(man->weight(), 3.0F);
}

TEST_F(ItemFuncTest, SetLexItemRootGoesDownToTheSubItemHoldingTheHead) {
  analyse("the old man");
  MatchPtr m = Match::make(&a_, 1, 3);
  LexItem* np = eval_item("(make-lexitem (int 1) (int 3) (avm pos np) :head (int 3))", *m);
  LexItem* nbar = eval_item("(make-lexitem (int 2) (int 3) (avm pos nbar) :head (int 3))", *m);
  LexItem* noun = eval_item("(make-lexitem (int 3) (int 3) (avm pos n))", *m);
  LexItem* det = eval_item("(make-lexitem (int 1) (int 1) (avm pos d))", *m);
  // np 1..3 has the head 3 and holds det and nbar; nbar 2..3 also has the head 3 and holds noun
  // 3..3.
  np->add_component(det);
  np->add_component(nbar);
  nbar->add_component(noun);
  m->subs().push_back(Match::make(&a_, 1, 3, np));
  m->subs().push_back(Match::make(&a_, 1, 1, det));
  // The walk goes from np to its sub-item holding the head 3, nbar, and then to nbar's noun, which
  // has no sub-items. The root is set on noun, and noun is the value.
  EXPECT_EQ(eval_item("(set-lexitem-root ($ 1 (litem)) (str person))", *m), noun);
  EXPECT_STREQ(noun->root(), "person");
  // The outer item keeps its own root.
  EXPECT_STREQ(np->root(), "the old man");
  // Without such a sub-item, the item's own root.
  EXPECT_EQ(eval_item("(set-lexitem-root ($ 2 (litem)) (str a))", *m), det);
  EXPECT_STREQ(det->root(), "a");
}

// ---- Sub-items ----

TEST_F(ItemFuncTest, AddComponentWidensTheItemAndNamesTheSubItem) {
  analyse("the old man saw a dog");
  MatchPtr m = Match::make(&a_, 2, 3);
  LexItem* np = eval_item("(assert (make-lexitem (int 2) (int 3) (avm pos np)))", *m);
  m->subs().push_back(Match::make(&a_, 2, 3, np));
  m->subs().push_back(Match::make(&a_, 1, 1, a_.bucket(1)->front()));
  m->subs().push_back(Match::make(&a_, 4, 4, a_.bucket(4)->front()));
  // Adding "the" at 1..1 lowers np's low from 2 to 1. The relation "det" is set on the added
  // sub-item, not on np.
  EXPECT_EQ(eval_item("(add-component ($ 1 (litem)) ($ 2 (litem)) (str det))", *m), np);
  EXPECT_EQ(item_text(np), "[1,3] old man");
  EXPECT_STREQ(a_.bucket(1)->front()->relation(), "det");
  // Filed again under its new span.
  EXPECT_EQ(starts(2), "[2,2] old");
  // np moves from start list 2 to the front of start list 1.
  EXPECT_EQ(starts(1), "[1,3] old man [1,1] the");
  // Raising the high files it again, under its whole new span.
  EXPECT_EQ(eval_item("(add-component ($ 1 (litem)) ($ 3 (litem)))", *m), np);
  EXPECT_EQ(item_text(np), "[1,4] old man");
  EXPECT_EQ(starts(2), "[2,2] old");
  EXPECT_EQ(starts(1), "[1,4] old man [1,1] the");
  EXPECT_EQ(ends(4), "[4,4] saw [4,4] saw [1,4] old man");
  ASSERT_EQ(np->components().size(), 2U);
  // No relation name was given, so the second sub-item's relation stays null.
  EXPECT_EQ(np->components()[1]->relation(), nullptr);
}

TEST_F(ItemFuncTest, AddComponentsGathersItemsFromRightToLeft) {
  analyse("the old man saw a dog");
  put(2, 3, "old-man");
  // Low 4 above high 3 makes an empty item ending at 3.
  put(4, 3, "gap");  // an empty item, ending at 3
  LexItem* saw = a_.bucket(4)->front();
  MatchPtr m = Match::make(&a_, 4, 4, saw);
  LexItem* gathered =
      eval_item("(add-components (litem) (int 1) (int 3) (pred (root (reg-match \"^[a-z-]+$\"))))", *m);
  ASSERT_NE(gathered, nullptr);
  // The result is a new item, not "saw", and it spans the gathered range as well as "saw": 1..4.
  EXPECT_NE(gathered, saw);
  EXPECT_EQ(item_text(gathered), "[1,4] saw");
  std::string parts;
  for (const LexItem* sub : gathered->components()) parts += item_text(sub) + " ";
  // At 3 the widest item is taken (old-man), then 1; the empty item at 3 is
  // not the leftmost there and "man" is covered.
  EXPECT_EQ(parts, "[1,1] the [2,3] old-man ");
  EXPECT_TRUE(gathered->in_lattice());
  // The condition picks: only "man", then nothing to its left.
  LexItem* only = eval_item("(add-components (litem) (int 1) (int 3) (pred (root (str= man))))", *m);
  ASSERT_NE(only, nullptr);
  ASSERT_EQ(only->components().size(), 1U);
  EXPECT_EQ(item_text(only->components()[0]), "[3,3] man");
  // The new item spans only what was gathered plus "saw": 3..4.
  EXPECT_EQ(item_text(only), "[3,4] saw");
}

TEST_F(ItemFuncTest, AddComponentsPassesBelowAnEmptyItem) {
  analyse("the old man");
  // Clearing both lists at 3 leaves the empty "gap" as the only item ending there.
  a_.bucket(3)->clear();
  a_.pbucket(3)->clear();
  put(4, 3, "gap");
  MatchPtr m = Match::make(&a_, 1, 1, a_.bucket(1)->front());
  LexItem* gathered = eval_item("(add-components (litem) (int 2) (int 3) (pred (int 1)))", *m);
  ASSERT_NE(gathered, nullptr);
  std::string parts;
  for (const LexItem* sub : gathered->components()) parts += item_text(sub) + " ";
  // The empty item is taken and the walk continues to end 2, where it finds "old"; the sub-items
  // are listed left to right.
  EXPECT_EQ(parts, "[2,2] old [4,3] gap ");
}

TEST_F(ItemFuncTest, AddMatchedLexItemsTakesTheOutermostItemsOfTheMatch) {
  analyse("the old man saw");
  LexItem* the = a_.bucket(1)->front();
  LexItem* old = a_.bucket(2)->front();
  LexItem* man = a_.bucket(3)->front();
  // The item "all" at 1..4 is the last sub-match of the match, so "($ -1 (litem))" reaches it and
  // it receives the sub-items.
  LexItem* target = put(1, 4, "all");
  MatchPtr m = Match::make(&a_, 1, 3);
  m->subs().push_back(Match::make(&a_, 1, 1, the));
  MatchPtr words = Match::make(&a_, 2, 3);
  words->subs().push_back(Match::make(&a_, 2, 2, old));
  MatchPtr with_item = Match::make(&a_, 3, 3, man);
  // This sub-match has an item, "man", so the item is taken and its inner sub-match is never
  // reached.
  with_item->subs().push_back(Match::make(&a_, 3, 3, a_.bucket(4)->front()));  // not looked into
  words->subs().push_back(std::move(with_item));
  // The words sub-match 2..3 has no item, so the walk goes into it and takes "old" and "man".
  m->subs().push_back(std::move(words));
  m->subs().push_back(Match::make(&a_, 4, 4, target));
  Match* whole = m.get();
  std::unique_ptr<LExp> e = compile("(add-matched-lexitems ($ -1 (litem)))");
  // The value is the match itself, not the item that received the sub-items.
  EXPECT_EQ(e->eval(whole, type_of("Match*")), whole);
  std::string parts;
  for (const LexItem* sub : target->components()) parts += item_text(sub) + " ";
  EXPECT_EQ(parts, "[1,1] the [2,2] old [3,3] man ");
  // The target already spans 1..4, so adding the sub-items does not change its span.
  EXPECT_EQ(item_text(target), "[1,4] all");
}

// ---- Look-up ----

TEST_F(ItemFuncTest, LookUpFindsAStretchAsOneWord) {
  FixtureLexicon words({"(postoffice (pos noun))", "(e-mail (pos noun))", "(e mail (pos noun))",
                        "(mail (pos noun))", "(e (pos letter))"});
  // A lexicon of joined and hyphenated forms replaces the fixture's, and the lattice is cleared
  // before new words are fed.
  a_.set_lexicon(&words.lexicon());
  a_.clear();
  feed(a_, "post office e -mail");
  MatchPtr m = Match::make(&a_, 1, 4);
  // "post office" at 1..2 is looked up as one word; the item "postoffice" is entered, but the
  // value is nil.
  EXPECT_EQ(eval("(look-up (int 1) (int 2))", *m), "nil");
  EXPECT_EQ(ends(2), "[1,2] postoffice");
  // A word beginning with '-': the joined text, blanks for hyphens, (the
  // inverted form "-mail, ", unknown) and the words without the hyphenated
  // ones; the newest first.
  eval("(look-up (int 3) (int 4))", *m);
  EXPECT_EQ(ends(4), "[3,4] e [3,4] e mail [3,4] e-mail");
  // With a word, that word alone.
  eval("(look-up (int 4) (int 4) (str mail))", *m);
  EXPECT_EQ(ends(4), "[4,4] mail [3,4] e [3,4] e mail [3,4] e-mail");
}

// ---- Names and empty categories ----

TEST_F(ItemFuncTest, FindPrevOccMakesAnItemForAnEarlierName) {
  analyse("the man saw Smith and Jones");
  run("(make-antecedent-list MXNAMES)");
  auto* names = static_cast<AntecedentList*>(get_named_obj("MXNAMES", "AntecedentList", 1));
  ASSERT_NE(names, nullptr);
  // "John Smith" is recorded with the meaning of "man" (position 2), whose text is "noun".
  names->add_name("John Smith", a_.bucket(2)->front()->meaning());
  MatchPtr smith = Match::make(&a_, 4, 4);
  LexItem* found = nullptr;
  {
    std::unique_ptr<LExp> e = compile("(find-prev-occ (low) (high) (named-obj MXNAMES AntecedentList))");
    found = static_cast<LexItem*>(e->eval(smith.get(), type_of("Match*")));
  }
  ASSERT_NE(found, nullptr);
  // "Smith" at 4 is part of the earlier name, so an item with that name's meaning is made for 4..4
  // and entered.
  EXPECT_EQ(item_text(found), "[4,4] Smith");
  EXPECT_EQ(meaning_text(found->meaning()), "noun");
  EXPECT_TRUE(found->in_lattice());
  MatchPtr jones = Match::make(&a_, 6, 6);
  // "Jones" is in no recorded name, so nothing is made.
  EXPECT_EQ(eval("(find-prev-occ (low) (high) (named-obj MXNAMES AntecedentList))", *jones), "nil");
}

class AvmItemTest : public ItemFuncTest {
 protected:
  AvmItemTest() {
    // Defining the attribute list and the prototype mxavm may print output, which is captured and
    // not checked.
    Captured quiet;
    run("(def-att-list mxsyn (defattribute cat DisjAtt (allowable-values n v d))"
        "  (defattribute num DisjAtt (allowable-values sg pl)))"
        "(make-avmeaning-proto mxsyn mxavm)");
  }
  static std::string vec_text(const LexItem* i) {
    std::ostringstream out;
    // An empty text for a null item or meaning.
    if (i != nullptr && i->meaning() != nullptr) i->meaning()->print(out);
    return out.str();
  }
};

TEST_F(AvmItemTest, InsertEmptyCategoryMakesOrNarrowsTheEmptyItem) {
  analyse("the old man");
  MatchPtr m = Match::make(&a_, 1, 3);
  LexItem* gap = eval_item("(insert-empty-category (int 2) (avm mxavm ((cat n v))))", *m);
  ASSERT_NE(gap, nullptr);
  // Position 2 gives an empty item, low 3 and high 2. It has an empty root, so item_text ends in a
  // blank.
  EXPECT_EQ(item_text(gap), "[3,2] ");
  EXPECT_TRUE(gap->in_lattice());
  EXPECT_EQ(vec_text(gap), "(avm ((cat n v)))");
  // A meaning that does not unify with it: a second empty item.
  LexItem* second = eval_item("(insert-empty-category (int 2) (avm mxavm ((cat d))))", *m);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, gap);
  EXPECT_EQ(ends(2), "[3,2]  [3,2]  [2,2] old");
  // One that unifies narrows the first that does (value 0): no new item.
  EXPECT_EQ(eval("(insert-empty-category (int 2) (avm mxavm ((cat n) (num sg))))", *m), "nil");
  EXPECT_EQ(ends(2), "[3,2]  [3,2]  [2,2] old");
  // The item that did not unify keeps its vector unchanged.
  EXPECT_EQ(vec_text(second), "(avm ((cat d)))");
  EXPECT_NE(vec_text(gap), "(avm ((cat n v)))");
  // Not an attribute-vector meaning: nothing.
  EXPECT_EQ(eval("(insert-empty-category (int 2) (avm pos noun))", *m), "nil");
  EXPECT_EQ(ends(2), "[3,2]  [3,2]  [2,2] old");
}

TEST_F(AvmItemTest, RegisterNameRecordsTheRootWithItsVector) {
  analyse("the old man");
  run("(make-antecedent-list MXREG)");
  auto* names = static_cast<AntecedentList*>(get_named_obj("MXREG", "AntecedentList", 1));
  ASSERT_NE(names, nullptr);
  MatchPtr m = Match::make(&a_, 2, 3);
  LexItem* item = eval_item("(make-lexitem (low) (high) (avm mxavm ((cat n))))", *m);
  std::unique_ptr<LExp> reg = compile("(register-name MXREG)");
  // register-name takes an item as its input, returns it, and records its root "old man" with its
  // attribute vector.
  EXPECT_EQ(reg->eval(item, type_of("LexItem*")), item);
  EXPECT_TRUE(names->has_name("old man"));
  // A text meaning is not recorded; the item is still the value.
  EXPECT_EQ(reg->eval(a_.bucket(1)->front(), type_of("LexItem*")), a_.bucket(1)->front());
  EXPECT_FALSE(names->has_name("the"));
  // A null item gives null.
  EXPECT_EQ(reg->eval(nullptr, type_of("LexItem*")), nullptr);
  // An unknown list is reported when compiled; the item passes unrecorded.
  Captured c;
  // The unknown list name is reported while compiling, yet an expression is still built.
  std::unique_ptr<LExp> none = compile("(register-name MXNOLIST)");
  EXPECT_NE(c.err(), "");
  // With no list, the item is passed through without being recorded.
  EXPECT_EQ(none->eval(item, type_of("LexItem*")), item);
}

}  // namespace
}  // namespace lorvan::lexantest
