// Word lists: the WordList table, the commands that make and fill named
// lists from word lists and files, and the kinds that look words up in
// lists of thousands of entries (in, suffix, translate-word) or in the
// tokens of a text (contain-tokens).
#include "expr/word_list.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "command/named_obj.h"
#include "lexical/tokenizer.h"
#include "strings_fixture.h"
#include "support/run_parsedemo.h"

namespace lorvan::exprtest {
namespace {

using testsupport::TempDir;

// n distinct words: w0a, w1a, ..., spelt with some capitals.
std::vector<std::string> many_words(int n) {
  std::vector<std::string> words;
  // For example, i=0 gives W0B, i=1 gives W1a and i=10 gives W10B. The number keeps every word
  // distinct.
  for (int i = 0; i < n; ++i) words.push_back("W" + std::to_string(i) + (i % 2 ? "a" : "B"));
  return words;
}

// Each word is followed by end. The default gives one word per line; "\r\n" gives CR LF line ends.
std::string lines(const std::vector<std::string>& words, const char* end = "\n") {
  std::string text;
  for (const std::string& w : words) text += w + end;
  return text;
}

TEST(WordListTest, FindsStoredSpellingRegardlessOfAsciiCaseOnly) {
  WordList list(10);
  list.add("Green");
  list.add("GREEN");
  list.add("\xe9t\xe9");
  // GREEN matches Green, which is already stored, so it is not added; two entries remain.
  EXPECT_EQ(list.size(), 2);
  ASSERT_NE(list.find("green"), nullptr);
  // find returns the spelling first added, not the one looked up.
  EXPECT_STREQ(list.find("green"), "Green");
  EXPECT_STREQ(list.find("\xe9T\xe9"), "\xe9t\xe9");
  // Only A–Z fold. Here the T in the middle folds, but the other bytes must match exactly, so
  // changing them gives no match.
  EXPECT_EQ(list.find("\xc9t\xc9"), nullptr);
  // A prefix of a stored word is not a match.
  EXPECT_EQ(list.find("gree"), nullptr);
}

TEST(WordListTest, HoldsThousandsOfWordsInFewBuckets) {
  // The list is asked to hold far more words than the size given to its constructor. Each word
  // must still be found by its lower-case form.
  WordList list(100);
  const std::vector<std::string> words = many_words(10000);
  for (const std::string& w : words) list.add(w.c_str());
  EXPECT_EQ(list.size(), 10000);
  for (const std::string& w : words) {
    std::string lower = w;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_STREQ(list.find(lower.c_str()), w.c_str());
  }
  // The words run from i = 0 to 9999, so this name was never added.
  EXPECT_EQ(list.find("w10000a"), nullptr);
}

class WordListCommandsTest : public StringsTest {
 protected:
  TempDir dir_;
};

TEST_F(WordListCommandsTest, MakeFromListsAndFilesThenAdd) {
  // This file has a CR LF ending, a blank line, a line of two spaces and a plain line.
  dir_.write("colours.txt", "Blue\r\n\r\n  \nteal\n");
  run(("(make-word-list colours-1 :hashsize 20 :case-sensitive (red Green) \"" +
       dir_.file("colours.txt") + "\" \"" + dir_.file("absent.txt") + "\")")
          .c_str());
  // The missing absent.txt adds no error message.
  EXPECT_EQ(err(), "");
  WordList* list = named_word_list("colours-1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 5);  // red Green Blue "  " teal
  LExp* in = compile("(in :wordlist colours-1)");
  // in gives back the stored spelling, not the input.
  EXPECT_EQ(as_text(in->eval(const_cast<char*>("BLUE"), -1)), "Blue");
  EXPECT_EQ(in->eval(const_cast<char*>("white"), -1), nullptr);

  // Words added later are seen by expressions compiled before; a word
  // already there is not added twice.
  run("(add-to-word-list colours-1 (white RED))");
  // RED matches the red already stored, so only white is added: 5 becomes 6.
  EXPECT_EQ(list->size(), 6);
  EXPECT_EQ(as_text(in->eval(const_cast<char*>("WHITE"), -1)), "white");
  EXPECT_EQ(as_text(in->eval(const_cast<char*>("red"), -1)), "red");
  EXPECT_EQ(err(), "");
}

TEST_F(WordListCommandsTest, ReportsWhatCannotBeDone) {
  run("(make-word-list colours-2 (red))");
  // Without :hashsize nothing is made, so the name stays free.
  EXPECT_EQ(err(), "make-word-list: a name and :hashsize are required; no word list is made\n");
  EXPECT_EQ(named_word_list("colours-2"), nullptr);
  // This takes the captured text so the next check sees only new messages.
  err();

  run("(make-word-list colours-3 :hashsize 5 (red))");
  run("(make-word-list colours-3 :hashsize 5 (blue))");
  // The second definition is refused; the first list keeps red and never gets blue.
  EXPECT_EQ(err(), "Duplicate definition of colours-3\n");
  EXPECT_STREQ(named_word_list("colours-3")->find("RED"), "red");
  EXPECT_EQ(named_word_list("colours-3")->find("blue"), nullptr);

  run("(add-to-word-list no-such-list (red))");
  // This only checks that the message names the missing list.
  EXPECT_NE(err().find("no-such-list"), std::string::npos);
}

TEST_F(WordListCommandsTest, HashSizesOutOfRangeStillMakeAList) {
  // A negative, an oversized and a non-numeric size each still make a working list, with no
  // message.
  run("(make-word-list colours-4 :hashsize -5 (red))");
  run("(make-word-list colours-5 :hashsize 99999999999 (red))");
  run("(make-word-list colours-6 :hashsize many (red))");
  for (const char* name : {"colours-4", "colours-5", "colours-6"}) {
    ASSERT_NE(named_word_list(name), nullptr) << name;
    EXPECT_STREQ(named_word_list(name)->find("red"), "red");
  }
  EXPECT_EQ(err(), "");
}

TEST_F(WordListCommandsTest, InSearchesThousandsOfWordsFromAFile) {
  const std::vector<std::string> words = many_words(5000);
  // CR LF endings must be stripped, or no word in the file would match.
  dir_.write("words.txt", lines(words, "\r\n"));
  const std::string file = "\"" + dir_.file("words.txt") + "\"";
  LExp* sorted = compile(("(in " + file + ")").c_str());
  LExp* hashed = compile(("(in :hashsize 1000 " + file + ")").c_str());
  LExp* exact = compile(("(in :case-sensitive " + file + ")").c_str());
  for (const std::string& w : words) {
    std::string upper = w;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char* input = upper.data();
    // The plain in gives back the input itself, while the hashed one gives the stored spelling.
    ASSERT_EQ(as_text(sorted->eval(input, -1)), upper);
    ASSERT_EQ(as_text(hashed->eval(input, -1)), w);
    // Upper-casing changes only the words ending in a: W0B stays W0B and matches, but W1a becomes
    // W1A, so every odd-numbered word misses the case-sensitive list.
    ASSERT_EQ(exact->eval(input, -1) != nullptr, upper == w) << w;
  }
  // These must all miss: a word past the range, a prefix, the empty string and a word with a
  // trailing space.
  for (const char* absent : {"W5000a", "W1", "", "W12a "}) {
    EXPECT_EQ(sorted->eval(const_cast<char*>(absent), -1), nullptr) << absent;
    EXPECT_EQ(hashed->eval(const_cast<char*>(absent), -1), nullptr) << absent;
  }
}

TEST_F(WordListCommandsTest, SuffixAgreesWithAPlainScanOverAThousandSuffixes) {
  std::vector<std::string> suffixes;
  for (int i = 0; i < 1000; ++i) {
    std::string s;
    // The digits of i in base 5 are written as a–e, least significant first. For example, i=0
    // gives "a" and i=7 gives "cb".
    for (int n = i; n > 0 || s.empty(); n /= 5) s.push_back(static_cast<char>('a' + n % 5));
    suffixes.push_back(s);  // a, b, ..., ba, bb, ... : many are suffixes of others
  }
  dir_.write("suffixes.txt", lines(suffixes));
  LExp* suffix = compile(("(suffix \"" + dir_.file("suffixes.txt") + "\")").c_str());
  for (const char* word : {"xa", "xxxxxe", "abcdeabcde", "eeeeee", "f", "ddddddd", "xeddcb",
                           "\xe9" "a", "cab\xe9", ""}) {
    const std::string w(word);
    bool ends = false;
    // This is the reference scan: the word matches when any suffix in the list ends it.
    for (const std::string& s : suffixes) {
      ends = ends || (s.size() <= w.size() && w.compare(w.size() - s.size(), s.size(), s) == 0);
    }
    EXPECT_EQ(suffix->eval(const_cast<char*>(word), -1) != nullptr, ends) << w;
  }
}

TEST_F(WordListCommandsTest, TranslateWordReadsATableFileAndKeepsFirstDefinitions) {
  // The table holds a repeated key, a line with no tab, and a line with a CR before its line end.
  dir_.write("table.txt", "went\tgo\nwas\tbe\nwent\tgone\nno tab here\n\xe9t\xe9\tsummer\r\n");
  LExp* translate =
      compile(("(translate-word :hashsize 10 :table \"" + dir_.file("table.txt") + "\")").c_str());
  EXPECT_EQ(err(), "went is already defined.\n");
  // The first definition of went wins over gone.
  EXPECT_EQ(as_text(translate->eval(const_cast<char*>("went"), -1)), "go");
  // The CR at the end of the line is not part of the translation.
  EXPECT_EQ(as_text(translate->eval(const_cast<char*>("\xe9t\xe9"), -1)), "summer");
  // The line without a tab gives the input back as it is.
  EXPECT_EQ(as_text(translate->eval(const_cast<char*>("no tab here"), -1)), "no tab here");

  compile("(translate-word)");
  EXPECT_EQ(err(), "argument :table is not found\n");
}

TEST_F(WordListCommandsTest, ContainTokensSplitsWithTheNamedTokenizer) {
  auto hyphens = std::make_unique<Tokenizer>(" -", "", "", "", '\0', '\0', 256, 64);
  register_named_obj("hyphen-tokenizer", hyphens.get(), "Tokenizer/TokenizerBase");
  LExp* named = compile("(contain-tokens (known) :tokenizer hyphen-tokenizer)");
  LExp* plain = compile("(contain-tokens (known))");
  EXPECT_EQ(as_text(named->eval(const_cast<char*>("a well-known fact"), -1)), "known");
  // With the default tokenizer, known is not found in the same text.
  EXPECT_EQ(plain->eval(const_cast<char*>("a well-known fact"), -1), nullptr);
  // The expression holds its own copy: the named tokenizer may go.
  hyphens.reset();
  EXPECT_EQ(as_text(named->eval(const_cast<char*>("well-known"), -1)), "known");

  compile("(contain-tokens known)");
  // The token argument must be a list; a bare symbol is reported.
  EXPECT_EQ(err(), "contain-tokens: expecting a list of tokens, found known\n");
}

}  // namespace
}  // namespace lorvan::exprtest
