// UdSentencePunct: where the marks of a finished tree go, on hand-made
// trees (heads as the grammar might leave them), each checked against the
// expected heads and for projectivity of every mark's arc; and that words
// other than marks keep their heads.
#include "app/ud_sentence_punct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace lorvan {
namespace {

// One word: form and head; a word whose form starts with punctuation is a
// mark with the relation "punct".
struct In {
  const char* form;
  int head;
};

void fill(UdSentence& s, const std::vector<In>& words) {
  s.clear();
  for (const In& in : words) {
    UdWord& w = s.add_word(in.form);
    w.head = in.head;
    w.punct = std::string_view("().,;:!?\"'-[]").find(in.form[0]) != std::string_view::npos;
    w.deprel = w.punct ? "punct" : (in.head == 0 ? "root" : "dep");
    w.upos = w.punct ? "PUNCT" : "X";
  }
}

std::string heads(const UdSentence& s) {
  std::string out;
  for (int i = 1; i <= s.size(); ++i) {
    if (i > 1) out += ' ';
    out += std::to_string(s.word(i).head);
  }
  return out;
}

// Whether the arc of word i crosses no other arc (the root's from 0).
bool arc_projective(const UdSentence& s, int i) {
  const int lo = std::min(i, s.word(i).head);
  const int hi = std::max(i, s.word(i).head);
  for (int k = 1; k <= s.size(); ++k) {
    const int h = s.word(k).head;
    const bool k_in = k > lo && k < hi;
    const bool h_in = h > lo && h < hi;
    if ((k_in && (h < lo || h > hi)) || (h_in && (k < lo || k > hi))) return false;
  }
  return true;
}

struct Case {
  const char* name;
  std::vector<In> words;
  const char* heads;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PunctTest : public ::testing::TestWithParam<Case> {};

TEST_P(PunctTest, AttachesMarks) {
  UdSentence s;
  fill(s, GetParam().words);
  UdSentencePunct punct;
  punct.attach(s);
  EXPECT_EQ(heads(s), GetParam().heads);
  for (int i = 1; i <= s.size(); ++i) {
    if (s.word(i).punct) {
      EXPECT_TRUE(arc_projective(s, i)) << "mark " << i;
    }
  }
  // Attaching again changes nothing.
  const std::string once = heads(s);
  punct.attach(s);
  EXPECT_EQ(heads(s), once);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PunctTest,
    ::testing::Values(
        // dogs bark loudly .
        Case{"a final period hangs from the root, not the last word",
             {{"dogs", 2}, {"bark", 0}, {"loudly", 2}, {".", 3}}, "2 0 2 2"},
        // I love her . haha  /  wait ... it works
        Case{"a period before a word it does not govern hangs from what it ends",
             {{"I", 2}, {"love", 0}, {"her", 2}, {".", 5}, {"haha", 2}}, "2 0 2 2 2"},
        Case{"... so does a run of '!' and '?'",
             {{"go", 0}, {"?!", 3}, {"now", 1}}, "0 1 1"},
        Case{"an ellipsis leads on to what follows",
             {{"wait", 0}, {"...", 1}, {"it", 4}, {"works", 1}}, "0 4 4 1"},
        // he left , and she stayed .
        Case{"a comma between clauses hangs from the clause that follows",
             {{"he", 2}, {"left", 0}, {",", 2}, {"and", 6}, {"she", 6}, {"stayed", 2}, {".", 6}},
             "2 0 6 6 6 2 2"},
        // we ate apples , pears and plums
        Case{"a comma in a list hangs from the next conjunct",
             {{"we", 2}, {"ate", 0}, {"apples", 2}, {",", 3}, {"pears", 3}, {"and", 7}, {"plums", 3}},
             "2 0 2 5 3 7 3"},
        // yesterday , he left .
        Case{"a comma after a fronted phrase hangs from that phrase",
             {{"yesterday", 4}, {",", 4}, {"he", 4}, {"left", 0}, {".", 4}}, "4 1 4 0 4"},
        // he said " no way " .
        Case{"quotes hang from the head of what they enclose",
             {{"he", 2}, {"said", 0}, {"\"", 2}, {"no", 5}, {"way", 2}, {"\"", 5}, {".", 6}},
             "2 0 5 5 2 5 2"},
        Case{"single quotes pair as double ones do",
             {{"he", 2}, {"said", 0}, {"'", 2}, {"no", 5}, {"way", 2}, {"'", 5}, {"and", 8}, {"left", 2}},
             "2 0 5 5 2 5 8 2"},
        // he left ( very late ) .
        Case{"brackets hang from the head of what they enclose",
             {{"he", 2}, {"left", 0}, {"(", 2}, {"very", 5}, {"late", 2}, {")", 2}, {".", 5}},
             "2 0 5 5 2 5 2"},
        // ( , x ) y : a comma just inside a bracket stays inside
        Case{"a mark inside brackets does not reach out of them",
             {{"y", 0}, {"(", 1}, {",", 1}, {"x", 1}, {")", 1}}, "0 4 4 1 4"},
        // ( a b ) c : what is enclosed has two heads outside
        Case{"a pair whose material has two heads falls back to one mark at a time",
             {{"(", 2}, {"a", 5}, {"b", 5}, {")", 2}, {"c", 0}}, "5 5 5 3 0"},
        // a ( b : an opening bracket without partner hangs from what follows,
        // though the word before it is lower
        Case{"a bracket without partner hangs inside what it opens",
             {{"a", 3}, {"(", 1}, {"b", 0}}, "3 3 0"},
        // a b ) c : a closing one from what precedes it, though the word
        // after it is lower
        Case{"a closing bracket without partner hangs from what it closes",
             {{"a", 0}, {"b", 1}, {")", 2}, {"c", 1}}, "0 1 1 1"},
        // " hi there : a lone quote at the start
        Case{"a mark at the start hangs from what follows",
             {{"\"", 3}, {"hi", 0}, {"there", 2}}, "2 0 2"},
        // a , b c d with b -> d, c -> a: the comma cannot reach d over c
        Case{"a mark whose climb would cross an arc stops below it",
             {{"a", 0}, {",", 1}, {"b", 5}, {"c", 1}, {"d", 1}}, "0 3 5 1 1"},
        // a b c d , e with b -> e across c and d: the comma lies in that
        // arc's gap, so it cannot hang from c or d, which are not under e
        Case{"a mark in the gap of an arc hangs under that arc's head",
             {{"a", 0}, {"b", 6}, {"c", 1}, {"d", 3}, {",", 4}, {"e", 1}}, "0 6 1 3 6 1"},
        // a word hanging from a mark keeps the mark in place
        Case{"a mark with a dependent stays", {{"a", 0}, {":", 1}, {"b", 2}, {".", 3}},
             "0 1 2 1"}));

// The list "w , w , ... w ." of `length` words (marks counted; an even
// number) in one of three shapes: every word hangs from the first (a flat
// list), from the one before it (a chain of appositions) or from the one
// after it (a nest).  The marks hang from the word before them, as the
// grammar leaves them.
enum class Shape { kList, kChain, kNest };

std::vector<In> long_list(Shape shape, int length) {
  std::vector<In> words;
  const int last = length - 1;  // the last word; the period follows
  for (int i = 1; i <= length; ++i) {
    if (i % 2 == 0) {
      words.push_back({i == length ? "." : ",", i - 1});
    } else if (shape == Shape::kList) {
      words.push_back({"w", i == 1 ? 0 : 1});
    } else if (shape == Shape::kChain) {
      words.push_back({"w", i == 1 ? 0 : i - 2});
    } else {
      words.push_back({"w", i == last ? 0 : i + 2});
    }
  }
  return words;
}

struct LongCase {
  const char* name;
  Shape shape;
  const char* short_heads;  // of the list of 8
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

class LongListTest : public ::testing::TestWithParam<LongCase> {};

// The marks of a list of thousands of words hang as in the list of 8: the
// same distance from their heads as the mark at the same place there
// (first, last, or one of the middle ones), or from the first word when
// that one does.
TEST_P(LongListTest, MarksHangAsInAShortList) {
  constexpr int kShort = 8;
  constexpr int kLong = 4000;
  UdSentence s;
  UdSentencePunct punct;
  fill(s, long_list(GetParam().shape, kShort));
  punct.attach(s);
  ASSERT_EQ(heads(s), GetParam().short_heads);
  std::vector<int> short_heads(kShort + 1);
  for (int i = 1; i <= kShort; ++i) short_heads[static_cast<std::size_t>(i)] = s.word(i).head;

  fill(s, long_list(GetParam().shape, kLong));
  punct.attach(s);
  for (int p = 2; p <= kLong; p += 2) {
    const int q = p <= 4 ? p : p >= kLong - 2 ? p - (kLong - kShort) : 4;
    const int hq = short_heads[static_cast<std::size_t>(q)];
    const int expected = hq == 1 ? 1 : p + (hq - q);
    ASSERT_EQ(s.word(p).head, expected) << "mark " << p << " (" << q << " in the short list)";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LongListTest,
    ::testing::Values(
        // Commas before the conjunct that follows, the period from the root.
        LongCase{"list", Shape::kList, "0 3 1 5 1 7 1 1"},
        LongCase{"chain", Shape::kChain, "0 3 1 5 3 7 5 1"},
        // Each word heads the one before it: the commas stay.
        LongCase{"nest", Shape::kNest, "3 1 5 3 7 5 0 7"}));

// The pass moves marks only: on a non-projective tree, every other word
// keeps its head, and the result stays one tree.
TEST(UdSentencePunct, OnlyMarksMove) {
  UdSentence s;
  fill(s, {{"a", 3}, {",", 1}, {"b", 5}, {"c", 0}, {"d", 4}, {"e", 1}, {".", 6}});
  UdSentencePunct punct;
  punct.attach(s);
  const std::vector<int> kept = {3, 5, 0, 4, 1};
  const std::vector<int> words = {1, 3, 4, 5, 6};
  for (std::size_t k = 0; k < words.size(); ++k) {
    EXPECT_EQ(s.word(words[k]).head, kept[k]) << "word " << words[k];
  }
  for (int i : {2, 7}) {
    int x = i;
    for (int steps = 0; x != 0; ++steps, x = s.word(x).head) ASSERT_LE(steps, s.size());
  }
}

// Random trees, projective or not, with marks among the words: the pass
// leaves one tree and moves nothing but marks without dependents.
TEST(UdSentencePunct, RandomTreesStayTreesAndOnlyMarksMove) {
  std::mt19937 random(27);
  const char* forms[] = {",", "(", ")", "\"", "w", "w"};
  UdSentence s;
  UdSentencePunct punct;
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(random() % 12);
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(order.begin(), order.end(), random);
    std::vector<In> words(static_cast<std::size_t>(n), In{"w", 0});
    for (int k = 0; k < n; ++k) {
      const int head = k == 0 ? 0 : order[random() % static_cast<unsigned>(k)];
      words[static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - 1)] = {forms[random() % 6], head};
    }
    fill(s, words);
    std::vector<bool> has_dependent(static_cast<std::size_t>(n) + 1, false);
    for (const In& w : words) has_dependent[static_cast<std::size_t>(w.head)] = true;
    punct.attach(s);
    int roots = 0;
    for (int i = 1; i <= n; ++i) {
      const In& before = words[static_cast<std::size_t>(i - 1)];
      if (!s.word(i).punct || has_dependent[static_cast<std::size_t>(i)]) {
        ASSERT_EQ(s.word(i).head, before.head) << "round " << round << " word " << i;
      }
      roots += s.word(i).head == 0 ? 1 : 0;
      int x = i;
      for (int steps = 0; x != 0; ++steps, x = s.word(x).head) {
        ASSERT_LE(steps, n) << "round " << round << ": a cycle through " << i << ": " << heads(s);
        ASSERT_TRUE(x >= 1 && x <= n) << "round " << round << ": " << heads(s);
      }
    }
    ASSERT_EQ(roots, 1) << "round " << round << ": " << heads(s);
  }
}

}  // namespace
}  // namespace lorvan
