// The expression kinds over parse items: conversions and walks along the
// chain of heads, the words around an item, extending an item, weights,
// traces and node names, each evaluated on the items a small grammar
// builds; null inputs and inputs of another type.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "command/irslist.h"
#include "features/avlist.h"
#include "features/traceatt.h"
#include "parser/parser_weights.h"
#include "pitem_exps_fixture.h"

namespace lorvan::parsertest {
namespace {

// Determiners and adjectives before nouns; subject before and object after
// verbs (tests/data/parser/np.lsp).
const char* const kNp = "(load \"np.lsp\")";

// What a result is read as.
enum class Shape { kItem, kInt, kText };

// One expression evaluated on the item of `category` spanning low..high of
// `sentence`; `expected` is the result as described by render().
struct ExpCase {
  const char* name;
  const char* sentence;
  const char* exp;
  const char* category;
  int low;
  int high;
  // Chooses how render() turns the untyped result into text.
  Shape shape;
  const char* expected;
};

void PrintTo(const ExpCase& c, std::ostream* out) { *out << c.name; }

class PItemExpTest : public ExpTest, public ::testing::WithParamInterface<ExpCase> {
 protected:
  // An item is shown as "Cat low,high" or "null", an int through value_to_int, and text in single
  // quotes. The quotes let an empty string be told apart from null.
  std::string render(void* v, Shape shape) {
    switch (shape) {
      case Shape::kItem:
        return describe(static_cast<PItem*>(v));
      case Shape::kInt:
        return std::to_string(value_to_int(v));
      case Shape::kText:
        return v != nullptr ? "'" + std::string(static_cast<const char*>(v)) + "'" : "null";
    }
    return "";
  }
};

// Every case defines a parser, parses with every x skippable (harmless where no x occurs) and
// takes the first item at the span. No case may write anything to the error stream.
TEST_P(PItemExpTest, GivesTheExpectedResult) {
  const ExpCase& c = GetParam();
  define(kNp);
  ASSERT_TRUE(parse(c.sentence, skip_xs));
  PItem* input = item(c.category, c.low, c.high);
  ASSERT_NE(input, nullptr);
  Captured io;
  EXPECT_EQ(render(eval(c.exp, input), c.shape), c.expected);
  EXPECT_EQ(io.err(), "");
}

// the(1) big(2) dog(3) barks(4): N 1,3 is "the big dog", built by attaching Det 1,1 to N 2,3,
// whose seed is N 3,3.
const char* const kPhrase = "the big dog barks";
// Without :no-skip the following word is simply the next one, skippable or not ("x"); with
// :no-skip skippable words are passed over ("barks"). The preceding word passes them either way
// ("big" for dog).
const char* const kSkips = "big x dog x barks x";

INSTANTIATE_TEST_SUITE_P(
    Conversions, PItemExpTest,
    ::testing::Values(
        ExpCase{"low", kPhrase, "(pitem-low)", "N", 1, 3, Shape::kInt, "1"},
        ExpCase{"high", kPhrase, "(pitem-high)", "N", 1, 3, Shape::kInt, "3"},
        ExpCase{"length", kPhrase, "(pitem-length)", "N", 1, 3, Shape::kInt, "2"},
        ExpCase{"length_of_one_word", kPhrase, "(pitem-length)", "N", 3, 3, Shape::kInt, "0"},
        ExpCase{"modifier", kPhrase, "(pitem-modifier)", "N", 1, 3, Shape::kItem, "Det 1,1"},
        ExpCase{"seed_has_no_modifier", kPhrase, "(pitem-modifier)", "N", 3, 3, Shape::kItem,
                "null"},
        ExpCase{"inner_expression", kPhrase, "(pitem-modifier (pitem-head-word))", "N", 1, 3,
                Shape::kText, "'the'"},
        ExpCase{"relation_type", kPhrase, "(pitem-deprel (deprel-type))", "N", 1, 3,
                Shape::kText, "'det'"},
        ExpCase{"seed_has_no_relation", kPhrase, "(pitem-deprel (deprel-type))", "N", 3, 3,
                Shape::kText, "null"},
        ExpCase{"head_child", kPhrase, "(pitem-head-child)", "N", 1, 3, Shape::kItem, "N 3,3"},
        ExpCase{"modifiee", kPhrase, "(pitem-modifiee)", "N", 1, 3, Shape::kItem, "N 2,3"},
        ExpCase{"modifiee_of_a_seed", kPhrase, "(pitem-modifiee)", "N", 3, 3, Shape::kItem,
                "N 3,3"},
        ExpCase{"modifier_by_type_nearest", kPhrase, "(get-modifier-by-type det)", "N", 1, 3,
                Shape::kItem, "Det 1,1"},
        ExpCase{"modifier_by_type_deeper", kPhrase, "(get-modifier-by-type mod)", "N", 1, 3,
                Shape::kItem, "A 2,2"},
        ExpCase{"modifier_by_type_none", kPhrase, "(get-modifier-by-type subj)", "N", 1, 3,
                Shape::kItem, "null"},
        ExpCase{"modifier_by_type_is_spelt_exactly", kPhrase, "(get-modifier-by-type DET)", "N",
                1, 3, Shape::kItem, "null"},
        ExpCase{"modifier_by_condition", kPhrase,
                "(get-modifier :cond (comp (pitem-head-word) (str= big)))", "N", 1, 3,
                Shape::kItem, "A 2,2"},
        ExpCase{"modifier_by_condition_and_inner", kPhrase,
                "(get-modifier :cond (t) (pitem-low))", "V", 1, 4, Shape::kInt, "1"},
        ExpCase{"modifier_without_condition", kPhrase, "(get-modifier)", "N", 1, 3,
                Shape::kItem, "null"},
        ExpCase{"head_word_of_a_phrase", kPhrase, "(pitem-head-word)", "N", 1, 3, Shape::kText,
                "'the big dog'"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    HeadOrder, PItemExpTest,
    ::testing::Values(
        ExpCase{"first_with_premodifier", kPhrase, "(head-first)", "N", 1, 3, Shape::kInt, "0"},
        ExpCase{"first_of_a_seed", kPhrase, "(head-first)", "N", 3, 3, Shape::kInt, "1"},
        ExpCase{"last_with_premodifier", kPhrase, "(head-last)", "N", 1, 3, Shape::kInt, "1"},
        ExpCase{"first_with_postmodifier", "barks dog", "(head-first)", "V", 1, 2, Shape::kInt,
                "1"},
        ExpCase{"last_with_postmodifier", "barks dog", "(head-last)", "V", 1, 2, Shape::kInt,
                "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// big(1) x(2) dog(3) x(4) barks(5) x(6), every x skippable.
INSTANTIATE_TEST_SUITE_P(
    Words, PItemExpTest,
    ::testing::Values(
        ExpCase{"preceding_passes_skippable_words", kSkips, "(pitem-preceding-word)", "N", 3, 3,
                Shape::kText, "'big'"},
        ExpCase{"nothing_precedes_word_one", kSkips, "(pitem-preceding-word)", "A", 1, 1,
                Shape::kText, "null"},
        ExpCase{"following_is_the_next_word", kSkips, "(pitem-following-word)", "N", 3, 3,
                Shape::kText, "'x'"},
        ExpCase{"following_no_skip_passes_skippable_words", kSkips,
                "(pitem-following-word :no-skip)", "N", 3, 3, Shape::kText, "'barks'"},
        ExpCase{"following_is_the_last_word_when_it_holds", kSkips,
                "(pitem-following-word (str= dog))", "N", 3, 3, Shape::kText, "'dog'"},
        ExpCase{"following_gives_the_inner_result", kSkips,
                "(pitem-following-word :no-skip (comp (reg-match bark) (reg-sub bark BARK)))", "N", 3, 3, Shape::kText,
                "'BARKs'"},
        ExpCase{"following_at_the_end", kSkips, "(pitem-following-word :no-skip)", "V", 5, 5,
                Shape::kText, "null"},
        ExpCase{"end_with_word", kSkips, "(pitem-followed-by-or-end-with-word (str= dog))", "N",
                3, 3, Shape::kItem, "N 3,3"},
        ExpCase{"followed_by_word_past_skippable", kSkips,
                "(pitem-followed-by-or-end-with-word :no-skip (str= barks))", "N", 3, 3,
                Shape::kItem, "N 3,3"},
        ExpCase{"followed_by_skippable_word_only_with_no_skip", kSkips,
                "(pitem-followed-by-or-end-with-word (str= barks))", "N", 3, 3, Shape::kItem,
                "null"},
        ExpCase{"sentence_ends_after_skippable_words", kSkips,
                "(pitem-followed-by-or-end-with-word :no-skip (nil))", "V", 5, 5, Shape::kItem,
                "V 5,5"},
        ExpCase{"sentence_does_not_end_right_after", kSkips,
                "(pitem-followed-by-or-end-with-word (nil))", "V", 5, 5, Shape::kItem, "null"},
        ExpCase{"preceded_by_category", kPhrase, "(pitem-preceded-by Det)", "N", 2, 3,
                Shape::kItem, "Det 1,1"},
        ExpCase{"preceded_by_with_condition", kPhrase,
                "(pitem-preceded-by N (int-eq (pitem-low) (int 2)))", "V", 4, 4, Shape::kItem,
                "N 2,3"},
        ExpCase{"preceded_by_nothing_at_the_start", kPhrase, "(pitem-preceded-by Det)", "N", 1,
                3, Shape::kItem, "null"},
        ExpCase{"preceded_by_unknown_category", kPhrase, "(pitem-preceded-by Nope)", "N", 2, 3,
                Shape::kItem, "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// An expression that extends the item it is evaluated on: the item's span
// afterwards.
struct ExtendCase {
  const char* exp;
  const char* category;
  int low;
  // The span of the item before the expression runs.
  int high;
  // The span expected on the same item afterwards, since the expression changes the item in place.
  int new_low;
  int new_high;
};

// Cases repeat expressions, so the span is part of the name.
void PrintTo(const ExtendCase& c, std::ostream* out) {
  *out << c.exp << " on " << c.category << " " << c.low << "," << c.high;
}

class ExtendTest : public ExpTest, public ::testing::WithParamInterface<ExtendCase> {};

TEST_P(ExtendTest, ExtendsTheItemOverSkippableWords) {
  const ExtendCase& c = GetParam();
  define(kNp);
  ASSERT_TRUE(parse(kSkips, skip_xs));
  PItem* input = item(c.category, c.low, c.high);
  ASSERT_NE(input, nullptr);
  // The expression returns the item it was given, not a new one.
  EXPECT_EQ(eval(c.exp, input), input);
  EXPECT_EQ(input->low(), c.new_low);
  EXPECT_EQ(input->high(), c.new_high);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ExtendTest,
    ::testing::Values(ExtendCase{"(include-following-word)", "N", 3, 3, 3, 5},
                      ExtendCase{"(include-following-word (str= barks))", "N", 3, 3, 3, 5},
                      ExtendCase{"(include-following-word (str= cat))", "N", 3, 3, 3, 3},
                      ExtendCase{"(include-following-word)", "V", 5, 5, 5, 5},
                      ExtendCase{"(include-preceding-word)", "N", 3, 3, 1, 3},
                      ExtendCase{"(include-preceding-word)", "A", 1, 1, 1, 1}));

// Every kind over items gives null for a null input, quietly, and for an
// input of another type after the type message.
class InputCheckTest : public ExpTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InputCheckTest, NullAndWrongTypeGiveNull) {
  define(kNp);
  ASSERT_TRUE(parse(kPhrase));
  {
    Captured io;
    // A null input gives null without any message.
    EXPECT_EQ(eval(GetParam(), nullptr), nullptr);
    EXPECT_EQ(io.err(), "");
  }
  Captured io;
  // The vector of a chart item, passed as "AttVec*", is the wrong-type input; every kind listed
  // rejects it with the type message and gives null.
  EXPECT_EQ(eval(GetParam(), &item("N", 1, 3)->attvec(), "AttVec*"), nullptr);
  EXPECT_NE(io.err().find("received a wrong type of argument:'AttVec*'"), std::string::npos)
      << io.err();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputCheckTest,
    ::testing::Values("(pitem-low)", "(pitem-length)", "(pitem-attvec)", "(pitem-modifier)",
                      "(pitem-deprel)", "(pitem-head-child)", "(pitem-modifiee)",
                      "(get-modifier-by-type det)", "(get-modifier :cond (t))",
                      "(pitem-head-word)", "(pitem-preceding-word)", "(pitem-following-word)",
                      "(pitem-followed-by-or-end-with-word (t))", "(pitem-preceded-by Det)",
                      "(include-following-word)", "(include-preceding-word)",
                      "(pitem-add-weight 2)", "(head-first)", "(head-last)",
                      "(set-trace-att-of-pred)"));

TEST_F(ExpTest, AddWeightAddsTheNumberAndGivesTheItem) {
  define(kNp);
  ASSERT_TRUE(parse(kPhrase));
  PItem* noun = item("N", 3, 3);
  const float before = noun->weight();
  // pitem-add-weight adds its signed number to the weight and returns the item: 2.5 then -0.5
  // leaves before plus 2.0.
  EXPECT_EQ(eval("(pitem-add-weight 2.5)", noun), noun);
  EXPECT_FLOAT_EQ(noun->weight(), before + 2.5f);
  EXPECT_EQ(eval("(pitem-add-weight -0.5)", noun), noun);
  EXPECT_FLOAT_EQ(noun->weight(), before + 2.0f);
}

TEST_F(ExpTest, ArgumentMistakesAreReportedWhenCompiled) {
  define(kNp);
  Captured io;
  // Each argument mistake is reported once, at compile time, with the kind's usage line on the
  // error stream.
  compile("(get-modifier-by-type)");
  compile("(pitem-add-weight (t))");
  compile("(pitem-preceded-by)");
  compile("(pitem-followed-by-or-end-with-word :no-skip)");
  EXPECT_EQ(io.err(),
            "(get-modifier-by-type TYPE [<lexp>]) needs a TYPE\n"
            "(pitem-add-weight W) needs a number W\n"
            "(pitem-preceded-by CATEGORY [<lexp>]) needs a CATEGORY\n"
            "(pitem-followed-by-or-end-with-word [:no-skip] <lexp>) needs a <lexp>\n");
}

// "saw" carries a pending object movement; its seed item gets a trace that
// records the seed under the role obj.
TEST_F(ExpTest, SetTraceRecordsTheModifierUnderTheTraceRole) {
  define(kNp);
  ASSERT_TRUE(parse("saw"));
  PItem* verb = item("V", 1, 1);
  ASSERT_NE(verb, nullptr);
  const AVList* moves = verb->move_list();
  ASSERT_NE(moves, nullptr);
  // The trace is read from the first entry of the verb's move list, before and after the call.
  const TraceVal* trace = trace_val(*(*moves)[0]);
  ASSERT_NE(trace, nullptr);
  ASSERT_FALSE(trace->empty());
  EXPECT_EQ(eval("(set-trace-att-of-pred)", verb), verb);
  ASSERT_FALSE(trace->empty());
  EXPECT_STREQ(trace->list().front().name, "obj");
  EXPECT_EQ(trace->list().front().item, nullptr);  // the seed has no modifier
  // Two entries in all after the call, the front one under obj.
  EXPECT_EQ(std::distance(trace->list().begin(), trace->list().end()), 2);
}

TEST_F(ExpTest, SetTraceWithoutTracePrintsTheItem) {
  define(kNp);
  // A hand-made item outside the chart whose move holds (slash wh) and no trace value.
  PItem item(parser_->att_type());
  std::unique_ptr<IRSlist> vec = read_sexp("((move ((slash wh))))");
  item.attvec().initialize(vec.get());
  item.low(2);
  item.high(3);
  Captured io;
  EXPECT_EQ(eval("(set-trace-att-of-pred)", &item), &item);
  // Without a trace the kind prints the item's low, high and vector on the error stream and still
  // returns the item.
  EXPECT_EQ(io.err(), "2 3 ((move ((slash wh))))\n");
}

struct NodeNameCase {
  const char* vector;
  const char* expected;  // null: no node name
};

void PrintTo(const NodeNameCase& c, std::ostream* out) { *out << c.vector; }

class NodeNameTest : public ExpTest, public ::testing::WithParamInterface<NodeNameCase> {};

TEST_P(NodeNameTest, NamesTheCategoryOfAVector) {
  define(kNp);
  std::unique_ptr<IRSlist> text = read_sexp(GetParam().vector);
  // The vector is built with the parser's attribute type, and node-name is evaluated on it as an
  // AttVec*.
  AttVec vec(text.get(), parser_->att_type());
  auto* name = static_cast<const char*>(eval("(node-name)", &vec, "AttVec*"));
  if (GetParam().expected == nullptr) {
    EXPECT_EQ(name, nullptr);
  } else {
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, NodeNameTest,
    ::testing::Values(NodeNameCase{"((cat v) (args ((cat n)) ((cat c))))", "V_N_C"},
                      NodeNameCase{"((cat v) (head_final 1) (args ((cat n))))", "N_V"},
                      NodeNameCase{"((cat n) (node Named))", "Named"},
                      NodeNameCase{"((num sg))", nullptr}));

}  // namespace
}  // namespace lorvan::parsertest
