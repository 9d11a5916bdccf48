// treesvg: reading CoNLL-U, placing the arcs, and the page it writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "svg/conllu.h"
#include "svg/svg_page.h"

namespace treesvg {
namespace {

// Reads every sentence from text under the name in.conllu, which messages cite; the reader's error
// output goes to messages only when a pointer is given.
std::vector<Sentence> read_all(const std::string& text, std::string* messages = nullptr) {
  std::istringstream in(text);
  std::ostringstream err;
  ConlluReader reader(in, err, "in.conllu");
  std::vector<Sentence> sentences;
  Sentence s;
  while (reader.next(s)) sentences.push_back(s);
  if (messages) *messages = err.str();
  return sentences;
}

// Each word becomes form/head/relation and a blank, so an empty relation shows as Hi/0/.
std::string forms(const Sentence& s) {
  std::string out;
  for (const Word& w : s.words) out += w.form + "/" + std::to_string(w.head) + "/" + w.relation + " ";
  return out;
}

TEST(TreesvgReader, SentencesWordsAndSkippedLines) {
  std::string messages;
  const std::vector<Sentence> got = read_all(
      "# sent_id = a1\n"
      "# text = Don't go\n"
      "1-2\tDon't\t_\t_\t_\t_\t_\t_\t_\t_\n"
      "1\tDo\tdo\tAUX\t_\t_\t3\taux\t_\t_\n"
      "2\tn't\tnot\tPART\t_\t_\t3\tadvmod\t_\t_\n"
      "2.1\tgone\t_\t_\t_\t_\t_\t_\t_\t_\n"
      "3\tgo\tgo\tVERB\t_\t_\t0\troot\t_\t_\r\n"
      "\n\n"
      "# comment only\n"
      "\n"
      "1\tHi\thi\tINTJ\t_\t_\t0\t_\t_\t_\n"
      "oops\n"
      "5\tskipped\t_\t_\t_\t_\t1\tdep\t_\t_\n"
      "2\t!\t!\tPUNCT\t_\t_\tx\tpunct\t_\t_",
      &messages);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].id, "a1");
  EXPECT_EQ(got[0].text, "Don't go");
  EXPECT_EQ(forms(got[0]), "Do/3/aux n't/3/advmod go/0/root ");
  EXPECT_EQ(got[1].id, "");
  // A head that is no number, x here, reads as -1; the last line counts though no newline ends it.
  EXPECT_EQ(forms(got[1]), "Hi/0/ !/-1/punct ");
  EXPECT_EQ(messages,
            "treesvg: in.conllu, line 13: not ten tab-separated fields; line left out\n"
            "treesvg: in.conllu, line 14: word ID '5' out of order; line left out\n");
}

Sentence sentence_with_heads(const std::vector<int>& heads) {
  Sentence s;
  for (int h : heads) s.words.push_back(Word{"w", h, "r"});
  return s;
}

TEST(TreesvgLayout, ArcsSitAboveTheArcsTheySpan) {
  struct Case {
    const char* name;
    std::vector<int> heads;
    std::vector<int> levels;
  };
  // In the nested case word 1's arc to 3 spans word 2's arc to 3, so it sits a level higher, 2
  // over 1, while the root word keeps 0.
  const Case cases[] = {
      {"one word", {0}, {0}},
      {"chain to the right", {0, 1, 2}, {0, 1, 1}},
      {"nested: the outer arc above the inner", {3, 3, 0, 5, 3}, {2, 1, 0, 1, 2}},
      {"arcs over arcs over arcs", {0, 4, 4, 1}, {0, 2, 1, 3}},
      {"a crossing arc is not lifted over the one it crosses", {3, 4, 0, 3}, {1, 2, 0, 1}},
      {"head outside the sentence or on itself", {0, 7, 3, -1}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(arc_levels(sentence_with_heads(c.heads)), c.levels) << c.name;
}

TEST(TreesvgPage, EveryWordAndLabelIsDrawnEscaped) {
  Sentence s;
  s.id = "s<1>";
  s.text = "Tom & \"Jerry\"";
  // Word 3 has no relation yet is expected under the label root, and word 4 points past the four
  // words.
  s.words = {{"Tom", 2, "nsubj"}, {"&", 1, "cc"}, {"\"Jerry\"", 0, ""}, {"x", 9, "dep"}};
  std::ostringstream out, err;
  SvgPage page(out, err);
  page.begin("trees");
  page.sentence(s);
  page.end();
  const std::string html = out.str();
  for (const char* expected :
       {"<!DOCTYPE html>", "<title>trees</title>", "<h2>s&lt;1&gt;</h2>", "<p class=\"text\">Tom &amp; &quot;Jerry&quot;</p>",
        ">Tom</text>", ">&amp;</text>", ">&quot;Jerry&quot;</text>", ">x</text>", ">nsubj</text>", ">cc</text>",
        ">root</text>", "</html>\n"}) {
    EXPECT_NE(html.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(html.find(">dep</text>"), std::string::npos) << "no arc for a head outside the sentence";
  // The message names the sentence by its raw id, unescaped, and the word by its 1-based number.
  EXPECT_EQ(err.str(), "treesvg: sentence s<1>, word 4: head 9 is not a word of the sentence; no arc drawn\n");
}

}  // namespace
}  // namespace treesvg
