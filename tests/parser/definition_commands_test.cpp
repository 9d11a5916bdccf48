// The definition commands: parsers, categories, positions, relations,
// attribute sets, roots, and their messages for what is not defined.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "parser/dep_rel.h"
#include "parser/root_cate.h"
#include "parser_fixture.h"

namespace lorvan::parsertest {
namespace {

// Fixture of the definition tests: each test defines a parser through the inherited define, then
// inspects it through parser_, cat and the parser's accessors, or reads back the messages it
// printed.
class DefinitionTest : public ParserTest {
 protected:
  // A parser with the base categories and `grammar`; returns what the
  // definitions printed on the error stream.
  std::string define_err(const std::string& grammar, const std::string& options = "") {
    // The capture must exist before define runs so that messages printed while defining are
    // caught; io.err() is read before io goes out of scope at the return.
    Captured io;
    // Det, A and N come first so that `grammar` can refer to them; only N sees the attributes cat
    // and num.
    define("(def-category Det) (def-category A) (def-category N (visible-atts (cat num)))" +
               grammar,
           options);
    return io.err();
  }
};

// With no options the parser is named name_, becomes the current parser and gets the empty
// category EC with relation ECR, which get_category cannot find by name.
TEST_F(DefinitionTest, ParserBecomesCurrentAndIsANamedObject) {
  define("");
  EXPECT_EQ(get_named_obj(name_.c_str(), "VanticParser", 1), parser_);
  EXPECT_TRUE(parser_->usable());
  EXPECT_STREQ(parser_->empty_category()->name(), "EC");
  EXPECT_STREQ(parser_->empty_category_rel()->type(), "ECR");
  EXPECT_EQ(parser_->get_category("EC", 0), nullptr) << "the empty category is not in the table";
}

// A second definition under the same name prints "Duplicate definition", and the_parser still
// points at the first parser.
TEST_F(DefinitionTest, DuplicateParserNameIsRefused) {
  define("");
  Captured io;
  run("(def-vantic-parser " + name_ + " :attribute-vector-type syn :lexical-analyzer LA)");
  EXPECT_EQ(VanticParser::the_parser, parser_);
  EXPECT_NE(io.err().find("Duplicate definition"), std::string::npos);
}

TEST_F(DefinitionTest, EmptyCategoryNamesAreOptions) {
  define("", ":empty-category Gap :empty-category-rel gap");
  EXPECT_STREQ(parser_->empty_category()->name(), "Gap");
  EXPECT_STREQ(parser_->empty_category_rel()->type(), "gap");
}

// Each list reports its own unknown names, yet the known names in the same list are kept, as the
// cat bit of show_attributes shows. The second parser takes the name name_ + "b" so that it is not
// refused as a duplicate.
TEST_F(DefinitionTest, UnknownAttributeNamesInParserListsAreReported) {
  std::string err =
      define_err("", ":lexical-attributes (bogus1) :show-attributes (cat bogus2)");
  EXPECT_NE(err.find("lexical attributes: bogus1 is not an attribute name"), std::string::npos);
  EXPECT_NE(err.find("show attributes: bogus2 is not an attribute name"), std::string::npos);
  ASSERT_NE(parser_->show_attributes(), nullptr);
  EXPECT_TRUE(parser_->show_attributes()->test(builtin_atts().cat));
  Captured io;
  run("(def-vantic-parser " + name_ + "b :attribute-vector-type syn "
      ":default-percolating-attributes (cat bogus3))");
  EXPECT_NE(io.err().find("default percolating attributes: bogus3 is not an attribute name"),
            std::string::npos);
  EXPECT_TRUE(VanticParser::the_parser->default_percolating_atts().test(builtin_atts().cat));
}

// Because num is declared lexical it is left out of non_lexical_atts, so the N item built over
// "dog" at span 1..1 has num undefined while cat stays non-lexical.
TEST_F(DefinitionTest, LexicalAttributesAreNotCopiedIntoItems) {
  define("(load \"np.lsp\")", ":lexical-attributes (num)");
  EXPECT_FALSE(parser_->non_lexical_atts().test(AttInterpreterList::get_att("syn", "num")));
  EXPECT_TRUE(parser_->non_lexical_atts().test(builtin_atts().cat));
  ASSERT_TRUE(parse("dog"));
  PItem* dog = item("N", 1, 1);
  ASSERT_NE(dog, nullptr);
  EXPECT_FALSE(dog->defined(AttInterpreterList::get_att("syn", "num")));
}

// Without :attribute-vector-type the parser still becomes the_parser but is not usable: parse
// returns false and new_pitem gives null even after categories are defined.
TEST_F(DefinitionTest, MissingAttributeTypeGivesAParserThatRefusesToParse) {
  init_runtime();
  Captured io;
  run("(def-vantic-parser NoType :lexical-analyzer LA)");
  VanticParser* p = VanticParser::the_parser;
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->usable());
  EXPECT_NE(io.err().find("no attribute-vector type"), std::string::npos);
  run("(def-category N) (def-modifiers N (:head))");
  p->prepare_to_parse("dog", nullptr);
  EXPECT_FALSE(p->parse());
  EXPECT_EQ(p->new_pitem(), nullptr);
}

// The default options read a distance table that knows "subj"; with a file that cannot be opened
// the table is empty, and get_prob for "subj" at distance 4 is expected to give 0.25.
TEST_F(DefinitionTest, DistanceFileIsReadOrReported) {
  define("");
  ASSERT_NE(parser_->dist().find("subj"), nullptr);
  std::string err = define_err("", ":dist \"nodist.txt\"");
  EXPECT_NE(err.find("nodist.txt cannot be opened"), std::string::npos);
  EXPECT_EQ(parser_->dist().find("subj"), nullptr);
  EXPECT_FLOAT_EQ(parser_->dist().get_prob("subj", 4), 0.25f);
}

// A triple is word, category:relation:category, word, separated by tabs; matching ignores case in
// every field, while a different word does not match.
TEST_F(DefinitionTest, BadTriplesCompareWithoutCase) {
  define("", ":bad-triples \"bad.txt\"");
  EXPECT_TRUE(parser_->is_bad_triple("dog\tN:subj:V\tbarks"));
  EXPECT_TRUE(parser_->is_bad_triple("DOG\tn:SUBJ:v\tBarks"));
  EXPECT_FALSE(parser_->is_bad_triple("cat\tN:subj:V\tbarks"));
}

TEST_F(DefinitionTest, CategoryNamesIgnoreCase) {
  define("(def-category NP)");
  EXPECT_EQ(parser_->get_category("np", 0), parser_->get_category("NP", 0));
  EXPECT_NE(parser_->get_category("Np", 0), nullptr);
  EXPECT_EQ(parser_->get_category("VP", 0), nullptr);
}

// A category without def-modifiers has one position, its head at index 0, and a guest relation of
// type "guest" with weight 30.
TEST_F(DefinitionTest, NewCategoryHasOnlyItsHeadPosition) {
  define("(def-category X)");
  GCate* x = cat("X");
  EXPECT_EQ(x->num_positions(), 1);
  EXPECT_EQ(x->head(), 0);
  EXPECT_NE(x->guest_rel(), nullptr);
  EXPECT_STREQ(x->guest_rel()->type(), "guest");
  EXPECT_FLOAT_EQ(x->guest_rel()->weight(), 30.0f);
  EXPECT_EQ(GCate::the_category, nullptr) << "def-category clears the current category";
}

// Worked positions: "*" gives position 0, repeatable and optional, holding Det and A after Foo is
// reported and dropped; "? :minimal" gives position 1 with flags only; "+ :skip-adjunct" gives
// position 2, repeatable and necessary; ":head" is position 3. Relations at the ordinary position
// have no_guest 1, those at the skip-adjunct position 0.
TEST_F(DefinitionTest, PositionFlagsAndRelations) {
  std::string err = define_err(
      "(def-modifiers N (* (Det (dep-type det)) (Foo) (A (dep-type mod) (dep-weight 2) "
      "(max-dist 3))) (? :minimal) (+ :skip-adjunct (A)) (:head))");
  EXPECT_NE(err.find("Node: Foo is not defined\n"), std::string::npos);
  GCate* n = cat("N");
  EXPECT_EQ(n->num_positions(), 4);
  EXPECT_EQ(n->head(), 3);
  EXPECT_TRUE(n->is_repeatable(0));
  EXPECT_FALSE(n->is_necessary(0));
  EXPECT_TRUE(n->modifiers(1).empty()) << "a position of flags only";
  EXPECT_FALSE(n->is_necessary(1));
  EXPECT_TRUE(n->is_minimal(1));
  EXPECT_TRUE(n->is_repeatable(2));
  EXPECT_TRUE(n->is_necessary(2));
  EXPECT_TRUE(n->is_skip_adjunct(2));
  EXPECT_TRUE(n->is_necessary(3));
  ASSERT_EQ(n->modifiers(0).size(), 2u);
  DepRel* det = n->modifiers(0)[0];
  DepRel* mod = n->modifiers(0)[1];
  EXPECT_STREQ(det->type(), "det");
  EXPECT_EQ(det->position(), 0);
  EXPECT_FLOAT_EQ(mod->weight(), 2.0f);
  EXPECT_EQ(mod->max_dist(), 3);
  EXPECT_EQ(mod->no_guest(), 1);
  EXPECT_EQ(n->modifiers(2)[0]->no_guest(), 0) << "skip-adjunct positions allow guests";
  // The relations of A are kept by ascending weight: the weight-2 one last.
  const std::vector<DepRel*>& of_a = cat("A")->modifiee_relations();
  ASSERT_EQ(of_a.size(), 2u);
  EXPECT_EQ(of_a.back(), mod);
  EXPECT_EQ(GCate::the_category, n) << "def-modifiers leaves its category current";
}

// In N, Det percolates cat and num but then blocks num, so only cat is left.
TEST_F(DefinitionTest, PercolationOfARelation) {
  define(
      "(def-category Det) (def-category N (visible-atts (cat num)))"
      "(def-modifiers N (* (Det (percolate cat num) (block num))) (:head))"
      "(def-category V (visible-atts (cat num)))"
      "(def-modifiers V (? (N)) (:head))");
  DepRel* det = cat("N")->modifiers(0)[0];
  EXPECT_TRUE(det->percolating_atts().test(builtin_atts().cat));
  EXPECT_FALSE(det->percolating_atts().test(AttInterpreterList::get_att("syn", "num")));
  // Default: the modifier's visible attributes within the default set (num).
  DepRel* subj = cat("V")->modifiers(0)[0];
  EXPECT_TRUE(subj->percolating_atts().test(AttInterpreterList::get_att("syn", "num")));
  EXPECT_FALSE(subj->percolating_atts().test(builtin_atts().cat));
}

// The second def-modifiers of N takes A's relation out of A's modifiee list; only the new Det
// relation is there.
TEST_F(DefinitionTest, RedefinedPositionsReplaceTheOldRelations) {
  define_err("(def-modifiers N (* (A)) (:head)) (def-modifiers N (* (Det)) (:head))");
  EXPECT_TRUE(cat("A")->modifiee_relations().empty());
  ASSERT_EQ(cat("Det")->modifiee_relations().size(), 1u);
  EXPECT_EQ(cat("Det")->modifiee_relations()[0], cat("N")->modifiers(0)[0]);
}

// No category is created for an undefined name.
TEST_F(DefinitionTest, DefModifiersOfAnUndefinedCategoryDoesNothing) {
  define("(def-modifiers Nothing (:head))");
  EXPECT_EQ(cat("Nothing"), nullptr);
}

// With no current relation these commands change nothing: the_deprel stays null and N's guest
// weight stays 30.
TEST_F(DefinitionTest, RelationCommandsOutsideARelationAreIgnored) {
  define("(def-category N) (dep-weight 5) (max-dist 2) (dep-type t) (allow-guest) (check-arg 1)");
  EXPECT_EQ(DepRel::the_deprel, nullptr);
  EXPECT_FLOAT_EQ(cat("N")->guest_rel()->weight(), 30.0f);
}

// The unknown name is reported and the known one, cat, is still made visible.
TEST_F(DefinitionTest, UnknownVisibleAttributeIsReported) {
  std::string err = define_err("(def-category X (visible-atts (cat bogus)))");
  EXPECT_NE(err.find("GCate::get_atts: bogus is not an attribute name\n"), std::string::npos);
  EXPECT_TRUE(cat("X")->visible_atts().test(builtin_atts().cat));
}

// NP2 is built from N's definition with two positions and its head at 0, and sees cat. N's head
// position gains one "subcat" relation to NP2. The subclasses sit at index num_positions, one past
// the last position, in the order written; the last one becomes the current category and its
// relation the current one.
TEST_F(DefinitionTest, SubcategoryAndSubclasses) {
  define_err(
      "(def-modifiers N (* (Det)) (:head))"
      "(def-subcat NP2 N (:head) (? (A)))"
      "(def-subclass N (Name (visible-atts (cat))) (Pron))");
  GCate* sub = cat("NP2");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->is_subcat(), 1);
  EXPECT_EQ(sub->num_positions(), 2);
  EXPECT_EQ(sub->head(), 0);
  EXPECT_TRUE(sub->visible_atts().test(builtin_atts().cat));
  GCate* n = cat("N");
  ASSERT_EQ(n->modifiers(n->head()).size(), 1u);
  EXPECT_STREQ(n->modifiers(n->head())[0]->type(), "subcat");
  EXPECT_EQ(n->modifiers(n->head())[0]->modifier(), sub);
  const std::vector<DepRel*>& complete = n->modifiers(n->num_positions());
  ASSERT_EQ(complete.size(), 2u);
  EXPECT_STREQ(complete[0]->type(), "subclass");
  EXPECT_EQ(complete[0]->subclass(), 1);
  EXPECT_EQ(complete[1]->modifier(), cat("Pron"));
  EXPECT_EQ(GCate::the_category, cat("Pron"));
  EXPECT_EQ(DepRel::the_deprel, complete[1]);
}

// A subclass link that closes a cycle is refused; the sentence after it
// parses instead of recursing through the cycle without end.
TEST_F(DefinitionTest, SubclassCyclesAreRefused) {
  struct Case {
    const char* grammar;
    const char* refused;  // "CHILD cannot be a subclass of PARENT"
  } cases[] = {
      {"(def-subclass N (N))", "N cannot be a subclass of N"},
      {"(def-subclass A (N)) (def-subclass N (A))", "A cannot be a subclass of N"},
      {"(def-subclass A (Det)) (def-subclass Det (N)) (def-subclass N (A))",
       "A cannot be a subclass of N"},
  };
  // Each case calls define_err anew; the links before the closing one are accepted silently, since
  // err must be exactly the one refusal line.
  for (const Case& c : cases) {
    std::string err = define_err(c.grammar);
    EXPECT_EQ(err, std::string("def-subclass: ") + c.refused + ": that would make a cycle\n")
        << c.grammar;
    // N's subclass links must not lead back to N itself, which would be the loop of the first
    // case.
    for (DepRel* rel : cat("N")->modifiers(cat("N")->num_positions())) {
      EXPECT_NE(rel->modifier(), cat("N")) << c.grammar;
    }
    // Parsing must still finish and succeed after the refused link.
    EXPECT_TRUE(parse("the dog")) << c.grammar;
  }
}

// conj-atts gives X a "conj" relation, and def-conj-constraints gives it a merged condition; the
// same command on an undefined category is reported. Afterwards there is neither a current
// category nor a current relation.
TEST_F(DefinitionTest, ConjunctionSetUp) {
  std::string err = define_err(
      "(def-category X (conj-atts (cat) (num)))"
      "(def-conj-constraints X (merged-cond (nil)))"
      "(def-conj-constraints Undefined (merged-cond (nil)))");
  EXPECT_NE(err.find("def-conj-constraints: Undefined is not a defined category"),
            std::string::npos);
  DepRel* conj = cat("X")->conj_rel();
  ASSERT_NE(conj, nullptr);
  EXPECT_STREQ(conj->type(), "conj");
  EXPECT_NE(conj->merged_cond(), nullptr);
  EXPECT_EQ(GCate::the_category, nullptr);
  EXPECT_EQ(DepRel::the_deprel, nullptr);
}

// Foo is reported and skipped, leaving two roots in the order written: N with a null condition,
// and A, whose "(nil)" yields a non-null one.
TEST_F(DefinitionTest, RootsSkipUndefinedCategories) {
  std::string err = define_err("(roots (N) (Foo) (A (nil)))");
  EXPECT_NE(err.find("roots: the category Foo is not defined"), std::string::npos);
  ASSERT_EQ(parser_->roots().size(), 2u);
  EXPECT_EQ(parser_->roots()[0].category(), cat("N"));
  EXPECT_EQ(parser_->roots()[0].cond(), nullptr);
  EXPECT_NE(parser_->roots()[1].cond(), nullptr);
}

// Each check-slash adds its value of the checker attribute to one mask, so wh and rel are ORed.
TEST_F(DefinitionTest, CheckSlashOrsTheValuesOfCheck) {
  define_err("(def-category V) (def-modifiers V (? (N (check-slash wh) (check-slash rel))) (:head))");
  ASSERT_EQ(cat("V")->modifiers(0).size(), 1u);
  const AttVal wh = AttInterpreterList::get_val("syn", "check", "wh");
  const AttVal rel = AttInterpreterList::get_val("syn", "check", "rel");
  EXPECT_EQ(cat("V")->modifiers(0)[0]->check_slash(), static_cast<unsigned>(wh | rel));
}

// A plain test with no fixture, so init_runtime has to be called before the interpreter is used.
TEST(DefinitionHelp, CommandsCarryTheirHelpTexts) {
  init_runtime();
  struct Case {
    const char* command;
    const char* help;
  } cases[] = {
      {"def-category", "(def-category CATEGORY COMMAND1 .... COMMANDn) define a category."},
      {"max-dist", "(max-dist dist) the maximum distance between modifier and modifiee."},
      {"roots", "(roots (CATEGORY1 COND1) (CATEGORY2 COND2) ...)"},
      {"allow-guest", "(allow-guest) allow guest items."},
      {"check-slash", "(check-slash att1 att2) att1 and att2 are values of checker attribute"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    // The search text is the command name followed by "$"; the listing only needs to contain the
    // help text somewhere.
    CmdInterpreter::the_interpreter->list_entries(out, (std::string(c.command) + "$").c_str());
    EXPECT_NE(out.str().find(c.help), std::string::npos) << c.command << ": " << out.str();
  }
}

}  // namespace
}  // namespace lorvan::parsertest
