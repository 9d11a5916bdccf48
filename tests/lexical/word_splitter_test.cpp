// The word splitter's machinery with small word lists: contractions and
// clitics, whole tokens and runs of marks, web and e-mail addresses,
// hyphens, numbers, full stops after abbreviations and at the sentence's
// end, UTF-8 punctuation and spaces; and the rule that the words spell
// every character that is not white space, checked on generated texts.
#include "lexical/word_splitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lexical/char_kinds.h"

namespace lorvan {
namespace {

WordSplitter make_splitter() {
  WordSplitter s;
  for (const char* c : {"n't", "'s", "'re", "'m", "n’t", "’m"}) s.add_clitic(c);
  s.add_split("cannot", {"can", "not"});
  s.add_split("gonna", {"gon", "na"});
  s.add_split("dont", {"do", "nt"});
  for (const char* w : {":)", ":-)", ":D"}) s.add_whole(w);
  for (const char* p : {"e", "co", "non"}) s.add_prefix(p);
  for (const char* a : {"Mr", "etc"}) s.add_abbreviation(a);
  for (const char* n : {"th", "s"}) s.add_number_suffix(n);
  for (const char* u : {"http://", "www."}) s.add_url_start(u);
  return s;
}

// The words of `text` joined by "|".
std::string words_of(const WordSplitter& s, std::string_view text) {
  std::vector<WordSplitter::Span> spans;
  s.split(text, spans);
  std::string out;
  for (const WordSplitter::Span& w : spans) {
    if (!out.empty()) out += '|';
    out += text.substr(w.begin, w.end - w.begin);
  }
  return out;
}

struct Case {
  const char* text;
  const char* words;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class WordSplitterTest : public ::testing::TestWithParam<Case> {};

TEST_P(WordSplitterTest, SplitsAsTheTreebankDoes) {
  EXPECT_EQ(words_of(make_splitter(), GetParam().text), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordSplitterTest,
    ::testing::Values(
        // Clitics and listed splits, letter case kept.
        Case{"I don't know.", "I|do|n't|know|."}, Case{"can't won't", "ca|n't|wo|n't"},
        Case{"It's I'm", "It|'s|I|'m"}, Case{"I’m sure", "I|’m|sure"},
        Case{"Cannot GONNA dont", "Can|not|GON|NA|do|nt"},
        Case{"O'Connell's 70's", "O'Connell|'s|70's"},  // no cut after a digit
        Case{"Bush 's plan do n't", "Bush|'s|plan|do|n't"},  // split already
        Case{"'sup 'em", "'|sup|'|em"},
        // Whole tokens and runs of marks.
        Case{"Wait -- what...?", "Wait|--|what|...?"}, Case{"Nice :) ok :-)", "Nice|:)|ok|:-)"},
        Case{":Dog", ":|Dog"},  // ":D" does not run into a letter
        Case{"no!!! ?!", "no|!!!|?!"}, Case{"**** ==", "****|=="},
        Case{".) ,\"", ".|)|,|\""},
        // Web and e-mail addresses, less the punctuation after them.
        Case{"see http://x.org/a-b?q=1.", "see|http://x.org/a-b?q=1|."},
        Case{"(www.x.com/)", "(|www.x.com/|)"},
        Case{"mail j.doe@x.co.uk, now", "mail|j.doe@x.co.uk|,|now"},
        Case{"a@b is no address", "a@b|is|no|address"},
        // Hyphens: split unless after a prefix or in digit groups.
        Case{"well-known e-mail co-workers", "well|-|known|e-mail|co-workers"},
        Case{"713-853-3989 345-9945 1969-1970 5-10", "713-853-3989|345-9945|1969|-|1970|5|-|10"},
        // Numbers and their suffixes.
        Case{"1,000 and 3.5 at 10:30, 9/11", "1,000|and|3.5|at|10:30|,|9/11"},
        Case{"and/or a,b", "and|/|or|a|,|b"},
        Case{"5th 1990s 5kg 83N", "5th|1990s|5|kg|83N"}, Case{"$5 50%", "$|5|50|%"},
        // Full stops.
        Case{"Mr. Smith went to the U.S.", "Mr.|Smith|went|to|the|U.S|."},
        Case{"the U.S. army, etc., J. Doe", "the|U.S.|army|,|etc.|,|J.|Doe"},
        Case{"and so on etc.)", "and|so|on|etc|.|)"},
        Case{"He said \"terror.\"", "He|said|\"|terror|.|\""},
        Case{"(Laughter.)", "(|Laughter|.|)"},
        Case{"wait... what", "wait|...|what"},
        // Word characters joined inside a word; tags.
        Case{"AT&T my_file a.b", "AT&T|my_file|a.b"}, Case{"@john #tag", "@john|#tag"},
        // UTF-8: punctuation is split off, letters are letters, spaces are
        // white.
        Case{"“Quoted” — yes…", "“|Quoted|”|—|yes|…"}, Case{"café naïve", "café|naïve"},
        Case{"a\u00a0b\u3000c", "a|b|c"},
        // Nothing to split.
        Case{"", ""}, Case{" \t ", ""}));

TEST(WordSplitterConfig, ASplitMustSpellItsWord) {
  WordSplitter s;
  EXPECT_TRUE(s.add_split("Wanna", {"wan", "NA"}));
  EXPECT_FALSE(s.add_split("gotta", {"go", "ta"}));
  EXPECT_FALSE(s.add_split("gotta", {"gotta"}));
  EXPECT_FALSE(s.add_split("gotta", {"got", "", "ta"}));
  EXPECT_EQ(words_of(s, "wanna gotta"), "wan|na|gotta");
}

// Generated texts of the characters the rules look at: the words must be
// non-empty, in order, and together hold every character that is not white
// space.
TEST(WordSplitterSpelling, WordsSpellEveryCharacterOfTheText) {
  const std::vector<std::string> pieces = {
      "a", "Z", "7", "0", ".", ",", ":", ";", "-", "'", "’", "\"", "(", ")", "@", "#", "&",
      "/", "?", "!", "$", "%", "_", "=", " ", "\t", "n't", "http://", "www.", "é", "—",
      "“", "\u00a0", "\xff", "\xe2\x80", "Mr", "e", "cannot", ":)", "s", "th", "k"};
  const WordSplitter s = make_splitter();
  std::mt19937 random(12345);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  std::vector<WordSplitter::Span> spans;
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int k = length(random); k > 0; --k) text += pieces[pick(random)];
    spans.clear();
    s.split(text, spans);
    std::size_t done = 0;
    for (const WordSplitter::Span& w : spans) {
      ASSERT_LT(w.begin, w.end) << text;
      for (std::size_t i = done; i < w.begin; i += char_length(text, i)) {
        ASSERT_TRUE(is_white_at(text, i)) << text << " at " << i;
      }
      for (std::size_t i = w.begin; i < w.end; i += char_length(text, i)) {
        ASSERT_FALSE(is_white_at(text, i)) << text << " at " << i;
      }
      done = w.end;
    }
    for (std::size_t i = done; i < text.size(); i += char_length(text, i)) {
      ASSERT_TRUE(is_white_at(text, i)) << text << " at " << i;
    }
  }
}

}  // namespace
}  // namespace lorvan
