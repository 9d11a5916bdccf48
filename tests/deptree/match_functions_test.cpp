// The functions for tree-rule actions: invert-dep inside and outside a
// rule's walk, the printing functions, the field setters, the word spans
// and minimal-across.
#include "deptree/match_functions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "byte_reader.h"
#include "deptree/dep_exps_fixture.h"
#include "deptree/tree_modifier.h"

namespace lorvan::testing_depexp {
namespace {

// "The dog has often barked ." with a trace E0 before the full stop.
constexpr const char* kSentence =
    "(:id s1\n"
    "1 (The ~ DT 2 det)\n"
    "2 (dog ~ N 5 subj)\n"
    "3 (has ~ AUX 5 aux)\n"
    "4 (often ~ R 5 adv)\n"
    "5 (barked bark V_past *)\n"
    "E0 (() ~ -NONE- 5 obj)\n"
    "6 (. ~ . 5 punc))\n";

class MatchFunctionsTest : public DepExpsTest {
 protected:
  // Each test starts from kSentence. Nodes are fetched by their position labels, E0 for the trace.
  MatchFunctionsTest() { read(kSentence); }

  // Applies the rules to the structure.
  void apply(const std::string& rules) {
    // The static counter gives each rule set a fresh name (mf1, mf2, ...), so no definition reuses
    // an earlier name.
    static int serial = 0;
    const std::string name = "mf" + std::to_string(++serial);
    interpret("(def-tree-rules " + name + " " + rules + ")");
    // The rules are looked up by that name as a TreeModifier and applied to the whole tree.
    auto* m = static_cast<TreeModifier*>(get_named_obj(name.c_str(), "TreeModifier", 0));
    ASSERT_NE(m, nullptr);
    m->apply_rules(deps_.tree());
  }
  // The governor's name of each word node, in word order.
  std::string governors() {
    std::string s;
    // Only positions 1 to sentleng - 1 are visited, so the trace is not listed and kSentence gives
    // six entries. * marks a node right under the top, and - a missing node or governor.
    for (int i = 1; i < deps_.sentleng(); ++i) {
      const DepTree* n = deps_.at_pos(i);
      const DepTree* p = n != nullptr ? n->parent() : nullptr;
      s += p == nullptr ? "-" : p->parent() == nullptr ? "*" : p->name();
      s += ' ';
    }
    return s;
  }
  static std::string out_of(void* (*f)(void*, void*, void*), void* a, void* b) {
    std::ostringstream out;
    f(nullptr, a, b != nullptr ? b : &out);
    return out.str();
  }
};

// ---- invert-dep ----

TEST_F(MatchFunctionsTest, InvertDepSwapsADependentWithTheMatchRootInARuleWalk) {
  // The auxiliary becomes the head: has takes barked's place, barked goes
  // under it with its other dependents.
  apply("(down (tree (cat (str= V_past)) (node x (cat (str= AUX)))) (invert-dep (get-val x)))");
  // has is now right under the top and barked sits under has. The, dog and barked's other
  // dependents keep their governors.
  EXPECT_EQ(governors(), "2 5 * 5 3 5 ");
  // Neither node keeps a relation after the swap. barked follows has in word order, so it is
  // marked as coming after its head.
  EXPECT_EQ(node("3")->rel(), nullptr);
  EXPECT_EQ(std::string(node("5")->rel() != nullptr ? node("5")->rel() : "none"), "none");
  EXPECT_TRUE(node("5")->after_head());
}

TEST_F(MatchFunctionsTest, InvertDepBelowTheMatchRootTakesTheGovernorsPlace) {
  TreeMatch match(deps_.tree());
  // Outside a rule walk the match is rooted at the top. Inverting The with dog returns dog, which
  // is now under The, while The takes dog's slot under barked with subj.
  EXPECT_EQ(invert_dep(match_value(&match), DepTree::value(node("1"))), node("2"));
  EXPECT_EQ(governors(), "5 1 5 5 * 5 ");
  EXPECT_EQ(std::string(node("1")->rel()), "subj");
  EXPECT_EQ(node("1")->parent(), node("5"));
  EXPECT_EQ(node("5")->first(), node("1"));  // dog's place, before has
}

TEST_F(MatchFunctionsTest, InvertDepRefusesTheMatchRootAndTheTop) {
  const std::string before = printed();
  // In the rule, the match root is the noun itself; in the direct call, barked sits right under
  // the top. Both refusals are reported, the direct call gives null, and the printout shows the
  // structure unchanged.
  testsupport::Captured captured;
  apply("(down (node (cat (str= N))) (invert-dep (match)))");
  TreeMatch match(node("2"));
  EXPECT_EQ(invert_dep(match_value(&match), DepTree::value(node("5"))), nullptr);
  EXPECT_EQ(captured.err(),
            "The dependency relationship between the root node of a tree match and its parent "
            "cannot be inverted\n"
            "The dependency relationship between a node and the top of its tree cannot be "
            "inverted\n");
  EXPECT_EQ(printed(), before);
}

// ---- printing ----

TEST_F(MatchFunctionsTest, PrintingFunctionsWriteTheirForms) {
  // Each function returns its node argument (print_words returns its first), and all of them write
  // to one stream in call order.
  void* dog = DepTree::value(node("2"));
  std::ostringstream out;
  EXPECT_EQ(print_dep_tree(nullptr, dog, &out), dog);
  EXPECT_EQ(print_sub_deps(nullptr, dog, nullptr, &out), dog);
  EXPECT_EQ(print_context(nullptr, dog, &out), dog);
  EXPECT_EQ(print_rel(nullptr, dog, nullptr, &out), dog);
  EXPECT_EQ(print_words(nullptr, DepTree::value(node("1")), DepTree::value(node("3")), &out),
            DepTree::value(node("1")));
  // print_context writes dashes, then the node's relation as rel(governor's root, word), then its
  // dependents' relations. print_rel writes relation, governor's root and word, tab-separated.
  // print_words spans The to has.
  EXPECT_EQ(out.str(),
            "\n(--- dog pos=2 (2, 2) --- The pos=1 (1, 1))\n"
            "(\n (The\t~ DT\t< dog\tdet)\n (dog\t~ N\t< barked\tsubj)\n)\n"
            "-----subj(bark, dog)\ndet(dog, The)\n"
            "subj\tbark\tdog\n"
            "The dog has\n");
}

TEST_F(MatchFunctionsTest, PrintContextAndPrintRelWithoutGovernorOrRelation) {
  std::ostringstream out;
  // The trace's root "~" stands for its words, which are none.
  print_context(nullptr, DepTree::value(node("E0")), &out);
  print_context(nullptr, DepTree::value(node("5")), &out);
  print_rel(nullptr, DepTree::value(node("5")), nullptr, &out);
  EXPECT_EQ(print_rel(nullptr, DepTree::value(deps_.tree()), nullptr, &out), nullptr);
  EXPECT_EQ(out.str(),
            "-----obj(bark, )\n"
            "-----unknown(unknown, bark)\n"
            "subj(bark, dog)\naux(bark, has)\nadv(bark, often)\nobj(bark, )\n"
            "punc(bark, .)\n"
            "\t\tbark\n");
}

TEST_F(MatchFunctionsTest, PrintDepsAndSaveDepsWriteTheWholeStructure) {
  TreeMatch match(node("3"));
  std::ostringstream text;
  EXPECT_EQ(print_deps(match_value(&match), nullptr, &text), match_value(&match));
  // print_deps writes the same text as the fixture's printer.
  EXPECT_EQ(text.str(), printed());
  std::ostringstream binary;
  save_deps(match_value(&match), &binary);
  const std::string bytes = binary.str();
  ASSERT_GT(bytes.size(), 4u);
  // save_deps frames the packed structure with two zero bytes and a big-endian 16-bit length of
  // the rest. So bytes[2] << 8 | bytes[3] must equal size - 4, and unpack must restore the words
  // from what follows.
  const std::size_t length =
      (static_cast<unsigned char>(bytes[2]) << 8) | static_cast<unsigned char>(bytes[3]);
  EXPECT_EQ(bytes.substr(0, 2), std::string(2, '\0'));
  EXPECT_EQ(length, bytes.size() - 4);
  Deps back;
  const char* cursor = bytes.data() + 4;
  ASSERT_TRUE(back.unpack(cursor, bytes.data() + bytes.size()));
  // words(1, sentleng - 1) joins the six words; the trace adds nothing.
  EXPECT_EQ(std::string(back.words(1, back.sentleng() - 1)), "The dog has often barked .");
  TreeMatch placeholder;
  // A match with no node gives null.
  EXPECT_EQ(print_deps(match_value(&placeholder), nullptr, &text), nullptr);
}

TEST_F(MatchFunctionsTest, PrintLeafPrintsWordsInOrderAndStopsWhereTold) {
  std::unique_ptr<LExp> e = compile(
      "(print-leaf (match) (pred (node2word (print-str :suffix \" \"))) (pred (rel (str= adv))))");
  TreeMatch match(node("5"));
  testsupport::Captured captured;
  // The trace does not print. often, whose relation is adv, is left out, and the words after it
  // still print. The result is the match root, barked.
  EXPECT_EQ(e->eval(match_value(&match), tree_match_type()), node("5"));
  EXPECT_EQ(captured.out(), "The dog has barked . ");
}

TEST_F(MatchFunctionsTest, PrintLeafPassesOverAbsorbedWords) {
  read("(1 (New ~ NP 2 mw) 2 (York ~ NP 3 subj) 3 (sleeps ~ V *))");
  // Moving York's low bound to 1 makes York cover New. Its word prints as New York, and New is not
  // printed on its own.
  node("2")->low(1);  // York stands for New York
  std::unique_ptr<LExp> e =
      compile("(print-leaf (match) (pred (node2word (print-str :suffix \"|\"))))");
  TreeMatch match(node("3"));
  testsupport::Captured captured;
  e->eval(match_value(&match), tree_match_type());
  EXPECT_EQ(captured.out(), "New York|sleeps|");
}

TEST_F(MatchFunctionsTest, PrintAttachmentPointsListsTheComponentsOnTheErrorStream) {
  TreeMatch match(node("5"));
  match.add(std::make_unique<TreeMatch>(node("2")));
  // The empty component prints nothing. After the heading with the root's word, each other
  // component prints its word on a tab-indented line, all on the error stream.
  match.add(std::make_unique<TreeMatch>());
  match.add(std::make_unique<TreeMatch>(node("6")));
  testsupport::Captured captured;
  EXPECT_EQ(print_attachment_points(match_value(&match)), match_value(&match));
  EXPECT_EQ(captured.err(), "Attachment points for barked\n\tdog\n\t.\n");
}

// ---- fields and words ----

TEST_F(MatchFunctionsTest, SettersChangeTheFieldAndGiveTheNode) {
  const struct {
    const char* exp;
    const char* check;
    const char* result;
  } cases[] = {
      {"(set-rel (ident) (str obj))", "(rel)", "obj"},
      {"(set-root (ident) (str hound))", "(node2root)", "hound"},
      {"(set-cat (ident) (str NN))", "(cat)", "NN"},
      {"(set-depnode-low (ident) (int 1))", "(depnode-low)", "1"},
      {"(set-depnode-high (ident) (int 3))", "(depnode-high)", "3"},
  };
  for (const auto& c : cases) {
    // Each setter gives back the node it changed, shown by its label 2, and the reader returns the
    // new value.
    EXPECT_EQ(eval(c.exp, "2"), "2") << c.exp;
    EXPECT_EQ(eval(c.check, "2"), c.result) << c.exp;
  }
  // The bounds set above, 1 to 3, make dog's maximal projection The dog has.
  EXPECT_EQ(eval("(node2maxp)", "2"), "The dog has");
}

TEST_F(MatchFunctionsTest, SettersRefuseArgumentsOfAnotherType) {
  testsupport::Captured captured;
  // The first argument must yield a node. A word yields the error, a null result and an unchanged
  // relation.
  EXPECT_EQ(eval("(set-rel (node2word) (str obj))", "2"), "null");
  EXPECT_EQ(captured.err(), "In (set-rel ...) argument 1 must return RSTree*, not char*\n");
  EXPECT_EQ(eval("(rel)", "2"), "subj");
}

TEST_F(MatchFunctionsTest, WordSpansFromSubtreesAndNodes) {
  TreeMatch match(node("5"));
  void* m = match_value(&match);
  auto text = [](void* v) { return std::string(v != nullptr ? static_cast<char*>(v) : "null"); };
  // pre_head gives the words from the subtree's first word through its head: The dog has often
  // barked for barked, and just The for a leaf.
  EXPECT_EQ(text(pre_head(m, DepTree::value(node("5")))), "The dog has often barked");
  EXPECT_EQ(text(pre_head(m, DepTree::value(node("1")))), "The");
  EXPECT_EQ(text(get_words(m, DepTree::value(node("2")), DepTree::value(node("4")))),
            "dog has often");
  // leaf_str from dog to has starts at dog's first descendant, The. With a null second node it
  // gives null, as get_words does for nodes from two structures.
  EXPECT_EQ(text(leaf_str(m, DepTree::value(node("2")), DepTree::value(node("3")))), "The dog has");
  EXPECT_EQ(text(leaf_str(m, DepTree::value(node("2")), nullptr)), "null");
  Deps other;
  other.read("(1 (x ~ X *))");
  EXPECT_EQ(text(get_words(m, DepTree::value(node("2")), DepTree::value(other.at_pos(1)))), "null");
}

TEST_F(MatchFunctionsTest, MinimalAcrossScansTheWordsTowardsTheGovernor) {
  // A , B : C with the punctuation outside the tree: A looks right to B,
  // C looks left and stops at B.
  read("(1 (A ~ X 3) 2 (,) 3 (B ~ X *) 4 (:) 5 (C ~ X 3))");
  const struct {
    const char* exp;
    const char* at;
    const char* result;
  } cases[] = {
      {"(minimal-across (pred (str= \",\")))", "1", "1"},
      {"(minimal-across (pred (str= \":\")))", "1", "0"},
      {"(minimal-across (pred (str= \":\")))", "5", "1"},
      {"(minimal-across (pred (str= \",\")))", "5", "0"},
      {"(minimal-across (pred (str= \",\")))", "top", "0"},
  };
  // Each result is 1 when the predicate holds on a word between the node and its governor, and 0
  // otherwise. For A, the , at 2 gives 1, while : lies beyond B and gives 0. The top has no
  // governor and gives 0.
  for (const auto& c : cases) EXPECT_EQ(eval(c.exp, c.at), c.result) << c.exp << " on " << c.at;
}

}  // namespace
}  // namespace lorvan::testing_depexp
