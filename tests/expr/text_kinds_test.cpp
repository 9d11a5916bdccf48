// The text and integer kinds evaluated on one input each: a table of
// (expression, input, expected result) for the kinds that give texts and
// one for those that give numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "command/obj_factory.h"
#include "strings_fixture.h"

namespace lorvan::exprtest {
namespace {

struct TextCase {
  std::string exp;
  const char* input;     // null: a null input
  const char* expected;  // null: a null result
};

// Names a failing case by its expression and input in gtest's output; a null input prints as
// "(null)" instead of being streamed as a null char pointer.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.exp << " on " << (c.input != nullptr ? c.input : "(null)");
}

// Inheriting the fixture gives each parameter a fresh StringsTest, so the text and integer kinds
// are registered, the counters are reset and the standard streams are captured for each case.
class TextResultTest : public StringsTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextResultTest, GivesTheExpectedText) {
  const TextCase& c = GetParam();
  // text_on turns a null result into "(null)", so a null expectation is compared the same way;
  // err() must stay empty, so no case here writes a message, null inputs and missing arguments
  // included.
  EXPECT_EQ(text_on(c.exp.c_str(), c.input), c.expected != nullptr ? c.expected : "(null)");
  EXPECT_EQ(err(), "");
}

// reg-match gives the whole input, not the matched part, when any of its patterns matches at the
// start of the text, and null otherwise or with no pattern. reg-sub takes a pattern, a
// replacement, an optional g for every match and a trailing number that leaves these results
// unchanged; without a replacement the input comes back as it was. The doubled backslashes in the
// expression text reach the substitution as single ones, which is why the groups swap.
INSTANTIATE_TEST_SUITE_P(
    RegularExpressions, TextResultTest,
    ::testing::Values(TextCase{"(reg-match \"[0-9]+\")", "12ab", "12ab"},
                      TextCase{"(reg-match \"[0-9]+\")", "ab12", nullptr},
                      TextCase{"(reg-match \"[0-9]+$\")", "12ab", nullptr},
                      TextCase{"(reg-match x \"[0-9]+\")", "12", "12"},
                      TextCase{"(reg-match \"[0-9]+\")", nullptr, nullptr},
                      TextCase{"(reg-match)", "12", nullptr},
                      TextCase{"(reg-sub a b g)", "banana", "bbnbnb"},
                      TextCase{"(reg-sub a b)", "banana", "bbnana"},
                      TextCase{"(reg-sub a b g 1000)", "banana", "bbnbnb"},
                      TextCase{"(reg-sub a b 1000)", "banana", "bbnana"},
                      TextCase{"(reg-sub \"x*\" - g)", "ab", "-a-b-"},
                      TextCase{"(reg-sub \"([a-z]+)@([a-z]+)\" \"\\\\2 at \\\\1\")", "me@home",
                               "home at me"},
                      TextCase{"(reg-sub \"\xe9\" e g)", "caf\xe9 \xe9t\xe9", "cafe ete"},
                      TextCase{"(reg-sub)", "abc", "abc"},
                      TextCase{"(reg-sub a)", "abc", "abc"},
                      TextCase{"(reg-sub a b g)", nullptr, nullptr}));

// in folds ASCII letters unless :case-sensitive, and it compares bytes of 128 and above as they
// are; it gives the input, except with :hashsize, where the listed word comes back ("GREEN" gives
// "Green"). translate-word looks up lines of word, tab and translation in exact case, skips a line
// with no tab, keeps spaces in the translation and hands an unknown word back. contain-tokens
// gives the first listed token in the input's order, spelled as in the input, so "a cat and a dog"
// gives "cat".
INSTANTIATE_TEST_SUITE_P(
    WordLists, TextResultTest,
    ::testing::Values(
        TextCase{"(in (red green))", "GREEN", "GREEN"},
        TextCase{"(in (red green))", "blue", nullptr},
        TextCase{"(in :case-sensitive (red green))", "GREEN", nullptr},
        TextCase{"(in :case-sensitive (red green))", "green", "green"},
        TextCase{"(in :hashsize 10 (red Green))", "GREEN", "Green"},
        TextCase{"(in :hashsize 10 :case-sensitive (red Green))", "GREEN", nullptr},
        TextCase{"(in (\"\xe9t\xe9\" caf\xe9))", "CAF\xe9", "CAF\xe9"},
        TextCase{"(in (\"\xe9t\xe9\"))", "\xc9t\xc9", nullptr},
        TextCase{"(in)", "x", nullptr},
        TextCase{"(translate-word :table (\"went\\tgo\" \"was\\tbe\" \"no tab\"))", "went", "go"},
        TextCase{"(translate-word :table (\"went\\tgo\"))", "Went", "Went"},
        TextCase{"(translate-word :table (\"no tab\"))", "no tab", "no tab"},
        TextCase{"(translate-word :hashsize 5 :table (\"a\\tb c\"))", "a", "b c"},
        TextCase{"(translate-word :table (\"a\\tb\"))", nullptr, nullptr},
        TextCase{"(contain-tokens (dog cat))", "the Cat sat", "Cat"},
        TextCase{"(contain-tokens (dog cat) :case)", "the Cat sat", nullptr},
        TextCase{"(contain-tokens (dog cat))", "a cat and a dog", "cat"},
        TextCase{"(contain-tokens (\",\"))", "yes, no", ","},
        TextCase{"(contain-tokens (dog))", "", nullptr}));

// all-words splits on space, tab, CR and LF, or on the given separators, and gives the input when
// every word passes, so an input with no words passes; with no inner test it gives null.
// remove-prefix cuts the inner text from the front, keeping case, and gives null when that text is
// not a prefix or when the inner part is (nil) or an int. last-word gives what follows the last
// blank, which is empty after a trailing space.
INSTANTIATE_TEST_SUITE_P(
    Words, TextResultTest,
    ::testing::Values(TextCase{"(all-words (str= x))", "x x", "x x"},
                      TextCase{"(all-words (str= x))", "x y", nullptr},
                      TextCase{"(all-words (str= x))", "", ""},
                      TextCase{"(all-words (str= x))", " \t\r\n", " \t\r\n"},
                      TextCase{"(all-words , (str= x))", "x,x", "x,x"},
                      TextCase{"(all-words , (str= x))", "x x", nullptr},
                      TextCase{"(all-words)", "x", nullptr},
                      TextCase{"(remove-prefix (str un))", "undo", "do"},
                      TextCase{"(remove-prefix (str un))", "do", nullptr},
                      TextCase{"(remove-prefix (str UN))", "undo", nullptr},
                      TextCase{"(remove-prefix (str \"\"))", "undo", "undo"},
                      TextCase{"(remove-prefix (nil))", "undo", nullptr},
                      TextCase{"(remove-prefix (int 1))", "undo", nullptr},
                      TextCase{"(last-word)", "new york city", "city"},
                      TextCase{"(last-word)", "new\tyork\ncity", "city"},
                      TextCase{"(last-word)", "city", "city"},
                      TextCase{"(last-word)", "city ", ""}));

// stem-word lowers case as it stems. html-escape writes a space as '+' and writes '&' and bytes of
// 128 and above as '%' plus two upper-case hex digits. quote-white quotes only texts that are
// empty or contain a blank. remove-char takes bytes and ranges such as 0-9. format joins its words
// with the inner values, printing ints in decimal and nothing for null. int2str and ent2str read
// null as 0, and ent2str writes lower-case hex.
INSTANTIATE_TEST_SUITE_P(
    Conversions, TextResultTest,
    ::testing::Values(TextCase{"(inverse)", "abc", "cba"},
                      TextCase{"(inverse)", "", ""},
                      TextCase{"(inverse)", nullptr, nullptr},
                      TextCase{"(stem-word)", "walking", "walk"},
                      TextCase{"(stem-word)", "Caresses", "caress"},
                      TextCase{"(stem-word)", "co-op", "co-op"},
                      TextCase{"(html-escape)", "a b&c-d.e", "a+b%26c-d.e"},
                      TextCase{"(html-escape)", "\xe9", "%E9"},
                      TextCase{"(quote-white)", "abc", "abc"},
                      TextCase{"(quote-white)", "a b", "\"a b\""},
                      TextCase{"(quote-white)", "", "\"\""},
                      TextCase{"(remove-punc)", "don't", "don"},
                      TextCase{"(remove-punc)", "'tis", "tis"},
                      TextCase{"(remove-punc)", "e-mail!?", "e-mail"},
                      TextCase{"(remove-punc)", "\xe9t\xe9.", "\xe9t\xe9"},
                      TextCase{"(remove-char aeiou)", "education", "dctn"},
                      TextCase{"(remove-char 0-9)", "a1b22c", "abc"},
                      TextCase{"(remove-char \"\xe0-\xff\")", "caf\xe9s", "cafs"},
                      TextCase{"(remove-char)", "abc", "abc"},
                      TextCase{"(inverse (inverse))", "abc", "abc"},
                      TextCase{"(remove-char - (last-word))", "a well-known fact", "fact"},
                      TextCase{"(format a (str b) c)", "x", "abc"},
                      TextCase{"(format \"<\" (ident) \"> \" (last-word))", "a b", "<a b> b"},
                      TextCase{"(format n= (int -5))", nullptr, "n=-5"},
                      TextCase{"(format a (nil) b)", "x", "ab"},
                      TextCase{"(format)", "x", ""},
                      TextCase{"(comp (int -12) (int2str))", nullptr, "-12"},
                      TextCase{"(comp (nil) (int2str))", nullptr, "0"},
                      TextCase{"(comp (int 255) (ent2str))", nullptr, "ff"},
                      TextCase{"(ent2str)", nullptr, "0"}));

struct IntCase {
  const char* exp;
  const char* input;  // null: a null input
  long expected;
};

void PrintTo(const IntCase& c, std::ostream* os) {
  *os << c.exp << " on " << (c.input != nullptr ? c.input : "(null)");
}

class IntResultTest : public StringsTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IntResultTest, GivesTheExpectedNumber) {
  const IntCase& c = GetParam();
  // int_on reads the result with value_to_int, so a null result counts as 0, and a row expecting 0
  // also passes when the kind gives null.
  EXPECT_EQ(int_on(c.exp, c.input), c.expected);
  EXPECT_EQ(err(), "");
}

// str= folds ASCII letters only, unless :case-sensitive, and gives 0 on a null input or with no
// word. strstr asks whether the first inner text contains the second, and str-prefix whether the
// first begins the second, so swapping the arguments changes the answer. An int argument makes
// str-eq 0. null-str is 1 for a null or empty input, and (int 0) counts as null. The last row
// shows that inverse hands its reversed text to the inner test.
INSTANTIATE_TEST_SUITE_P(
    StringTests, IntResultTest,
    ::testing::Values(IntCase{"(str= Apple)", "apple", 1},
                      IntCase{"(str= Apple :case-sensitive)", "apple", 0},
                      IntCase{"(str= Apple :case-sensitive)", "Apple", 1},
                      IntCase{"(str= apple)", nullptr, 0},
                      IntCase{"(str=)", "apple", 0},
                      IntCase{"(str= \"\xe9t\xe9\")", "\xe9T\xe9", 1},
                      IntCase{"(str= \"\xe9t\xe9\")", "\xc9t\xc9", 0},
                      IntCase{"(str-eq (ident) (str APPLE))", "apple", 1},
                      IntCase{"(str-eq (ident) (str APPLE) :case-sensitive)", "apple", 0},
                      IntCase{"(str-eq (ident) (str pear))", "apple", 0},
                      IntCase{"(str-eq (ident) (int 5))", "5", 0},
                      IntCase{"(str-eq (ident))", "x", 0},
                      IntCase{"(strstr (ident) (str NAN))", "banana", 1},
                      IntCase{"(strstr (ident) (str NAN) :case-sensitive)", "banana", 0},
                      IntCase{"(strstr (str ban) (ident))", "banana", 0},
                      IntCase{"(strstr (ident) (str \"\"))", "banana", 1},
                      IntCase{"(str-prefix (str UN) (ident))", "undo", 1},
                      IntCase{"(str-prefix (ident) (str un))", "undo", 0},
                      IntCase{"(str-prefix (str UN) (ident) :case-sensitive)", "undo", 0},
                      IntCase{"(str-prefix (str undone) (ident))", "undo", 0},
                      IntCase{"(null-str)", nullptr, 1},
                      IntCase{"(null-str)", "", 1},
                      IntCase{"(null-str)", "a", 0},
                      IntCase{"(comp (int 0) (null-str))", nullptr, 1},
                      IntCase{"(comp (int 5) (null-str))", nullptr, 0},
                      IntCase{"(inverse (str= olleh))", "hello", 1}));

// suffix keeps case and accepts the whole word as a suffix. exist-word splits like all-words and
// is 1 when any word passes; the separator range a-c makes b a separator, so "xbx" holds two
// words, x and x.
INSTANTIATE_TEST_SUITE_P(
    SuffixesAndWords, IntResultTest,
    ::testing::Values(IntCase{"(suffix (ing ed))", "walked", 1},
                      IntCase{"(suffix (ing ed))", "walk", 0},
                      IntCase{"(suffix (ing ed))", "ed", 1},
                      IntCase{"(suffix (ing ed))", "d", 0},
                      IntCase{"(suffix (ing ed))", "WALKED", 0},
                      // "a" and "ba" end the input, "b" sorts between them.
                      IntCase{"(suffix (a ba b))", "ca", 1},
                      IntCase{"(suffix (ness less ss s))", "kindness", 1},
                      IntCase{"(suffix (\xe9))", "caf\xe9", 1},
                      IntCase{"(suffix :hashsize 10 (ed))", "walked", 1},
                      IntCase{"(suffix)", "walked", 0},
                      IntCase{"(exist-word (str= y))", "x y", 1},
                      IntCase{"(exist-word (str= y))", "x x", 0},
                      IntCase{"(exist-word (str= y))", "", 0},
                      IntCase{"(exist-word , (str= y))", "x,y", 1},
                      IntCase{"(exist-word a-c (str= x))", "xbx", 1},
                      IntCase{"(exist-word a-c (str= xbx))", "xbx", 0}));

// A text compared with an equal word in any case scores 1000, yet a text compared with itself
// scores above that (2400 for walking), so the score is not a plain equality test; two nulls score
// 1000, and a null against a word scores 0.
INSTANTIATE_TEST_SUITE_P(
    Similarity, IntResultTest,
    ::testing::Values(IntCase{"(str-sim (ident) (str cat))", "cat", 1000},
                      IntCase{"(str-sim (ident) (str CAT))", "cat", 1000},
                      IntCase{"(str-sim (ident) (str cats))", "cat", 0},
                      IntCase{"(str-sim (ident) (str walked))", "walking", 444},
                      IntCase{"(str-sim (ident) (ident))", "walking", 2400},
                      // The word run "cat" and the sequence "cat" are one key.
                      IntCase{"(str-sim (ident) (ident))", "a-cat", 2333},
                      IntCase{"(str-sim (ident) (str zzzz))", "walking", 0},
                      IntCase{"(str-sim (nil) (nil))", "x", 1000},
                      IntCase{"(str-sim (ident) (nil))", "word", 0}));

// int-gt is strict, and int-eq needs both arguments; even with constant arguments int-eq gives 0
// on a null input. In these rows int-sum and int-diff wrap at 32 bits. +1 and -1 read a null input
// as 0, and the nested steps add two and take one, so 41 ends at 42.
INSTANTIATE_TEST_SUITE_P(
    Integers, IntResultTest,
    ::testing::Values(IntCase{"(int-gt (int 3) (int 2))", "x", 1},
                      IntCase{"(int-gt (int -1) (int 2))", "x", 0},
                      IntCase{"(int-gt (int 2) (int 2))", "x", 0},
                      IntCase{"(int-eq (int 4) (int 4))", "x", 1},
                      IntCase{"(int-eq (int 4) (int 5))", "x", 0},
                      IntCase{"(int-eq (int 4))", "x", 0},
                      IntCase{"(int-eq (int 4) (int 4))", nullptr, 0},
                      IntCase{"(int-diff (int 3) (int 5))", "x", -2},
                      IntCase{"(int-sum (int 3) (int 5))", "x", 8},
                      IntCase{"(int-sum (int 2147483647) (int 1))", "x", -2147483648L},
                      IntCase{"(int-diff (int -2147483648) (int 1))", "x", 2147483647},
                      IntCase{"(+1)", nullptr, 1},
                      IntCase{"(-1)", nullptr, -1},
                      IntCase{"(comp (int 41) (+1))", nullptr, 42},
                      IntCase{"(comp (int 41) (-1 (+1 (+1))))", nullptr, 42}));

// Each help text must begin with the call form, "(name " or "(name)"; the assertions stop at the
// first name that is unregistered or has no help.
TEST_F(StringsTest, EveryKindIsRegisteredWithHelpStartingWithItsCallForm) {
  const SymTab& kinds = ObjFactory::the_factory.val("LExp")->table();
  for (const char* name :
       {"str=", "str-eq", "strstr", "str-prefix", "reg-match", "reg-sub", "translate-word", "in",
        "suffix", "contain-tokens", "exist-word", "all-words", "null-str", "remove-prefix",
        "inverse", "stem-word", "last-word", "html-escape", "quote-white", "remove-punc",
        "remove-char", "format", "str-sim", "print-str", "pad", "flush-output", "write-to-file",
        "int2str", "ent2str", "int-eq", "int-gt", "int-diff", "int-sum", "+1", "-1"}) {
    const SymTab::Entry* entry = kinds.find(name);
    ASSERT_NE(entry, nullptr) << name;
    ASSERT_NE(entry->doc, nullptr) << name;
    const std::string_view doc(entry->doc);
    const std::string call = std::string("(") + name;
    EXPECT_TRUE(doc.starts_with(call + " ") || doc.starts_with(call + ")")) << doc;
  }
}

// Every kind listed here declares "char*" input, so an int input gives null and a message naming
// both types with their ids.
TEST_F(StringsTest, TextKindsRefuseValuesOfOtherTypes) {
  const int int_t = type_id("int");
  for (const char* exp : {"(str= a)", "(reg-match a)", "(reg-sub a b)", "(in (a))", "(suffix (a))",
                          "(inverse)", "(contain-tokens (a))", "(exist-word (t))",
                          "(remove-prefix (str a))", "(write-to-file (str x))"}) {
    EXPECT_EQ(eval(exp, int_to_value(5), int_t), nullptr) << exp;
    // The kind's name runs from after '(' to the first space or ')': for "(str= a)" the search
    // finds index 5, which gives 4 bytes from offset 1, "str=".
    const std::string kind = std::string(exp + 1, std::string_view(exp).find_first_of(" )") - 1);
    EXPECT_EQ(err(), kind + " received a wrong type of argument:'int' (" + std::to_string(int_t) +
                         ")\nThe expected type of argument is:'char*' (" +
                         std::to_string(type_id("char*")) + ")\n");
  }
  // translate-word hands a value it cannot translate back.
  EXPECT_EQ(eval("(translate-word :table (\"a\\tb\"))", int_to_value(5), int_t), int_to_value(5));
  // translate-word still writes the wrong-type message even though it returns the value unchanged.
  EXPECT_NE(err(), "");
}

// Each original and its copy are evaluated on different inputs before either result is read, so if
// the copy wrote into the original's result buffer, the first result would come out wrong.
TEST_F(StringsTest, CopiesWorkOnTheirOwnAndKeepTheirOwnBuffers) {
  struct Pair {
    const char* exp;
    const char* first_input;
    const char* first_result;
    const char* second_input;
    const char* second_result;
  };
  for (const Pair& p : {
           Pair{"(reg-sub a b g)", "banana", "bbnbnb", "pasta", "pbstb"},
           Pair{"(reg-match \"[0-9]\")", "1a", "1a", "a1", "(null)"},
           Pair{"(contain-tokens (cat) :tokenizer no-such-tokenizer)", "a cat", "cat", "cats",
                "(null)"},
           Pair{"(in :hashsize 10 (red))", "RED", "red", "blue", "(null)"},
           Pair{"(translate-word :table (\"a\\tb\"))", "a", "b", "c", "c"},
           Pair{"(format < (ident) >)", "x", "<x>", "y", "<y>"},
           Pair{"(inverse)", "abc", "cba", "xyz", "zyx"},
       }) {
    LExp* original = compile(p.exp);
    ASSERT_NE(original, nullptr) << p.exp;
    std::unique_ptr<LExp> copy = LExp::make_copy(original);
    void* first = original->eval(const_cast<char*>(p.first_input), type_id("char*"));
    void* second = copy->eval(const_cast<char*>(p.second_input), type_id("char*"));
    EXPECT_EQ(as_text(first), p.first_result) << p.exp;
    EXPECT_EQ(as_text(second), p.second_result) << p.exp;
  }
  // Reading err() discards the message written for the unknown tokenizer name, while the rows
  // above show contain-tokens still finds cat.
  err();  // the unknown tokenizer's message
}

// One reg-match asked about many texts, each several times, some in the
// same buffer rewritten between questions: every answer must be the one
// for the text the buffer holds at that moment, however many texts came
// between.
TEST_F(StringsTest, RegMatchAnswersForTheTextNotItsPlace) {
  // There are two patterns: lower-case letters ending in ing with nothing after, or a digit at the
  // start; the expected lambda restates both.
  LExp* e = compile("(reg-match \"[a-z]*ing$\" \"[0-9]\")");
  ASSERT_NE(e, nullptr);
  const int chars = type_id("char*");
  auto expected = [](const std::string& text) {
    return (text.size() >= 3 && text.compare(text.size() - 3, 3, "ing") == 0 &&
            text.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) ||
           (!text.empty() && text[0] >= '0' && text[0] <= '9');
  };
  char buffer[32];
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 700; ++i) {
      // Examples of the texts each index gives: i=14 gives walkinG (no match, capital G), i=10
      // walking (match), i=9 w9ing (the digit breaks [a-z]*), i=4 the text 4 (match), and i=2 w2
      // (no match).
      const char* format = i % 7 == 0 ? "walkinG" : i % 5 == 0 ? "walking"
                           : i % 3 == 0 ? "w%ding" : i % 3 == 1 ? "%d" : "w%d";
      // Every text goes into the same 32-byte buffer (the longest is w699ing), so across 3 rounds
      // of 700 evaluations one address holds many different texts.
      std::snprintf(buffer, sizeof buffer, format, i);
      const bool matched = e->eval(buffer, chars) != nullptr;
      EXPECT_EQ(matched, expected(buffer)) << buffer << " in round " << round;
    }
  }
  EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace lorvan::exprtest
