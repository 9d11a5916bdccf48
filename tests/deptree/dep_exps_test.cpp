// Dependency expressions on nodes: the accessors and the navigation kinds
// as a table over one structure read from its text form, then the edits
// (expand-node, reattach-node, compatible-modifier, word-rule), get-chunk,
// node-features and count-dep-pairs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "deptree/chunk_printer.h"
#include "deptree/dep_exps_fixture.h"
#include "deptree/node_features.h"
#include "deptree/val_type.h"

namespace lorvan::testing_depexp {
namespace {

// "The dog has often barked." with a trace E0 (the object of barked, whose
// antecedent is dog) before the full stop, which follows without white
// space.  often has no category.
constexpr const char* kSentence =
    "(:id s1\n"
    "1 (The ~ DT 2 det)\n"
    "2 (dog ~ N 5 subj)\n"
    "3 (has ~ AUX 5 aux)\n"
    "4 (often ~ () 5 adv)\n"
    "5 (barked bark V_past *)\n"
    "E0 (() ~ -NONE- 5 obj (ante 2))\n"
    ":nogap 6 (. ~ . 5 punc))\n";

// One row of a table case: the expression, the label of the node it is evaluated at, and the text
// eval should give. Rows that should give no value expect "null".
struct EvalCase {
  const char* exp;
  const char* at;
  const char* result;
};

// gtest uses a PrintTo overload to name a parameter in its messages, so a failing row shows as
// "(rel) on 2" and not as raw pointer values.
void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.exp << " on " << c.at; }

// DepExpsTest supplies read, eval, compile and node. The parameter interface feeds one EvalCase to
// each instantiated test.
class NodeKindsTest : public DepExpsTest, public ::testing::WithParamInterface<EvalCase> {};

// Every row reads kSentence afresh, so no row sees what another test changed.
TEST_P(NodeKindsTest, GivesThePartAskedFor) {
  read(kSentence);
  const EvalCase& c = GetParam();
  // Captured is built before eval so that it catches anything eval writes. An empty error stream
  // means none of these rows may complain while they give their result.
  testsupport::Captured captured;
  EXPECT_EQ(eval(c.exp, c.at), c.result);
  EXPECT_EQ(captured.err(), "");
}

// Some derived values, using dog=2 and barked=5. dist-to-parent of 2 is 5-2=3, and of 6 it is
// 6-5=1. maxp of 2 is "The dog" because only The hangs under dog. (rel (str= SUBJ)) gives 1 on
// "subj", so str= ignores letter case. often was read with category (), so cat prints U. "none"
// names no node at all: cat gives null there, but dist-to-parent gives 0.
const EvalCase kAccessorCases[] = {
    {"(deps)", "2", "deps"},
    {"(rel)", "2", "subj"},
    {"(rel)", "5", "null"},
    {"(rel (str= SUBJ))", "2", "1"},
    {"(cat)", "2", "N"},
    {"(cat)", "4", "U"},
    {"(node2root)", "5", "bark"},
    {"(node2root)", "top", "null"},
    {"(node2word)", "5", "barked"},
    {"(node2word)", "top", "null"},
    {"(node2label)", "2", "2"},
    {"(node2label)", "top", "null"},
    {"(node2minp)", "2", "dog"},
    {"(node2maxp)", "2", "The dog"},
    {"(node2maxp)", "5", "The dog has often barked."},
    {"(node2antecedent)", "E0", "2"},
    {"(node2ante (node2word))", "E0", "dog"},
    {"(node2ante)", "2", "null"},
    {"(depnode-low)", "2", "2"},
    {"(depnode-high)", "top", "-1"},
    {"(depnode-pos)", "5", "5"},
    {"(depnode-pos)", "E0", "6"},  // no word: its low
    {"(dist-to-parent)", "2", "3"},
    {"(dist-to-parent)", "6", "1"},
    {"(dist-to-parent)", "5", "0"},  // under the top node
    {"(word-before)", "2", "The"},
    {"(word-before)", "1", "null"},
    {"(word-before)", "E0", "barked"},
    {"(word-after)", "5", "."},
    {"(word-after)", "6", "null"},
    {"(spaces-before)", "2", " "},
    {"(spaces-before)", "6", ""},
    {"(spaces-before)", "E0", "null"},
    {"(before-parent)", "2", "2"},
    {"(before-parent)", "6", "null"},
    {"(before-parent)", "5", "null"},
    {"(cat)", "none", "null"},
    {"(dist-to-parent)", "none", "0"},
};
// Each accessor row becomes its own test instance.
INSTANTIATE_TEST_SUITE_P(Accessors, NodeKindsTest, ::testing::ValuesIn(kAccessorCases));

// get-child and get-parent take a relation name, matched without regard to case (SUBJ finds subj),
// and an optional expression applied to the node found. get-parent det on 2 fails because dog's
// own relation is subj. get-antecedent tests its condition on the starting node first: (t) gives
// E0 itself, and (nil) matches nothing in the chain. (find-first-node (t)) gives top, so the top
// is visited before any word. dep-name joins governor category, relation and dependent category,
// and r-dep-name swaps the ends and prefixes r_. On 5, which sits under the top node, dep-name
// gives null.
const EvalCase kNavigationCases[] = {
    {"(get-child subj)", "5", "2"},
    {"(get-child SUBJ (node2word))", "5", "dog"},
    {"(get-child obj)", "5", "E0"},
    {"(get-child iobj)", "5", "null"},
    {"(get-child)", "5", "null"},
    {"(get-parent subj)", "2", "5"},
    {"(get-parent subj (node2root))", "2", "bark"},
    {"(get-parent det)", "2", "null"},
    {"(get-parent subj)", "5", "null"},
    {"(get-antecedent (cat (str= N)))", "E0", "2"},
    {"(get-antecedent (t))", "E0", "E0"},
    {"(get-antecedent (nil))", "E0", "null"},
    {"(find-first-node (rel (str= punc)))", "1", "6"},
    {"(find-first-node (rel (str= iobj)))", "1", "null"},
    {"(find-first-node (t))", "1", "top"},
    {"(dep-name)", "2", "V:subj:N"},
    {"(r-dep-name)", "2", "N:r_subj:V"},
    {"(dep-name)", "3", "V:aux:AUX"},
    {"(dep-name)", "5", "null"},
};
// Each navigation row becomes its own test instance.
INSTANTIATE_TEST_SUITE_P(Navigation, NodeKindsTest, ::testing::ValuesIn(kNavigationCases));

// The spaces are " " before a, none before b, " " before c and none before d, because of the two
// :nogap marks. After the first space only the one before c is non-empty, so it alone is marked in
// the result " | ".
TEST_F(DepExpsTest, SpacesBeforeALongerSpanMarkEachNonEmptySpaceButTheFirst) {
  read("(1 (a ~ X *) :nogap 2 (b ~ X *) 3 (c ~ X *) :nogap 4 (d ~ X *))");
  DepTree* a = node("1");
  // The node's span is widened to 1..4 directly, without edges, so spaces-before runs over four
  // words.
  a->low(1);
  a->high(4);
  EXPECT_EQ(eval("(spaces-before)", "1"), " | ");
}

// With dog's antecedent set to E0, and E0's antecedent already dog, the chain is a loop. (nil)
// must stop there with null instead of cycling. Starting from 2, the chain reaches E0, which
// matches -NONE-.
TEST_F(DepExpsTest, AnAntecedentChainThatRunsInACircleEnds) {
  read(kSentence);
  node("2")->antecedent(node("E0"));
  EXPECT_EQ(eval("(get-antecedent (nil))", "E0"), "null");
  EXPECT_EQ(eval("(get-antecedent (cat (str= -NONE-)))", "2"), "E0");
}

// The expression is fed a char* value with its own type id instead of a node. It gives nullptr and
// reports both the received and the expected type with their ids.
TEST_F(DepExpsTest, KindsRefuseInputsOfAnotherType) {
  read(kSentence);
  std::unique_ptr<LExp> e = compile("(node2root)");
  testsupport::Captured captured;
  // const_cast is needed because the literal is const and eval takes a non-const pointer.
  EXPECT_EQ(e->eval(const_cast<char*>("dog"), arg_type_id("char*")), nullptr);
  EXPECT_EQ(captured.err(), "node2root received a wrong type of argument:'char*' (" +
                                std::to_string(arg_type_id("char*")) +
                                ")\nThe expected type of argument is:'RSTree*' (" +
                                std::to_string(rstree_type()) + ")\n");
}

// ---- edits ----

// a b H c d: a, b and c are parts of the multi-word H (mw), d its object.
constexpr const char* kMultiWord =
    "(1 (a ~ X 3 mw) 2 (b ~ X 3 mw) 3 (H ~ X *) 4 (c ~ X 3 mw) 5 (d ~ X 3 obj))";

// Under the mw condition, a and b form the run just before H and c the run just after it. All
// three are merged into H: the root becomes "a b H c" and the span 1..4. d, an obj, is left as H's
// only child, and a is detached.
TEST_F(DepExpsTest, ExpandNodeAbsorbsTheRunsOfDependentsAroundTheNode) {
  read(kMultiWord);
  EXPECT_EQ(eval("(expand-node (rel (str= mw)))", "3"), "3");
  DepTree* h = node("3");
  EXPECT_EQ(std::string(h->root()), "a b H c");
  EXPECT_EQ(h->low(), 1);
  EXPECT_EQ(h->high(), 4);
  ASSERT_NE(h->first(), nullptr);
  EXPECT_EQ(h->first(), node("5"));
  EXPECT_EQ(h->first()->next(), nullptr);
  EXPECT_EQ(node("1")->parent(), nullptr);
}

// A run grows outward from H only through adjacent matching dependents. Position 2 (det) and
// position 4 (obj) fail at once, so nothing is merged and a and c stay children of H.
TEST_F(DepExpsTest, ExpandNodeKeepsOnlyTheRunThatReachesTheNode) {
  // b is no part, so a's run does not reach H; after H the run stops at d.
  read("(1 (a ~ X 3 mw) 2 (b ~ X 3 det) 3 (H ~ X *) 4 (d ~ X 3 obj) 5 (c ~ X 3 mw))");
  EXPECT_EQ(eval("(expand-node (rel (str= mw)))", "3"), "3");
  DepTree* h = node("3");
  EXPECT_EQ(std::string(h->root()), "H");
  EXPECT_EQ(h->low(), 3);
  EXPECT_EQ(h->high(), 3);
  EXPECT_EQ(node("1")->parent(), h);
  EXPECT_EQ(node("5")->parent(), h);
}

// The new governor of c (position 4) is found by searching for the obj node, which is d at 5. c is
// inserted into d's children in sentence order, before the head, since 4 < 5.
TEST_F(DepExpsTest, ReattachNodeMovesTheNodeInSentenceOrder) {
  read(kMultiWord);
  EXPECT_EQ(eval("(reattach-node (find-first-node (rel (str= obj))))", "4"), "4");
  EXPECT_EQ(node("4")->parent(), node("5"));
  EXPECT_FALSE(node("4")->after_head());
}

// Putting barked under its own subject would make a cycle, and iobj finds no governor. Both calls
// give null, and the printed text shows the structure untouched.
TEST_F(DepExpsTest, ReattachNodeRefusesACycleAndChangesNothing) {
  read(kSentence);
  const std::string before = printed();
  EXPECT_EQ(eval("(reattach-node (get-child subj))", "5"), "null");
  EXPECT_EQ(eval("(reattach-node (get-child iobj))", "5"), "null");
  EXPECT_EQ(printed(), before);
}

// The type of the governor expression is checked at compile time. The mismatch is reported, yet
// compile still returns an expression.
TEST_F(DepExpsTest, ReattachNodeRefusesAGovernorThatIsNoNode) {
  testsupport::Captured captured;
  EXPECT_NE(compile("(reattach-node (node2word))"), nullptr);
  EXPECT_EQ(captured.err(),
            "In (reattach-node ...) the new governor must return RSTree*, not char*\n");
}

// b holds dog (subj) and has (aux). The condition picks dog out of b, so the check passes only
// when the first list holds a node with dog's words. The list with has alone fails. With (nil), no
// node of b is picked, and the check passes with an empty first list.
TEST_F(DepExpsTest, CompatibleModifierComparesTheWordsOfTwoNodeLists) {
  read(kSentence);
  const std::string b = "(list (get-child subj) (get-child aux))";
  const std::string subj = "(rel (str= subj))";
  // Every subj of b has a node of a with its words.
  EXPECT_NE(eval("(compatible-modifier (list (get-child subj)) " + b + " " + subj + ")", "5"),
            "null");
  EXPECT_EQ(eval("(compatible-modifier (list (get-child aux)) " + b + " " + subj + ")", "5"),
            "null");
  // No node of b satisfies the condition: nothing to check.
  EXPECT_NE(eval("(compatible-modifier (list) " + b + " (nil))", "5"), "null");
}

// One compile reports both type errors, in argument order.
TEST_F(DepExpsTest, CompatibleModifierRefusesListsOfOtherValues) {
  testsupport::Captured captured;
  compile("(compatible-modifier (node2word) (list (node2word)) (t))");
  EXPECT_EQ(captured.err(),
            "In (compatible-modifier ...) the first argument must return Slist*, not char*\n"
            "In (compatible-modifier ...) every element of a list must return RSTree*, not "
            "char*\n");
}

// In this text "." has no node. The first expression runs on word nodes and prints "The ", "dog ",
// "barked ". The second runs on the node-less position and brackets it as "<.> ". The result is
// the node the rule was evaluated at.
TEST_F(DepExpsTest, WordRuleVisitsEveryPositionOnceInOrder) {
  read("(1 (The ~ DT 2 det) 2 (dog ~ N 3 subj) 3 (barked ~ V *) 4 (.))");
  testsupport::Captured captured;
  EXPECT_EQ(eval("(word-rule (node2word (print-str :suffix \" \")) "
                 "(print-str :prefix \"<\" :suffix \"> \"))",
                 "1"),
            "1");
  EXPECT_EQ(captured.out(), "The dog barked <.> ");
}

// ---- get-chunk ----

TEST_F(DepExpsTest, GetChunkBracketsChunksAndGluesWordsWithoutWhiteSpace) {
  // Each case is a text to read and the chunk line get-chunk should print for it.
  struct Case {
    const char* text;
    const char* line;
  } cases[] = {
      {"(1 (They ~ PRP 2 subj) 2 (left ~ V * (ckroot S)) 3 (.))", "[They left]S [.]SKIP\n"},
      {"(1 (They ~ PRP 2 subj) 2 (left ~ V * (ckroot S)) :nogap 3 (.))", "[They left.]S\n"},
      // Words under the top node, which has no category, are UKN.
      {"(1 (the ~ DT 2) 2 (dog ~ NP * (ckroot NP)) 3 (barked ~ VP *) 4 (here ~ R 3))",
       "[the dog]NP [barked here]UKN\n"},
      // No word has a node.
      {"((Oh) :nogap (dear))", "[Ohdear]SKIP\n"},
  };
  // Each read replaces the structure. A Captured per case keeps one case's output apart from the
  // next, and the expected output starts with a newline before the chunk line.
  for (const Case& c : cases) {
    read(c.text);
    testsupport::Captured captured;
    EXPECT_EQ(eval("(get-chunk)", "top"), "top");
    EXPECT_EQ(captured.out(), std::string("\n") + c.line) << c.text;
  }
}

// ---- node-features ----

std::string features(const DepTree& node) {
  // node_features fills the pairs. Each is joined as "name=value " with a trailing space, which
  // the expected strings include.
  FeaturePairs pairs;
  node_features(node, pairs);
  std::string s;
  for (const auto& [name, value] : pairs) s += std::string(name) + "=" + value + " ";
  return s;
}

// New is a lex-mod of York, so node 3 covers New York. Its left context is therefore a, then <s>,
// and node 4's is York, New. <s> and </s> pad the sentence edges. A pad is given only once per
// side: node 1 has no ll and node 6 no rr.
TEST_F(DepExpsTest, NodeFeaturesGiveTheCategoryAndTheWordsAround) {
  read(
      "(1 (a ~ X 4) 2 (New ~ NP 3 lex-mod) 3 (York ~ NP 4) 4 (is ~ V *) 5 (b ~ X 4) "
      "6 (c ~ X 4))");
  EXPECT_EQ(features(*node("1")), "POS=X l=<s> r=New rr=York ");
  EXPECT_EQ(features(*node("3")), "POS=NP l=a ll=<s> r=is rr=b ");  // New York
  EXPECT_EQ(features(*node("4")), "POS=V l=York ll=New r=b rr=c ");
  EXPECT_EQ(features(*node("5")), "POS=X l=is ll=York r=c rr=</s> ");
  EXPECT_EQ(features(*node("6")), "POS=X l=b ll=is r=</s> ");
  // As a compiled expression, node-features gives null for a null node. For node 6 it gives the
  // same four pairs (POS, l, ll, r).
  std::unique_ptr<LExp> e = compile("(node-features)");
  EXPECT_EQ(e->output_type(), arg_type_id("NodeFeatures*"));
  EXPECT_EQ(e->eval(nullptr, rstree_type()), nullptr);
  // DepTree::value turns the node into the value that eval takes under rstree_type.
  const auto* pairs = static_cast<FeaturePairs*>(e->eval(DepTree::value(node("6")), rstree_type()));
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(pairs->size(), 4u);
}

// Both option sets compile, give null and write no error, so count-dep-pairs accepts its options
// and does nothing with them.
TEST_F(DepExpsTest, CountDepPairsCompilesItsOptionsAndDoesNothing) {
  read(kSentence);
  testsupport::Captured captured;
  EXPECT_EQ(eval("(count-dep-pairs :is-freq-pair (t) :get-pos (cat) :pos-only :root)", "5"),
            "null");
  EXPECT_EQ(eval("(count-dep-pairs :is-freq-word (t))", "5"), "null");
  EXPECT_EQ(captured.err(), "");
}

}  // namespace
}  // namespace lorvan::testing_depexp
