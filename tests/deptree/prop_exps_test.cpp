// Property kinds on dependency nodes: set-prop, get-prop, del-prop,
// add-to-dep-prop-list and add-rel-to-deps, with values of the wrong type
// refused.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "deptree/builtin_val_types.h"
#include "deptree/dep_exps_fixture.h"
#include "deptree/tree_match.h"
#include "deptree/val_type.h"

namespace lorvan::testing_depexp {
namespace {

// The sentence in bracket form: node 1 (dog, category N) has governor 2 and relation subj, and
// node 2 (barked, V) has no governor (*).
constexpr const char* kSentence = "(1 (dog ~ N 2 subj) 2 (barked ~ V *))";

class PropExpsTest : public DepExpsTest {
 protected:
  // The fixture is built anew for each test, so every test starts from a freshly read sentence
  // with no properties.
  PropExpsTest() { read(kSentence); }

  // The node's property entries as its text line prints them.
  std::string props(const std::string& name) {
    std::ostringstream out;
    // A node that never got a property has no list, so this gives an empty string rather than
    // dereferencing null.
    if (const PropList* list = node(name)->prop_list()) list->print(out);
    return out.str();
  }
};

TEST_F(PropExpsTest, SetPropAddsOneEntryPerWrittenEntry) {
  // The third entry takes its value from (node2root), which gives "dog" at node 1; set-prop gives
  // the node it ran on, printed "1".
  EXPECT_EQ(eval("(set-prop (dx-label Foo 0.5) (dx-count 3) (dx-label (node2root)))", "1"), "1");
  EXPECT_EQ(props("1"), " (dx-label dog) (dx-label Foo 0.5) (dx-count 3)");
  // Without a node to run on, set-prop gives null.
  EXPECT_EQ(eval("(set-prop (dx-label Foo))", "none"), "null");
}

TEST_F(PropExpsTest, SetPropRefusesAValueOfAnotherTypeThanTheAttributes) {
  testsupport::Captured captured;
  // dx-label holds strings but (depnode-pos) gives an int, so only that entry is reported and
  // dropped; dx-count is still set and the call still gives the node.
  EXPECT_EQ(eval("(set-prop (dx-label (depnode-pos)) (dx-count 7))", "1"), "1");
  EXPECT_EQ(captured.err(),
            "The value of the attribute dx-label is of the type int, not char*; it is left out\n");
  EXPECT_EQ(props("1"), " (dx-count 7)");
}

TEST_F(PropExpsTest, GetPropGivesTheFirstEntryOrTheEntryHoldingAValue) {
  // Bar is written after Foo, so it is the newer of the two dx-label entries.
  eval("(set-prop (dx-label Foo) (dx-label Bar) (dx-count 3))", "1");
  const struct {
    const char* exp;
    const char* result;
  } cases[] = {
      {"(get-prop dx-label)", "Bar"},  // the newest entry comes first
      {"(get-prop (dx-label Foo))", "Foo"},
      {"(get-prop (dx-label foo))", "Foo"},  // interned without case
      {"(get-prop (dx-label Baz))", "null"},
      {"(get-prop dx-label (str= bar))", "1"},
      {"(get-prop dx-count)", "3"},
      {"(get-prop dx-list)", "null"},
      {"(get-prop no-such-attribute)", "null"},
  };
  // A lookup with a condition such as (str= bar) gives the node ("1") rather than the value; the
  // streamed expression names the failing case.
  for (const auto& c : cases) EXPECT_EQ(eval(c.exp, "1"), c.result) << c.exp;
  // Node 2 holds no properties, so every lookup there gives null.
  EXPECT_EQ(eval("(get-prop dx-label)", "2"), "null");
}

TEST_F(PropExpsTest, DelPropRemovesEveryEntryOfTheAttribute) {
  eval("(set-prop (dx-label Foo) (dx-label Bar) (dx-count 3))", "1");
  EXPECT_EQ(eval("(del-prop dx-label)", "1"), "1");
  EXPECT_EQ(props("1"), " (dx-count 3)");
  // Deleting an attribute that is not there still gives the node and creates no list.
  EXPECT_EQ(eval("(del-prop dx-label)", "2"), "2");  // none there
  EXPECT_EQ(node("2")->prop_list(), nullptr);
}

TEST_F(PropExpsTest, AddToDepPropListAppendsToOneListPerNode) {
  // At node 1, (node2root) gives "dog" and (rel) gives "subj"; both go into the single dx-list
  // entry printed below.
  EXPECT_EQ(eval("(add-to-dep-prop-list dx-list (node2root))", "1"), "1");
  EXPECT_EQ(eval("(add-to-dep-prop-list dx-list (rel))", "1"), "1");
  // Node 2 is the root and has no relation, so nothing is added and the call gives null.
  EXPECT_EQ(eval("(add-to-dep-prop-list dx-list (rel))", "2"), "null");  // no relation
  EXPECT_EQ(props("1"), " (dx-list \"(dog subj)\")");
  EXPECT_EQ(node("2")->prop_list(), nullptr);
}

TEST_F(PropExpsTest, AddToDepPropListRefusesAttributesThatHoldNoLists) {
  testsupport::Captured captured;
  // Neither refused call gives the node, and neither creates a property list.
  EXPECT_EQ(eval("(add-to-dep-prop-list dx-label (node2root))", "1"), "null");
  EXPECT_EQ(eval("(add-to-dep-prop-list dx-list (depnode-pos))", "1"), "null");
  EXPECT_EQ(captured.err(),
            "add-to-dep-prop-list: the attribute dx-label does not hold lists of strings\n"
            "In (add-to-dep-prop-list ...) the text must return char*, not int\n");
  EXPECT_EQ(node("1")->prop_list(), nullptr);
}

TEST_F(PropExpsTest, AddRelToDepsHandsTheRecordToTheStructure) {
  // Compiled on its own so that one expression can be evaluated against two different matches.
  std::unique_ptr<LExp> e = compile("(add-rel-to-deps (make-rel r (dx-label Foo 0.5)))");
  TreeMatch match(node("2"));
  EXPECT_NE(e->eval(match_value(&match), tree_match_type()), nullptr);
  TreeMatch placeholder;
  // A match without a node gives null and adds no record; the printed structure below holds only
  // the one record from the evaluation above.
  EXPECT_EQ(e->eval(match_value(&placeholder), tree_match_type()), nullptr);
  EXPECT_EQ(printed(), "(:id " + std::string(deps_.id_tag()) +
                           "\n1\t(dog\t~\tN\t2\tsubj)\n2\t(barked\t~\tV\t*)\n"
                           "assertions: (\n (r (dx-label Foo 0.5))\n )\n)\n");
}

TEST_F(PropExpsTest, AddRelToDepsTakesOnlyRecordsNobodyElseOwns) {
  testsupport::Captured captured;
  // add-propvals is refused when compiled, with a message; the compiled expression still exists
  // but gives null and adds no assertion.
  std::unique_ptr<LExp> e = compile("(add-rel-to-deps (add-propvals (ident) (dx-label Foo)))");
  EXPECT_EQ(captured.err(),
            "In (add-rel-to-deps <lexp>) <lexp> must be a make-rel, not add-propvals\n");
  TreeMatch match(node("2"));
  EXPECT_EQ(e->eval(match_value(&match), tree_match_type()), nullptr);
  EXPECT_TRUE(deps_.assertions().empty());
}

}  // namespace
}  // namespace lorvan::testing_depexp
