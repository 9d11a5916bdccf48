// The kinds that write: print-str, pad and flush-output on standard output
// or on a stream an expression gives, and write-to-file.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "strings_fixture.h"
#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::exprtest {
namespace {

using testsupport::TempDir;

using testsupport::read_file;

class TextOutputTest : public StringsTest {
 protected:
  // `exp` with every $ replaced by the file `name` in the test folder.
  std::string with_file(std::string exp, const std::string& name) {
    // Each pass searches again from the start, so every $ is replaced. For example, "(format \"$\"
    // .txt)" with name "x" becomes a format of the path of x in the test folder.
    for (std::size_t at; (at = exp.find('$')) != std::string::npos;) {
      exp.replace(at, 1, dir_.file(name));
    }
    return exp;
  }
  // This is a temporary folder for the test. Files written by the expressions are read back from
  // here once their streams have closed.
  TempDir dir_;
};

TEST_F(TextOutputTest, PrintStrWritesPrefixInputAndSuffixToStandardOutput) {
  EXPECT_EQ(eval_on("(print-str :prefix \"[\" :suffix \"]\\n\")", "word"), nullptr);
  EXPECT_EQ(eval_on("(print-str :prefix \"[\" :suffix \"]\\n\")", nullptr), nullptr);
  // When (nil) stands where a stream goes, the text still goes to standard output.
  EXPECT_EQ(eval_on("(print-str (nil) :suffix !)", "w"), nullptr);
  EXPECT_EQ(eval_on("(print-str)", "\xe9t\xe9"), nullptr);
  // This is the output of all four calls, in order. The null input prints as (null), and the bytes
  // of the last input pass through unchanged.
  EXPECT_EQ(out(), "[word]\n[(null)]\nw!\xe9t\xe9");
  EXPECT_EQ(err(), "");
}

TEST_F(TextOutputTest, PrintStrPadAndFlushWriteToTheStreamGiven) {
  const std::string print =
      with_file("(print-str (output \"$\") :prefix < :suffix >)", "print.txt");
  const std::string pad = with_file("(pad \"--\" (output \"$\") :prefix ignored)", "pad.txt");
  {
    // The expressions own the streams they open, so they live only in this block. Reading the
    // files must wait until the block ends.
    std::unique_ptr<LExp> p = LExp::get_exp(print.c_str());
    std::unique_ptr<LExp> q = LExp::get_exp(pad.c_str());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(p->eval(const_cast<char*>("a"), -1), nullptr);
    EXPECT_EQ(p->eval(const_cast<char*>("b"), -1), nullptr);
    // pad writes only its text to the stream, so pad.txt gets no :prefix text. It returns the
    // input with the same value.
    EXPECT_EQ(q->eval(int_to_value(7), type_id("int")), int_to_value(7));
  }  // the files close with the expressions
  EXPECT_EQ(read_file(dir_.file("print.txt")), "<a><b>");
  EXPECT_EQ(read_file(dir_.file("pad.txt")), "--");
  EXPECT_EQ(out(), "");
}

TEST_F(TextOutputTest, PadAndFlushGiveTheirInputBack) {
  EXPECT_EQ(eval("(pad \"..\")", int_to_value(3), type_id("int")), int_to_value(3));
  EXPECT_EQ(eval("(pad \"..\" (nil))", nullptr, -1), nullptr);
  EXPECT_EQ(eval("(flush-output)", int_to_value(4), -1), int_to_value(4));
  EXPECT_EQ(eval("(flush-output (output -))", int_to_value(5), -1), int_to_value(5));
  // Each pad writes ".." to standard output, so two pads give "...."; the flushes add nothing.
  EXPECT_EQ(out(), "....");
}

TEST_F(TextOutputTest, AStreamExpressionGivingAnotherTypeFallsBackToStandardOutput) {
  // The stream expression gives a string, not a stream, so the text still reaches standard output.
  EXPECT_EQ(eval_on("(print-str (str not-a-stream) :suffix .)", "w"), nullptr);
  EXPECT_EQ(out(), "w.");
}

TEST_F(TextOutputTest, WriteToFileReplacesTheFileAndGivesTheInput) {
  // The old text is longer than the new one, so any tail left behind would show. Even with :mode
  // append, the file ends up holding only the new input.
  dir_.write("out.txt", "old content that is longer");
  const std::string exp = with_file("(write-to-file (str \"$\") :mode append)", "out.txt");
  EXPECT_EQ(text_on(exp.c_str(), "caf\xe9"), "caf\xe9");
  EXPECT_EQ(read_file(dir_.file("out.txt")), "caf\xe9");

  // The name expression joins the folder path with .txt, so the input abc goes to x.txt.
  const std::string named_by_input = with_file("(write-to-file (format \"$\" .txt))", "x");
  EXPECT_EQ(text_on(named_by_input.c_str(), "abc"), "abc");
  EXPECT_EQ(read_file(dir_.file("x.txt")), "abc");
}

TEST_F(TextOutputTest, WriteToFileWithoutInputOrNameWritesNothing) {
  EXPECT_EQ(eval_on("(write-to-file (nil))", "abc"), nullptr);
  EXPECT_EQ(eval_on("(write-to-file)", "abc"), nullptr);
  const std::string exp = with_file("(write-to-file (str \"$\"))", "none.txt");
  // A null input writes nothing, so none.txt is never created.
  EXPECT_EQ(eval_on(exp.c_str(), nullptr), nullptr);
  EXPECT_FALSE(std::ifstream(dir_.file("none.txt")).is_open());
  // A file that cannot be opened still gives the input.
  EXPECT_EQ(text_on("(write-to-file (str \"/no/such/dir/f.txt\"))", "abc"), "abc");
  EXPECT_EQ(err(), "");
}

}  // namespace
}  // namespace lorvan::exprtest
