// Phrase-structure conversion: conditions on labels, empty elements, the
// choice of head children, relation definitions, the conversion of small
// treebank trees (with a co-indexed trace) and printing them, and tree2deps
// on files with unbalanced brackets.
#include "deptree/ps2dep.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "command/irslist.h"
#include "deptree/dep_exps_fixture.h"
#include "expr/text_operand.h"
#include "support/run_parsedemo.h"

namespace lorvan::testing_depexp {
namespace {

// A tree read from text; it owns its tokenizer, which holds the atoms.
class Tree {
 public:
  explicit Tree(const std::string& text)
      : tokenizer_(make_command_tokenizer()), list_(make_irslist(text.c_str(), tokenizer_.get())) {}
  IRSlist& operator*() const { return *list_; }
  IRSlist* get() const { return list_.get(); }

 private:
  std::unique_ptr<Tokenizer> tokenizer_;
  std::unique_ptr<IRSlist> list_;
};

// The head rules and relations used below: S is headed by its VP, NP by a
// noun (searching from the right), VP by a verb (searching from the left).
// Atoms are patterns: [.] is the full stop, and () is no condition.
constexpr const char* kHeads = "((S (VP)) (NP (NN NNS NP)) (VP l (VB MD)))";
constexpr const char* kRelations =
    "((subj S VP NP) (nil NP NN JJ) (det NP NN DT) (obj VP VB NP) (punc () () [.]))";

class PS2DepTest : public DepExpsTest {
 protected:
  PS2DepTest() {
    Tree rules(std::string("(") + kHeads + " " + kRelations + ")");
    testsupport::Captured captured;
    converter_.init(rules.get());
    EXPECT_EQ(captured.err(), "");
  }

  // The label of the head child that the rules choose in `phrase`.
  std::string head(const std::string& phrase) const {
    Tree t(phrase);
    const IRSlist* h = converter_.findHeadChild(*t);
    if (h == nullptr) return "null";
    if (!h->is_list()) return h->val();
    return h->first()->is_list() ? "(...)" : h->first()->val();
  }
  // The text form of the conversion of `tree`, without its first line.
  std::string converted(const std::string& tree) {
    Tree t(tree);
    Deps deps;
    int counter = 1;
    converter_.convert(*t, deps, counter);
    std::ostringstream out;
    deps.print(out, nullptr);
    const std::string s = out.str();
    return s.empty() ? s : s.substr(s.find('\n') + 1);
  }

  PS2Dep converter_;
};

TEST_F(PS2DepTest, AnAtomConditionHoldsForLabelsThatBeginWithIt) {
  IRSlist np("NP");
  std::unique_ptr<LExp> cond = make_cond(np);
  ASSERT_NE(cond, nullptr);
  for (const char* label : {"NP", "NP-SBJ", "NP-TMP-2", "NPX"}) {
    EXPECT_NE(cond->eval(const_cast<char*>(label), char_ptr_type()), nullptr) << label;
  }
  for (const char* label : {"VP", "XNP"}) {
    EXPECT_EQ(cond->eval(const_cast<char*>(label), char_ptr_type()), nullptr) << label;
  }
  EXPECT_EQ(cond->eval(nullptr, char_ptr_type()), nullptr);
}

TEST_F(PS2DepTest, EmptyElementsAndPhrasesOfThemStandForNoWords) {
  const struct {
    const char* item;
    bool empty;
  } cases[] = {
      {"(-NONE- *T*-1)", true},
      {"(NP-SBJ (-NONE- *))", true},
      {"(NP (-NONE- *) (-NONE- *U*))", true},
      {"(NP)", true},
      {"(NP (NN dog))", false},
      {"(NP (-NONE- *) (NN dog))", false},
      {"(NN dog)", false},
      {"(-none- *)", false},
      {"((NP (-NONE- *)))", true},
  };
  for (const auto& c : cases) {
    Tree t(c.item);
    EXPECT_EQ(PS2Dep::emptyCategory(t.get()), c.empty) << c.item;
  }
  IRSlist atom("dog");
  EXPECT_FALSE(PS2Dep::emptyCategory(&atom));
  EXPECT_FALSE(PS2Dep::emptyCategory(nullptr));
}

TEST_F(PS2DepTest, HeadRulesChooseTheHeadChild) {
  const struct {
    const char* phrase;
    const char* head;
  } cases[] = {
      // The first condition is tried against every child before the next.
      {"(S (NP (NN a)) (VP (VB b)) (. .))", "VP"},
      {"(NP-SBJ (DT the) (NN dog) (NNS dogs))", "NNS"},  // from the right
      {"(NP (DT the) (NP (NN dog)) (NN x))", "NN"},
      // From the left, VB holds for VBD (prefix), the leftmost match wins.
      {"(VP (VBD saw) (NP (NN x)) (VB see))", "VBD"},
      {"(VP (MD can) (VB see))", "VB"},
      // Empty children are passed over.
      {"(NP (NN x) (NN (-NONE- *)))", "NN"},
      // No rule holds: the last child.
      {"(ADJP (JJ big) (NN x) (RB very))", "RB"},
      // The rule holds but finds nothing: its direction chooses the end.
      {"(VP (ADVP (RB so)) (NP (NN x)))", "ADVP"},
      {"(NP (DT the) (JJ big))", "JJ"},
      // One child is the head; no child: the label itself.
      {"(VP (NP (NN x)))", "NP"},
      {"(VP)", "VP"},
      // A list without label: all its items are children.
      {"((S (VP (VB go))))", "S"},
  };
  for (const auto& c : cases) EXPECT_EQ(head(c.phrase), c.head) << c.phrase;
  EXPECT_EQ(converter_.findHeadChild(IRSlist("atom")), nullptr);
}

TEST_F(PS2DepTest, TheFirstMatchingRelationNamesTheDependency) {
  const struct {
    const char* parent;
    const char* head;
    const char* dependent;
    const char* rel;
  } cases[] = {
      {"S", "VP", "NP-SBJ-1", "subj"}, {"NP", "NN", "JJ", "nil"}, {"NP", "NNS", "DT", "det"},
      {"S", "VP", ".", "punc"},        {"VP", "VB", ".", "punc"}, {"VP", "MD", "NP", "null"},
  };
  for (const auto& c : cases) {
    const char* rel = converter_.relation(c.parent, c.head, c.dependent);
    EXPECT_EQ(std::string(rel != nullptr ? rel : "null"), c.rel) << c.parent << " " << c.dependent;
  }
}

TEST_F(PS2DepTest, ConvertsATreebankTreeWithATrace) {
  EXPECT_EQ(converted("( (S (NP-SBJ-1 (DT The) (JJ old) (NN dog)) "
                      "(VP (VBD was) (VP (VBN seen) (NP (-NONE- *-1)))) (. .)) )"),
            "1\t(The\t~\tDT\t3\tdet)\n"
            "2\t(old)\n"  // a nil dependent keeps its position
            "3\t(dog\t~\tNN\t4\tsubj)\n"
            "4\t(was\t~\tVBD\t*)\n"
            "5\t(seen\t~\tVBN\t4)\n"
            "6\t(.\t~\t.\t4\tpunc)\n"
            ")\n");
}

TEST_F(PS2DepTest, APreterminalGivesItsWordTheCategory) {
  PS2Dep plain;
  Tree pre("(DT the)");
  Deps deps;
  int counter = 1;
  DepTree* node = plain.convert(*pre, deps, counter);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(std::string(node->cat()), "DT");
  EXPECT_EQ(std::string(node->word()), "the");
  EXPECT_EQ(node->pos(), 1);
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(deps.tree(), node);
  // The worked example: (NP (DT the) (NN dog)) with (NP (NN)) and (det NP NN DT).
  Tree rules("(((NP (NN))) ((det NP NN DT)))");
  plain.init(rules.get());
  Tree np("(NP (DT the) (NN dog))");
  Deps out;
  counter = 1;
  DepTree* dog = plain.convert(*np, out, counter);
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(std::string(dog->word()), "dog");
  ASSERT_NE(dog->first(), nullptr);
  EXPECT_EQ(std::string(dog->first()->word()), "the");
  EXPECT_EQ(std::string(dog->first()->rel()), "det");
}

TEST_F(PS2DepTest, AHeadChildWithoutWordsLeavesTheOtherChildrenUnattached) {
  EXPECT_EQ(converted("(ADJP (JJ big) (X (-NONE- *)))"), "1\t(big)\n)\n");
}

TEST_F(PS2DepTest, DeepTreesConvert) {
  const int depth = 20000;
  std::string text;
  for (int i = 0; i < depth; ++i) text += "(X ";
  text += "(NN deep)";
  text += std::string(depth, ')');
  EXPECT_EQ(converted(text), "1\t(deep\t~\tNN\t*)\n)\n");
}

TEST_F(PS2DepTest, DefinitionsWithMissingPartsAreReportedAndLeftOut) {
  PS2Dep partial;
  Tree rules("(((NP) (VP l) (S (VP))) ((subj S VP) (obj VP VB NP)))");
  testsupport::Captured captured;
  partial.init(rules.get());
  EXPECT_EQ(captured.err(),
            "PS2Dep: a head rule needs a category and a list of child conditions\n"
            "PS2Dep: a head rule needs a category and a list of child conditions\n"
            "PS2Dep: a relation needs a name and three conditions\n");
  EXPECT_EQ(std::string(partial.relation("VP", "VB", "NP")), "obj");
  EXPECT_EQ(partial.relation("S", "VP", "NP"), nullptr);
}

// ---- tree2deps ----

class Tree2DepsTest : public DepExpsTest {
 protected:
  std::string run(const std::string& trees, const std::string& options = "") {
    dir_.write("trees.mrg", trees);
    testsupport::Captured captured;
    interpret("(tree2deps :file " + dir_.file("trees.mrg") + " " + options + " " + kHeads + " " +
              kRelations + ")");
    err_ = captured.err();
    return captured.out();
  }
  // The output without the ":id" lines, whose tags vary.
  static std::string without_ids(const std::string& out) {
    std::string s;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("(:id", 0) != 0) s += line + "\n";
    }
    return s;
  }

  testsupport::TempDir dir_;
  std::string err_;
};

constexpr const char* kTwoTrees =
    "( (S (NP-SBJ (DT The) (NN dog))\n"
    "    (VP (VB barked))))\n"
    "( (S (NP-SBJ (NNS Dogs)) (VP (VB bark)) (. .)))\n";

TEST_F(Tree2DepsTest, ConvertsAndPrintsEveryTree) {
  EXPECT_EQ(without_ids(run(kTwoTrees)),
            ";;1\n1\t(The\t~\tDT\t2\tdet)\n2\t(dog\t~\tNN\t3\tsubj)\n3\t(barked\t~\tVB\t*)\n)\n\n"
            ";;2\n1\t(Dogs\t~\tNNS\t2\tsubj)\n2\t(bark\t~\tVB\t*)\n3\t(.\t~\t.\t2\tpunc)\n)\n\n");
  EXPECT_EQ(err_, "");
}

TEST_F(Tree2DepsTest, AppliesTheNamedRulesAndReadsWithTheNamedTokenizer) {
  interpret("(def-tree-rules t2d-rules (down (node (rel (str= det))) (set-rel (match) (str D))))");
  // The tokenizer keeps ';' inside words.
  interpret("(def-tokenizer :name t2d-words \" \\t\\n\\r\" \"()\" \"()\" \"\" \"\" \"\")");
  const std::string out = without_ids(run("( (S (NP-SBJ (DT The) (NN a;b)) (VP (VB go))))",
                                          ":rules t2d-rules :tokenizer t2d-words"));
  EXPECT_NE(out.find("1\t(The\t~\tDT\t2\tD)\n2\t(\"a;b\"\t"), std::string::npos) << out;
  EXPECT_EQ(err_, "");
}

TEST_F(Tree2DepsTest, UnbalancedBracketsAreReportedAndTheOtherTreesConverted) {
  const std::string trees =
      "( (S (NP-SBJ (DT The) (NN dog)\n"  // NP-SBJ lacks its ')'
      "    (VP (VB barked))))\n"
      "))\n"
      "( (S (NP-SBJ (NNS Dogs)) (VP (VB bark)) (. .)))\n"
      "( (S (VP (VB go))\n";
  const std::string out = without_ids(run(trees));
  EXPECT_EQ(err_, dir_.file("trees.mrg") + ": a ')' outside every tree is passed over\n" +
                      dir_.file("trees.mrg") +
                      ": tree 3 lacks 2 closing brackets; it ends at the end of the file\n");
  EXPECT_NE(out.find(";;2\n1\t(Dogs\t~\tNNS\t2\tsubj)\n"), std::string::npos) << out;
  EXPECT_NE(out.find(";;3\n1\t(go\t~\tVB\t*)\n"), std::string::npos) << out;
}

TEST_F(Tree2DepsTest, ATreeLackingBracketsEndsWhereTheNextLineBeginsATree) {
  const std::string trees =
      "( (S (NP-SBJ (NNS Dogs)) (VP (VB bark))\n"
      "( (S (NP-SBJ (NNS Cats)) (VP (VB purr))))\n";
  const std::string out = without_ids(run(trees));
  EXPECT_EQ(err_, dir_.file("trees.mrg") +
                      ": tree 1 lacks 2 closing brackets; it ends where the next line begins "
                      "with '('\n");
  EXPECT_EQ(out,
            ";;1\n1\t(Dogs\t~\tNNS\t2\tsubj)\n2\t(bark\t~\tVB\t*)\n)\n\n"
            ";;2\n1\t(Cats\t~\tNNS\t2\tsubj)\n2\t(purr\t~\tVB\t*)\n)\n\n");
}

TEST_F(Tree2DepsTest, WithoutAFileNothingHappens) {
  testsupport::Captured captured;
  interpret("(tree2deps)");
  interpret("(tree2deps :file " + dir_.file("none.mrg") + ")");
  EXPECT_EQ(captured.out(), "");
  EXPECT_EQ(captured.err(), "tree2deps: :file is needed\nThe file " + dir_.file("none.mrg") +
                                " cannot be opened\n");
}

}  // namespace
}  // namespace lorvan::testing_depexp
