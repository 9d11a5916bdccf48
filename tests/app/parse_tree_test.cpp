/*
 * Checks the parse tree's printers, node handling, conversion from dependency structures and
 * parsing through the library. Trees are built by hand with make_node, or read by Deps and
 * converted with deptree2parsenode; the same tree is then printed as a dependency listing, as
 * triples and in bracketed form. The DepsConversion suite starts the runtime and defines the
 * attribute list pt-agr once for all its tests. grammar() starts the library with the test grammar
 * once per process, and the parsing tests rely on no parser existing before it runs. Globals that
 * a test changes (empty_cat_str, VanticParser::MAX_PITEMS) are put back before its checks.
 */
#include "parse_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/parse_tree_builder.h"
#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "deptree/deps.h"
#include "features/att_interpreter_list.h"
#include "features/features_commands.h"
#include "lbitset.h"
#include "lorvan.h"
#include "parser/vantic_parser.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

// Fields of one node as make_node sets them. A null pointer leaves that field unset, and -1 as
// head_pos is the value a fresh node has anyway.
struct NodeFields {
  const char* label;
  const char* word;
  const char* root;
  const char* category;
  const char* relation;
  int head_pos;
};

// Each setter copies its text into `tree`, so string literals and temporaries may be passed.
std::unique_ptr<ParseNode> make_node(ParseTree& tree, const NodeFields& fields) {
  auto node = std::make_unique<ParseNode>(&tree);
  node->label(fields.label);
  node->word(fields.word);
  node->root(fields.root);
  node->category(fields.category);
  node->relation(fields.relation);
  node->head_pos(fields.head_pos);
  return node;
}

// "John runs": runs (V) governs John (N) by s, under the top node E0.
ParseNode* john_runs(ParseTree& tree) {
  // The top node carries label E0, an empty word and position -1. The words' positions count from
  // 0, while their labels count from 1.
  auto top = make_node(tree, {"E0", "", nullptr, nullptr, nullptr, -1});
  auto runs = make_node(tree, {"2", "runs", "run", "V", nullptr, 1});
  // ord_insert takes ownership of the child and places it by head_pos.
  runs->ord_insert(make_node(tree, {"1", "John", "John", "N", "s", 0}));
  top->ord_insert(std::move(runs));
  // root() takes the node and hands back the previous root, which is dropped here.
  tree.root(std::move(top));
  return tree.root();
}

// The dependency listing of `node` as a string.
std::string listing(const ParseNode* node) {
  std::ostringstream out;
  print_dependency_tree(node, out);
  return out.str();
}

// The triples of `node` as a string.
std::string triples(const ParseNode* node) {
  std::ostringstream out;
  print_triples(node, out);
  return out.str();
}

// With no root, the listing and the triples are empty, and the bracketed print is only a line end.
TEST(ParseTreePrinters, NothingForAMissingRoot) {
  ParseTree tree;
  EXPECT_EQ(listing(tree.root()), "");
  EXPECT_EQ(triples(tree.root()), "");
  std::ostringstream bracketed;
  tree.print(bracketed);
  EXPECT_EQ(bracketed.str(), "\n");
}

TEST(ParseTreePrinters, HeadsComeBetweenTheirLeftAndRightDependents) {
  ParseTree tree;
  auto top = make_node(tree, {"E0", "", nullptr, nullptr, nullptr, -1});
  auto saw = make_node(tree, {"2", "saw", "see", "V", nullptr, 1});
  saw->ord_insert(make_node(tree, {"3", "Mary", "Mary", "N", "o", 2}));
  saw->ord_insert(make_node(tree, {"1", "I", "i", "N", "s", 0}));
  top->ord_insert(std::move(saw));
  EXPECT_EQ(listing(top.get()),
            "(\n"
            "1\tI\t~\tN\t2\ts\t(gov see)\n"
            "2\tsaw\tsee\tV\t*\t\n"
            "3\tMary\t~\tN\t2\to\t(gov see)\n"
            ")");
  // Each triple is the head's root, head category:relation:dependent category, and the dependent's
  // root.
  EXPECT_EQ(triples(top.get()), "see\tV:s:N\ti\nsee\tV:o:N\tMary\n");
}

// One line of the listing for a node under the top node or under a word.
TEST(ParseTreePrinters, NodeLineColumnsAndOptionalFields) {
  // Each case builds a fresh tree and prints only the node under test, plus the top node to show
  // that it prints nothing.
  struct Case {
    const char* name;
    const char* top_root;  // the top node's root
    bool under_word;       // under the word "saw" (label 2, root see)
    NodeFields node;
    bool with_antecedent;  // the antecedent is labelled 7
    bool with_features;    // (num pl) (per 3)
    const char* line;
  };
  // A missing root prints an empty column and a missing category prints U. A missing or empty word
  // prints "()". The head column gives the governor's label, and "(gov ...)" its root.
  const Case cases[] = {
      {"word equal to its root ignoring case", nullptr, true, {"1", "Dogs", "dogs", "N", "s", 0},
       false, false, "1\tDogs\t~\tN\t2\ts\t(gov see)\n"},
      {"root of its own", nullptr, true, {"1", "Dogs", "dog", "N", "s", 0}, false, false,
       "1\tDogs\tdog\tN\t2\ts\t(gov see)\n"},
      {"no root, no category, no relation", nullptr, true, {"1", "x", nullptr, nullptr, nullptr, 0},
       false, false, "1\tx\t\tU\t2\t\t(gov see)\n"},
      {"no word", nullptr, true, {"E1", nullptr, nullptr, "T", "r", 0}, false, false,
       "E1\t()\t\tT\t2\tr\t(gov see)\n"},
      {"empty word", nullptr, true, {"E1", "", "~", "T", "r", 0}, false, false,
       "E1\t()\t~\tT\t2\tr\t(gov see)\n"},
      {"under the top node", nullptr, false, {"2", "saw", "see", "V", nullptr, 1}, false, false,
       "2\tsaw\tsee\tV\t*\t\n"},
      {"under a top node with a root", "topRoot", false, {"2", "saw", "see", "V", nullptr, 1},
       false, false, "2\tsaw\tsee\tV\t*\t\t(gov topRoot)\n"},
      {"antecedent and features", nullptr, true, {"E1", nullptr, nullptr, "T", "r", 0}, true, true,
       "E1\t()\t\tT\t2\tr\t(gov see)\t(antecedent 7)\t(atts (num pl) (per 3))\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParseTree tree;
    auto top = make_node(tree, {"E0", "", c.top_root, nullptr, nullptr, -1});
    // The antecedent is owned here, not by the tree, and lives to the end of the iteration, past
    // the print. Only its label 7 is printed.
    auto antecedent = make_node(tree, {"7", "it", nullptr, nullptr, nullptr, 6});
    auto node = make_node(tree, c.node);
    if (c.with_antecedent) node->antecedent(antecedent.get());
    if (c.with_features) {
      node->add_feature("num", "pl");
      node->add_feature("per", "3");
    }
    // The pointer is taken before `node` is moved into its parent, which then owns it.
    ParseNode* printed = node.get();
    // Under the word the head column shows saw's label 2 and "(gov see)". Directly under the top
    // node it shows "*", and adds "(gov ...)" only when the top node has a root.
    if (c.under_word) {
      auto saw = make_node(tree, {"2", "saw", "see", "V", nullptr, 1});
      saw->ord_insert(std::move(node));
      top->ord_insert(std::move(saw));
    } else {
      top->ord_insert(std::move(node));
    }
    std::ostringstream out;
    print_dependency_node(printed, out);
    EXPECT_EQ(out.str(), c.line);
    std::ostringstream top_line;
    print_dependency_node(top.get(), top_line);
    EXPECT_EQ(top_line.str(), "");
  }
}

// The top node is an unlabelled stack node, so the head column of its child prints "*".
TEST(ParseTreePrinters, EmptyCategoryTextIsChangeable) {
  ParseTree tree;
  ParseNode top(&tree);
  top.ord_insert(make_node(tree, {"E1", nullptr, nullptr, "T", "r", 0}));
  const char* saved = empty_cat_str;
  // empty_cat_str is the text printed in place of a missing word. It is restored before the check,
  // so a failing expectation does not leave it changed for later tests.
  empty_cat_str = "EMPTY";
  std::ostringstream out;
  print_dependency_node(top.children()[0].get(), out);
  empty_cat_str = saved;
  EXPECT_EQ(out.str(), "E1\tEMPTY\t\tT\t*\tr\n");
}

TEST(ParseTreePrinters, BracketedWordsThatNeedQuotes) {
  struct Case {
    const char* word;
    const char* printed;
  };
  const Case cases[] = {
      {"plain", "(N plain)"},     {"a b", "(N \"a b\")"}, {"(", "(N \"(\")"},
      {"x)", "(N \"x)\")"},       {"\"", "(N \"\\\"\")"}, {"tab\there", "(N \"tab\there\")"},
  };
  for (const Case& c : cases) {
    ParseTree tree;
    auto leaf = make_node(tree, {"1", c.word, nullptr, "N", nullptr, 0});
    std::ostringstream out;
    leaf->print_root(out);
    EXPECT_EQ(out.str(), c.printed) << c.word;
  }
}

// Inserted as c3, a1, b2, a2·1: the result is ordered by position, and a and a2, both at 1, stay
// in arrival order. Each child's parent becomes `parent`.
TEST(ParseTreeNodes, OrdInsertKeepsHeadOrderAndEqualPositionsInArrivalOrder) {
  ParseTree tree;
  ParseNode parent(&tree);
  for (auto [label, pos] : {std::pair{"c", 3}, {"a", 1}, {"b", 2}, {"a2", 1}}) {
    parent.ord_insert(make_node(tree, {label, "w", nullptr, nullptr, nullptr, pos}));
  }
  std::string order;
  for (const auto& child : parent.children()) {
    order += std::string(child->label()) + " ";
    EXPECT_EQ(child->parent(), &parent);
  }
  EXPECT_EQ(order, "a a2 b c ");
}

// The word and the feature value are copies held by the tree, so changing `text` afterwards leaves
// them as they were. A fresh node has no root, position -1 and weight 0. add_weight adds up, 1.5 +
// 1.0 = 2.5, and get_str joins its arguments, skipping the null one.
TEST(ParseTreeNodes, StringsAreCopiesHeldByTheTree) {
  ParseTree tree;
  std::string text = "original";
  auto node = std::make_unique<ParseNode>(&tree);
  node->word(text.c_str());
  node->add_feature("att", text.c_str());
  text.assign("changed!");
  EXPECT_STREQ(node->word(), "original");
  EXPECT_STREQ(node->features()[0].value, "original");
  EXPECT_EQ(node->root(), nullptr);
  EXPECT_EQ(node->head_pos(), -1);
  EXPECT_EQ(node->weight(), 0);
  node->add_weight(1.5f);
  node->add_weight(1.0f);
  EXPECT_FLOAT_EQ(node->weight(), 2.5f);
  EXPECT_STREQ(tree.get_str("a", nullptr, "b", "c", "d"), "abcd");
}

// Setting a new root gives ownership of the old one back to the caller; reset leaves the tree
// without a root and ready for reuse.
TEST(ParseTreeNodes, SettingTheRootHandsBackThePreviousOneAndResetEmpties) {
  ParseTree tree;
  ParseNode* first = john_runs(tree);
  auto previous = tree.root(std::make_unique<ParseNode>(&tree));
  EXPECT_EQ(previous.get(), first);
  EXPECT_NE(tree.root(), first);
  previous.reset();
  tree.reset();
  EXPECT_EQ(tree.root(), nullptr);
  john_runs(tree);  // the tree can be used again
  EXPECT_EQ(triples(tree.root()), "run\tV:s:N\tJohn\n");
}

// ---- Conversion of dependency structures ----

// Dependency structures read from their text form, with the attribute type
// "pt-agr" (+/-plu, (per N), (num sg|pl)) for the ones that carry vectors.
class DepsConversion : public ::testing::Test {
 protected:
  // Runs once before any fixture of the suite is built; that order matters because the member
  // deps_ is built with agr().
  static void SetUpTestSuite() {
    testsupport::start_runtime();
    CmdInterpreter::the_interpreter->interpret(
        "(def-att-list pt-agr (defattribute plu BinAtt) (defattribute per IntAtt)"
        " (defattribute num DisjAtt (allowable-values sg pl)))");
  }

  static const AttInterpreterList* agr() { return AttInterpreterList::get_att_list("pt-agr"); }

  // A bit set with the index of each named pt-agr attribute set.
  static LBitSet atts(std::initializer_list<const char*> names) {
    LBitSet set;
    for (const char* name : names) set.set(AttInterpreterList::get_att("pt-agr", name));
    return set;
  }

  // Reads `text` into deps_ and makes its conversion the root of tree_.
  ParseNode* convert(const char* text, const LBitSet* shown = nullptr) {
    deps_.read(text);
    // The converted node becomes tree_'s root; a previous root is dropped.
    tree_.root(deptree2parsenode(deps_.tree(), shown, tree_));
    return tree_.root();
  }

  Deps deps_{agr()};
  ParseTree tree_;
};

TEST_F(DepsConversion, TwoWordSentenceInEveryFormat) {
  // In the text form each word is label, then (word root category head-label relation), with "~"
  // for a root equal to the word and "*" for the head of the sentence. The bracketed print shows
  // John's root as John, so "~" is resolved during conversion.
  ParseNode* top = convert("(:id x 1 (John ~ N 2 s) 2 (runs run V *))");
  EXPECT_STREQ(top->label(), "E0");
  EXPECT_EQ(listing(top), "(\n1\tJohn\t~\tN\t2\ts\t(gov run)\n2\truns\trun\tV\t*\t\n)");
  EXPECT_EQ(triples(top), "run\tV:s:N\tJohn\n");
  std::ostringstream bracketed;
  tree_.print(bracketed);
  EXPECT_EQ(bracketed.str(), "\n( \n  (V runs (root run)\n    (N John (root John) (relation s))))\n");
}

TEST_F(DepsConversion, NodeFieldsAreCopiesThatOutliveTheStructure) {
  convert("(:id x (The ~ DT < dog det) (dog ~ NN *))");
  const ParseNode* dog = tree_.root()->children()[0].get();
  // The structure is cleared and refilled, yet the converted nodes keep their own copies.
  deps_.clear();
  deps_.read("(:id y (zzz ~ Q *))");
  EXPECT_STREQ(dog->word(), "dog");
  EXPECT_STREQ(dog->category(), "NN");
  EXPECT_EQ(dog->relation(), nullptr);  // none in the text
  EXPECT_EQ(dog->head_pos(), 2);
  EXPECT_EQ(dog->low(), 2);
  const ParseNode* the = dog->children()[0].get();
  EXPECT_STREQ(the->root(), "The");
  EXPECT_STREQ(the->relation(), "det");
  EXPECT_EQ(the->parent(), dog);
}

TEST_F(DepsConversion, EmptyNodesAntecedentsAndTheTopRoot) {
  // E1 is a trace under b whose antecedent is c; the listing gives its
  // line in the place of its span and names the antecedent by label.
  ParseNode* top = convert(
      "(:id p 1 (a ~ X 3 r0) E1 (() ~ T 3 r1 (ante 2)) 2 (c ~ Y 3 r2) 3 (b ~ Z *))");
  EXPECT_EQ(listing(top),
            "(\n"
            "1\ta\t~\tX\t3\tr0\t(gov b)\n"
            "E1\t()\t~\tT\t3\tr1\t(gov b)\t(antecedent 2)\n"
            "2\tc\t~\tY\t3\tr2\t(gov b)\n"
            "3\tb\t~\tZ\t*\t\n"
            ")");
  EXPECT_EQ(triples(top), "b\tZ:r0:X\ta\nb\tZ:r1:T\t~\nb\tZ:r2:Y\tc\n");
}

// A node without a position sorts by the lowest position down its
// first-child chain when that comes before its low, else by its low.
TEST_F(DepsConversion, HeadPositionOfNodesWithoutAWord) {
  // For example, low 1 with a child at 2 gives 1, low 3 with a child at 2 gives 2, and low 3 with
  // a child at 2 below an empty node of low 1 gives 1.
  constexpr int kNone = -9;
  struct Case {
    int low;
    int middle_low;  // kNone: no empty node between the node and its child
    int child_pos;   // 0: no child
    int head_pos;
  };
  const Case cases[] = {
      {-1, kNone, 2, 2}, {3, kNone, 2, 2}, {1, kNone, 2, 1}, {3, kNone, 0, 3},
      {-1, kNone, 0, -1},
      // Down a chain of two empty nodes.
      {3, -1, 2, 2}, {3, 1, 2, 1}, {-1, 0, 2, -1}, {2, kNone, 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "low " << c.low << " middle " << c.middle_low << " child "
                                      << c.child_pos);
    Deps deps;
    // Three words give the positions that child_pos names.
    for (const char* w : {"x", "y", "z"}) deps.add_word(w);
    DepTree* empty = deps.new_node();
    empty->low(c.low);
    DepTree* bottom = empty;
    if (c.middle_low != kNone) {
      bottom = deps.new_node();
      bottom->low(c.middle_low);
      empty->ord_insert(bottom);
    }
    if (c.child_pos > 0) {
      DepTree* child = deps.new_node();
      child->init(c.child_pos, "r");
      bottom->ord_insert(child);
    }
    // The empty node becomes the structure's tree. The conversion puts a top node above it, hence
    // children()[0].
    deps.init(empty);
    ParseTree tree;
    auto top = deptree2parsenode(deps.tree(), nullptr, tree);
    const ParseNode* converted = top->children()[0].get();
    EXPECT_EQ(converted->head_pos(), c.head_pos);
    EXPECT_STREQ(converted->word(), "");  // no word outside the sentence
    EXPECT_STREQ(converted->label(), "E1");
  }
}

// dogs carries +plu, per 3 and num pl. Only the attributes in `shown` become features, so a null
// or empty selection gives none. Selecting num and per prints per first, because pt-agr defines
// plu, per, num in that order.
TEST_F(DepsConversion, ShownAttributesBecomeFeaturesInIndexOrder) {
  const char* text = "(:id v 1 (dogs dog NNS * (atts (+plu (per 3) (num pl)))) 2 (bark ~ V > dogs))";
  struct Case {
    const char* name;
    LBitSet shown;
    bool select;
    const char* dogs_line;
  };
  const Case cases[] = {
      {"none selected", {}, false, "1\tdogs\tdog\tNNS\t*\t\n"},
      {"empty selection", {}, true, "1\tdogs\tdog\tNNS\t*\t\n"},
      {"in index order", atts({"num", "per"}), true,
       "1\tdogs\tdog\tNNS\t*\t\t(atts (per 3) (num pl))\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.reset();
    ParseNode* top = convert(text, c.select ? &c.shown : nullptr);
    std::ostringstream line;
    print_dependency_node(top->children()[0].get(), line);
    EXPECT_EQ(line.str(), c.dogs_line);
    // The node without a vector shows nothing.
    ASSERT_EQ(top->children()[0]->children().size(), 1u);
    EXPECT_TRUE(top->children()[0]->children()[0]->features().empty());
  }
}

TEST_F(DepsConversion, NullTreeConvertsToNothing) {
  EXPECT_EQ(deptree2parsenode(nullptr, nullptr, tree_), nullptr);
}

// Relies on no parser having been made in this process yet; grammar() below makes one. A tree that
// already has a root keeps it.
TEST(ParseTreeParsing, WithoutAParserTheTreeIsLeftAsItIs) {
  ParseTree tree;
  parse("John runs", tree);
  EXPECT_EQ(tree.root(), nullptr);
  ParseNode* kept = john_runs(tree);
  // The word-list form of parse takes a null-terminated array.
  const char* words[] = {"John", "runs", nullptr};
  parse(words, tree);
  EXPECT_EQ(tree.root(), kept);
}

// Starts up once with the grammar of tests/data/app (N and V; subjects s,
// objects o) and returns its parser.
VanticParser& grammar() {
  // The flag makes initialize_lorvan run once per process, however many tests call grammar().
  static bool started = false;
  if (!started) initialize_lorvan(LORVAN_APP_TEST_DATA);
  started = true;
  return *VanticParser::the_parser;
}

TEST(ParseTreeParsing, TreesKeepTheirStringsAcrossLaterParses) {
  grammar();
  ParseTree first;
  parse("John sees Mary", first);
  const std::string listed = listing(first.root());
  // Each tree holds its own copies of the strings, so a later parse into `second` leaves the
  // listing of `first` unchanged.
  EXPECT_EQ(triples(first.root()), "sees\tV:s:N\tJohn\nsees\tV:o:N\tMary\n");

  ParseTree second;
  const char* words[] = {"Mary", "runs", nullptr};
  parse(words, second);
  EXPECT_EQ(triples(second.root()), "runs\tV:s:N\tMary\n");
  EXPECT_EQ(listing(first.root()), listed);

  // A writable array, since extract_features takes a non-const buffer. Of the names, nosuch is
  // dropped and the repeated num gives one feature, as the single "num sg" below shows.
  char names[] = "num\tnosuch  num";
  extract_features(names);
  second.reset();
  parse("John runs", second);
  ASSERT_NE(second.root(), nullptr);
  const ParseNode* runs = second.root()->children()[0].get();
  ASSERT_EQ(runs->features().size(), 1u);
  EXPECT_STREQ(runs->features()[0].name, "num");
  EXPECT_STREQ(runs->features()[0].value, "sg");
}

TEST(ParseTreeParsing, AFailedParseShowsNothingOfTheSentenceBefore) {
  VanticParser& parser = grammar();
  ParseTree tree;
  parse("John sees Mary", tree);
  ASSERT_NE(tree.root(), nullptr);
  // More words than the item pool may hold: seeding runs out of items.
  const int saved = VanticParser::MAX_PITEMS;
  // With the limit at the pool size and one word more than it holds, seeding runs out of items and
  // the parse fails. The limit is restored right after the parse, before any check can stop the
  // test.
  VanticParser::MAX_PITEMS = parser.pool_size();
  std::vector<const char*> words(parser.pool_size() + 1, "John");
  words.push_back(nullptr);
  tree.reset();
  parse(words.data(), tree);
  VanticParser::MAX_PITEMS = saved;
  // A failed parse leaves the tree without a root rather than showing the earlier sentence, and
  // the parser still works afterwards.
  EXPECT_EQ(tree.root(), nullptr);
  tree.reset();
  parse("John runs", tree);
  EXPECT_EQ(triples(tree.root()), "runs\tV:s:N\tJohn\n");
}

}  // namespace
}  // namespace lorvan
