// The word-splitter commands run through the interpreter, and an analyzer
// that has a splitter fed from the parser's tokenizer: its words are the
// splitter's, with white space recorded where the text has it.
#include "lexical/word_splitter_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "lex_analyzer_fixture.h"
#include "lexical/word_splitter.h"

namespace lorvan::lexantest {
namespace {

class WordSplitterCommandsTest : public ::testing::Test {
 protected:
  WordSplitterCommandsTest() {
    init_runtime();
    static bool made = false;
    if (!made) {
      made = true;
      Captured quiet;
      run("(make-lex-analyzer WA)"
          "(def-word-splitter WS :clitics (\"n't\" \"'s\") :splits ((cannot can not))"
          "  :whole (\":)\") :prefixes (e) :abbreviations (Mr) :number-suffixes (th)"
          "  :url-starts (\"www.\"))");
    }
  }
  ~WordSplitterCommandsTest() override { run("(set-lex-analyzer-word-splitter WA nil)"); }

  static void run(const char* commands) { CmdInterpreter::the_interpreter->interpret(commands); }
  static LexAnalyzer& analyzer() {
    return *static_cast<LexAnalyzer*>(get_named_obj("WA", "LexAnalyzer", 0));
  }

  // The words of `text` as the parser feeds them (its default tokenizer),
  // each after "_" when white space comes before it.
  static std::string words_of(const char* text) {
    Tokenizer t(" \t\n", "(){}[];!?$`'\"-", "(){}[];,:?!@`\"-", "<> &;.", '\0', '\0', 4096, 512);
    t.set_string_input(text);
    LexAnalyzer& a = analyzer();
    a.clear();
    a.add_tokens(t);
    std::string out;
    for (int i = 1; i < a.sentleng(); ++i) out += std::string(a.nogap(i) ? "" : "_") + "[" + a.word(i) + "]";
    return out;
  }
};

TEST_F(WordSplitterCommandsTest, AnAnalyzerWithASplitterTakesItsWords) {
  Captured out;
  run("(set-lex-analyzer-word-splitter WA WS)");
  EXPECT_EQ(out.err(), "");
  EXPECT_EQ(analyzer().word_splitter(), get_named_obj("WS", "WordSplitter", 0));
  // The character-class tokens (a quoted stretch from "<", an entity from
  // "&") do not decide the words; the text they came from does.
  EXPECT_EQ(words_of(" I cannot say \"Mr. X.\" :) <a & b> "),
            "_[I]_[can][not]_[say]_[\"][Mr.]_[X.][\"]_[:)]_[<][a]_[&]_[b][>]");
  EXPECT_EQ(words_of("don't"), "[do][n't]");
  EXPECT_EQ(words_of(""), "");
  run("(set-lex-analyzer-word-splitter WA nil)");
  EXPECT_EQ(analyzer().word_splitter(), nullptr);
  EXPECT_EQ(words_of("don't"), "[don]['t]");
}

TEST_F(WordSplitterCommandsTest, BadArgumentsAreReportedAndHarmless) {
  struct Case {
    const char* command;
    const char* err;
  };
  const Case cases[] = {
      {"(def-word-splitter WS2 :splits ((gotta go ta) (wanna wan na) x ()))",
       "def-word-splitter: the parts of 'gotta' do not spell it\n"},
      {"(def-word-splitter :clitics (\"'s\"))", ""},
      {"(def-word-splitter WS)", "Duplicate definition of WS\n"},
      {"(set-lex-analyzer-word-splitter WA NOPE)",
       "The named object 'NOPE' (type=WordSplitter) is not found\n"},
      {"(set-lex-analyzer-word-splitter NOPE WS)",
       "The named object 'NOPE' (type=LexAnalyzer) is not found\n"},
      {"(set-lex-analyzer-word-splitter)", ""},
  };
  for (const Case& c : cases) {
    Captured out;
    run(c.command);
    EXPECT_EQ(out.err(), c.err) << c.command;
    EXPECT_EQ(out.out(), "") << c.command;
  }
  EXPECT_EQ(analyzer().word_splitter(), nullptr);
  auto* ws2 = static_cast<WordSplitter*>(get_named_obj("WS2", "WordSplitter", 0));
  ASSERT_NE(ws2, nullptr);
  std::vector<WordSplitter::Span> spans;
  ws2->split("wanna gotta", spans);
  EXPECT_EQ(spans, (std::vector<WordSplitter::Span>{{0, 3}, {3, 5}, {6, 11}}));
}

}  // namespace
}  // namespace lorvan::lexantest
