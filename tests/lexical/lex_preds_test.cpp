// The expression kinds over lexical items: accessors with and without an
// inner expression, sub-items by relation, alternatives, deleted items,
// capitalised stretches, endings, set-cate, and null or mistyped inputs.
#include "lexical/lex_preds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexicon/avmeaning.h"

namespace lorvan::lexantest {
namespace {

// Positions count from 1: "dogs" is 2, "saw" 3, "New York" 4-5, "Bank of America" 8-10, "Bank of
// the West" 11-14, "New york" 15-16, "of" 17 and "IBM" 18. The spans in the tests below depend on
// this numbering.
const char* const kSentence =
    "the dogs saw New York Stock Exchange Bank of America Bank of the West New york of IBM";

class ItemKindTest : public ::testing::Test {
 protected:
  // Every test starts with a built lattice, because the constructor already feeds kSentence and
  // runs lexical_search over it. The second string is handed to FixtureLexicon as it stands.
  ItemKindTest()
      : lexicon_({"(dog (pos noun))", "(saw (pos verb))", "(New York (pos noun))"},
                 "((p s noun) (p \"\"))") {
    // The runtime is set up before anything is fed or compiled, since compile() in value() relies
    // on it.
    init_rules_runtime();
    a_.set_lexicon(&lexicon_.lexicon());
    feed(a_, kSentence);
    a_.lexical_search();
  }

  // The first item of the lattice spanning low..high.
  LexItem* lattice_item(int low, int high) {
    // This takes the first match from the end list of `high`. When two items share a span, that
    // list puts the newest first.
    for (LexItem* e : *a_.bucket(high)) {
      if (e->low() == low) return e;
    }
    return nullptr;
  }
  // A new item over low..high with no meaning, not in the lattice.
  LexItem* span(int low, int high) {
    // The item is never added to the lattice, so no hook runs on it. When low is greater than
    // high, its text is whatever words() gives for an empty span.
    return a_.make_lexitem(a_.words(low, high), nullptr, low, high);
  }
  // The value of `text` on `item`, shown as text: "null", the text of a
  // "char*" value, "[low,high]" of an item, or the number.
  static std::string value(const char* text, LexItem* item) {
    // A text that does not compile is reported as "no expression", which keeps it apart from a
    // "null" result.
    std::unique_ptr<LExp> e = compile(text);
    if (e == nullptr) return "no expression";
    void* v = e->eval(item, arg_type_id("LexItem*"));
    if (v == nullptr) return "null";
    if (e->output_type() == arg_type_id("char*")) return static_cast<const char*>(v);
    // Predicates such as is-deleted, ending and no-alternative return the input item itself to
    // mean "true". The `v == item` test catches these even when the output type is not LexItem*.
    if (e->output_type() == arg_type_id("LexItem*") || v == item) {
      auto* l = static_cast<LexItem*>(v);
      return "[" + std::to_string(l->low()) + "," + std::to_string(l->high()) + "]";
    }
    if (e->output_type() == arg_type_id("Meaning*")) {
      std::ostringstream out;
      static_cast<Meaning*>(v)->print(out);
      return out.str();
    }
    // Anything else is read as a number. For example, lexitem-length on New York (4..5) shows as
    // "2".
    return std::to_string(value_to_int(v));
  }

  FixtureLexicon lexicon_;
  LexAnalyzer a_{32};
};

TEST_F(ItemKindTest, AccessorsReadTheItem) {
  LexItem* ny = lattice_item(4, 5);
  LexItem* dogs = lattice_item(2, 2);
  // The span 4..3 holds zero words, so surform and lexitem-length both give null for it.
  LexItem* empty = a_.make_lexitem("", nullptr, 4, 3);
  ASSERT_NE(ny, nullptr);
  ASSERT_NE(dogs, nullptr);
  struct Case {
    const char* exp;
    LexItem* item;
    const char* value;
  };
  // When an inner expression is given, it is applied to the accessor's value: the length 2 passes
  // int-gt 1 and shows as "1". The category in ending is matched with case, so "Noun" fails.
  const Case cases[] = {
      {"(root)", ny, "New York"},
      {"(root)", dogs, "dog"},
      {"(surform)", dogs, "dogs"},
      {"(surform)", ny, "New York"},
      {"(surform)", empty, "null"},
      {"(lexitem-meaning)", ny, "(pos noun)"},
      {"(lexitem-meaning (meaning-type))", ny, "pos"},
      {"(lexitem-rel)", ny, "null"},
      {"(lexitem-length)", ny, "2"},
      {"(lexitem-length)", empty, "null"},  // 0 words
      {"(lexitem-length (int-gt (ident) (int 1)))", ny, "1"},
      {"(is-deleted)", ny, "null"},
      {"(ending noun)", dogs, "[2,2]"},
      {"(ending Noun)", dogs, "null"},
      {"(ending verb)", dogs, "null"},
      {"(ending)", dogs, "null"},
      {"(att)", ny, "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.exp, c.item), c.value) << c.exp;
  // Once the item is deleted, is-deleted yields the item, and with an inner expression it yields
  // that expression's value instead.
  a_.del(ny);
  EXPECT_EQ(value("(is-deleted)", ny), "[4,5]");
  EXPECT_EQ(value("(is-deleted (root))", ny), "New York");
}

TEST_F(ItemKindTest, SubItemsAreFoundByRelation) {
  LexItem* whole = span(4, 7);
  LexItem* first = span(4, 5);
  LexItem* second = span(6, 7);
  first->relation("Mod");
  second->relation("head");
  whole->add_component(first);
  whole->add_component(second);
  struct Case {
    const char* exp;
    const char* value;
  };
  // Without a relation, the first component is returned. Relations match regardless of case, so
  // HEAD finds "head" and mod finds "Mod". A relation nobody has gives null.
  const Case cases[] = {
      {"(get-sub-lexitem)", "[4,5]"},
      {"(get-sub-lexitem HEAD)", "[6,7]"},
      {"(get-sub-lexitem mod (root))", "New York"},
      {"(get-sub-lexitem (lexitem-rel))", "Mod"},
      {"(get-sub-lexitem nope)", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(value(c.exp, whole), c.value) << c.exp;
  // An item with no components has no sub-item to give.
  EXPECT_EQ(value("(get-sub-lexitem)", first), "null");
  EXPECT_EQ(value("(lexitem-rel)", second), "head");
}

TEST_F(ItemKindTest, NoAlternativeLooksAtItemsOfTheSameSpan) {
  LexItem* saw = lattice_item(3, 3);
  ASSERT_NE(saw, nullptr);
  // This is true only when no item of the same span, the item itself included, has the root "see".
  const char* not_see = "(no-alternative (comp (root) (str= see)))";
  EXPECT_EQ(value(not_see, saw), "[3,3]");
  // An item of another span does not count; one of the same span does.
  a_.add(a_.make_lexitem("see", nullptr, 2, 3), false);
  EXPECT_EQ(value(not_see, saw), "[3,3]");
  a_.add(a_.make_lexitem("see", nullptr, 3, 3), false);
  EXPECT_EQ(value(not_see, saw), "null");
  // The item itself counts too.
  EXPECT_EQ(value("(no-alternative (comp (root) (str= saw)))", saw), "null");
  // A missing condition is reported on the error stream, but the item is still returned as if the
  // condition held.
  Captured c;
  EXPECT_EQ(value("(no-alternative)", saw), "[3,3]");
  EXPECT_EQ(c.err(), "(no-alternative COND) needs a condition\n");
}

TEST_F(ItemKindTest, CapitalisedStretches) {
  struct Case {
    int low;
    int high;
    bool capitalised;
  };
  const Case cases[] = {
      {4, 7, true},     // New York Stock Exchange
      {8, 10, true},    // Bank of America: one short lower-case word in three
      {11, 14, false},  // Bank of the West: two of four
      {15, 16, false},  // New york: two words, one in lower case
      {17, 17, false},  // of
      {18, 18, true},   // IBM
      {9, 10, false},   // of America
      {4, 3, false},    // empty
  };
  // Each stretch is checked twice, through is_capitalised and through the (cap) expression, and
  // the two must agree.
  for (const Case& c : cases) {
    LexItem* item = span(c.low, c.high);
    EXPECT_EQ(is_capitalised(*item), c.capitalised) << a_.words(c.low, c.high);
    EXPECT_EQ(value("(cap)", item) != "null", c.capitalised) << a_.words(c.low, c.high);
  }
  // With an inner expression, cap gives that expression's value, here the surface form, rather
  // than the item.
  EXPECT_EQ(value("(cap (surform))", span(8, 10)), "Bank of America");
}

TEST_F(ItemKindTest, SetCateSetsTheCategory) {
  LexItem* ny = lattice_item(4, 5);
  // set-cate returns the item it changed, which allows it to be chained inside rules.
  EXPECT_EQ(value("(set-cate (str NP))", ny), "[4,5]");
  EXPECT_STREQ(ny->cate(), "NP");
  Captured c;
  std::unique_ptr<LExp> set = compile("(set-cate (str NP))");
  // A null item is reported and gives null, with nothing set.
  EXPECT_EQ(set->eval(nullptr, arg_type_id("LexItem*")), nullptr);
  EXPECT_EQ(c.err(), "Cannot set-cate a nil lexitem.\n");
}

TEST_F(ItemKindTest, NullItemsGiveNullWithoutEvaluatingTheInnerExpression) {
  for (const char* text :
       {"(root (t))", "(surform (t))", "(att (t))", "(lexitem-meaning (t))", "(lexitem-rel (t))",
        "(get-sub-lexitem (t))", "(is-deleted (t))", "(cap (t))", "(lexitem-length (t))",
        "(no-alternative (t))", "(ending s)"}) {
    // (t) would be non-null if it were evaluated, so a null result shows that the inner expression
    // was skipped.
    EXPECT_EQ(value(text, nullptr), "null") << text;
  }
}

TEST_F(ItemKindTest, OtherInputTypesAreRefused) {
  Captured c;
  std::unique_ptr<LExp> root = compile("(root)");
  // root accepts only a LexItem* input. The message names both type ids, read from arg_type_id so
  // the test does not hard-code them.
  EXPECT_EQ(root->eval(const_cast<char*>("dog"), arg_type_id("char*")), nullptr);
  EXPECT_EQ(c.err(), "root received a wrong type of argument:'char*' (" +
                         std::to_string(arg_type_id("char*")) +
                         ")\nThe expected type of argument is:'LexItem*' (" +
                         std::to_string(arg_type_id("LexItem*")) + ")\n");
}

TEST(ItemAttTest, TheVectorOfAnAttributeVectorMeaning) {
  init_rules_runtime();
  Captured quiet;
  // The definitions must be run in this order: the attribute list first, then the prototype built
  // on it, the lexicon, and finally the entry that uses the prototype.
  run("(def-att-list predsyn (defattribute cat DisjAtt (allowable-values n v)))"
      "(make-avmeaning-proto predsyn predavm)"
      "(make-lexicon PREDLX 11)"
      "(lex PREDLX (bark (predavm ((cat v)))))");
  auto* lexicon = static_cast<Lexicon*>(get_named_obj("PREDLX", "Lexicon", 1));
  ASSERT_NE(lexicon, nullptr);
  LexAnalyzer a(4);
  a.set_lexicon(lexicon);
  feed(a, "bark");
  a.lexical_search();
  // The entry has a single meaning, so lookup yields exactly one item at position 1.
  ASSERT_EQ(a.bucket(1)->size(), 1U);
  LexItem* bark = a.bucket(1)->front();
  std::unique_ptr<LExp> att = compile("(att)");
  void* vec = att->eval(bark, arg_type_id("LexItem*"));
  // att gives the address of the meaning's own vector, so the pointers must be equal and not
  // merely hold equal contents.
  EXPECT_EQ(vec, &AVMeaning::castToAVMeaning(bark->meaning())->vec());
  EXPECT_EQ(att->output_type(), arg_type_id("AttVec*"));
}

}  // namespace
}  // namespace lorvan::lexantest
