// Black-box tests of the text and integer kinds through parsedemo's command
// lines: each line evaluates a kind on a text and prints the result.  Every
// input line prints parsedemo's command flag "1" before its own output, and
// the end of the input one more "1" and a line end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

struct LineCase {
  const char* input;  // the text the kind is evaluated on
  // The kind runs on the text; a kind that gives an int has (int2str) appended so that print-str
  // can print it.
  const char* exp;    // the kind; one that gives an int is printed with int2str
  bool gives_int;
  const char* printed;
};

// googletest uses this to name a failing parameter, for example "(str= Apple) on apple".
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.exp << " on " << c.input; }

class StringKindsBlackBox : public ::testing::TestWithParam<LineCase> {};

TEST_P(StringKindsBlackBox, PrintsTheResultOfACommandLine) {
  const LineCase& c = GetParam();
  // For {"apple", "(str= Apple)", true} this builds ~(eval (comp (str "apple") (str= Apple)
  // (int2str) (print-str :suffix "\n"))), and the expected output is "11\n1\n".
  const std::string line = std::string("~(eval (comp (str \"") + c.input + "\") " + c.exp +
                           (c.gives_int ? " (int2str)" : "") + " (print-str :suffix \"\\n\")))\n";
  RunResult r = run_parsedemo("", line);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string("1") + c.printed + "\n1\n");
}

// "(null)" is what prints when a kind gives no text. reg-sub with g replaces every match, and "x*"
// also matches the empty text at each position, so "ab" becomes "-a-b-". A byte above 127 stays
// one character when inverse reverses the text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StringKindsBlackBox,
    ::testing::Values(LineCase{"apple", "(str= Apple)", true, "1"},
                      LineCase{"apple", "(str= Apple :case-sensitive)", true, "0"},
                      LineCase{"12ab", "(reg-match \"[0-9]+\")", false, "12ab"},
                      LineCase{"ab12", "(reg-match \"[0-9]+\")", false, "(null)"},
                      LineCase{"banana", "(reg-sub a b g)", false, "bbnbnb"},
                      LineCase{"banana", "(reg-sub a b)", false, "bbnana"},
                      LineCase{"ab", "(reg-sub \"x*\" - g)", false, "-a-b-"},
                      LineCase{"walked", "(suffix (ing ed))", true, "1"},
                      LineCase{"walk", "(suffix (ing ed))", true, "0"},
                      LineCase{"x x", "(all-words (str= x))", false, "x x"},
                      LineCase{"x y", "(all-words (str= x))", false, "(null)"},
                      LineCase{"", "(all-words (str= x))", false, ""},
                      LineCase{"undo", "(remove-prefix (str un))", false, "do"},
                      LineCase{"do", "(remove-prefix (str un))", false, "(null)"},
                      LineCase{"undo", "(remove-prefix (str \"\"))", false, "undo"},
                      LineCase{"cat", "(str-sim (ident) (str cat))", true, "1000"},
                      LineCase{"walking", "(str-sim (ident) (str walked))", true, "444"},
                      LineCase{"x", "(format a (str b) c)", false, "abc"},
                      LineCase{"x", "(int-gt (int 3) (int 2))", true, "1"},
                      LineCase{"x", "(int-gt (int -1) (int 2))", true, "0"},
                      LineCase{"don't", "(remove-punc (stem-word))", false, "don"},
                      LineCase{"caf\xe9s", "(inverse)", false, "s\xe9" "fac"}));

TEST(StringsBlackBox, WordListsFromFilesOnTheSearchPath) {
  // Trace: colours.txt loses its "\r" line end and its empty line, and matches do not depend on
  // case, including the byte above 127. Teal comes from the inline list and white from
  // add-to-word-list, so only pink prints "no". Then exist-word finds "red" in "a red car" and
  // prints 1.
  RunResult r = run_parsedemo(
      "(make-word-list colours :hashsize 100 \"colours.txt\" (Teal))\n",
      "~(add-to-word-list colours (white))\n"
      "~(foreach (RED blue \"\xe9" "CRU\" white teal pink) :eval"
      " (if (in :wordlist colours) (print-str :suffix \" yes\\n\")"
      " (print-str :suffix \" no\\n\")))\n"
      "~(eval (comp (str \"a red car\") (exist-word (in :wordlist colours)) (int2str)"
      " (print-str :suffix \"\\n\")))\n",
      {"-d"}, {{"colours.txt", "red\r\nBlue\n\n\xe9" "cru\n"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "11RED yes\nblue yes\n\xe9" "CRU yes\nwhite yes\nteal yes\npink no\n11\n1\n");
}

TEST(StringsBlackBox, KindsAndCommandsCarryTheirHelp) {
  RunResult r = run_parsedemo("", "~(objects \"reg-sub\" LExp)\n~(help make-word-list)\n");
  EXPECT_EQ(r.status, 0);
  // find, not equality: the listings hold other entries as well, and only these help texts are
  // checked.
  EXPECT_NE(r.out.find("reg-sub\n(reg-sub PATTERN REPLACEMENT [g] [SIZE])\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("make-word-list\n(make-word-list NAME :hashsize SIZE [:case-sensitive] "
                       "FILE FILE (WORD WORD ...))\n"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace lorvan::testsupport
