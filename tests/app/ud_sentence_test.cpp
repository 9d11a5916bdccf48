// UdSentence: making one tree of what the parser left -- pieces, words
// outside every analysis, multi-word items -- on hand-made word tables,
// each checked against the expected heads and relations and against the
// rules of a CoNLL-U tree; the same rules on generated tables; and the
// CoNLL-U lines it writes.
#include "app/ud_sentence.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace lorvan {
namespace {

// One word of a table: form, head (-1: none), relation, role, UPOS, and
// whether white space follows it.
struct In {
  const char* form;
  int head;
  // The defaults let a case give just form and head: {"a", 2} is then an analysis word of UPOS X,
  // with no relation and white space after it.
  const char* deprel = "";
  UdRole role = UdRole::kAnalysis;
  const char* upos = "X";
  bool space_after = true;
};

// Short names keep each case of the table on one or two lines.
constexpr UdRole kOut = UdRole::kOutside;
constexpr UdRole kPart = UdRole::kItemPart;
constexpr UdRole kIn = UdRole::kAnalysis;

// Rebuilds s from scratch, so one UdSentence can be refilled for each case or round.
void fill(UdSentence& s, const std::vector<In>& words) {
  s.clear();
  for (const In& in : words) {
    UdWord& w = s.add_word(in.form);
    w.head = in.head;
    w.deprel = in.deprel;
    w.role = in.role;
    w.upos = in.upos;
    // Only the first byte of the form is tested, so forms such as ... or ?! count as punctuation
    // too.
    w.punct = std::string_view("().,;:!?\"'“”-").find(in.form[0]) != std::string_view::npos;
    w.space_after = in.space_after;
  }
}

// Heads and relations as "head:relation head:relation ...".
std::string heads(const UdSentence& s) {
  // Gives for example 2:nsubj 0:root; an empty relation leaves nothing after the colon.
  std::string out;
  for (int i = 1; i <= s.size(); ++i) {
    if (i > 1) out += ' ';
    out += std::to_string(s.word(i).head) + ":" + std::string(s.word(i).deprel);
  }
  return out;
}

// Empty when the sentence is one tree: heads within it, one root, no
// cycle; otherwise what is wrong.
std::string tree_fault(const UdSentence& s) {
  // Follows heads upward from every word: a walk of more than size steps must visit some word
  // twice, so it is reported as a cycle; heads 2 1 send word 1 to 2 to 1 and fail once steps
  // passes 2.
  int roots = 0;
  for (int i = 1; i <= s.size(); ++i) {
    const int h = s.word(i).head;
    // The -1 that fill keeps for a word without a head fails here, before any walk.
    if (h < 0 || h > s.size() || h == i) return "word " + std::to_string(i) + " has head " + std::to_string(h);
    if (h == 0) ++roots;
    int x = i;
    for (int steps = 0; x != 0; ++steps) {
      if (steps > s.size()) return "word " + std::to_string(i) + " is in a cycle";
      x = s.word(x).head;
    }
  }
  // With every head in range and no cycle each walk ends at 0, so zero roots happens only for an
  // empty sentence.
  return roots == 1 ? "" : std::to_string(roots) + " roots";
}

struct Case {
  const char* name;
  std::vector<In> words;
  const char* heads;
};

// Lets gtest show a failing parameter by its case name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OneTreeTest : public ::testing::TestWithParam<Case> {};

// Both checks matter: the expected heads fix where each word goes, and tree_fault proves the whole
// is one rooted tree.
TEST_P(OneTreeTest, JoinsIntoOneTree) {
  UdSentence s;
  fill(s, GetParam().words);
  s.make_one_tree();
  EXPECT_EQ(heads(s), GetParam().heads);
  EXPECT_EQ(tree_fault(s), "");
}

// In the VERB piece case words 1, 4 and 6 head three pieces; 4, with three words and UPOS VERB,
// becomes the root, 6 (also VERB) hangs from it as parataxis, 1 as dep, and the outside comma at 2
// as punct.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneTreeTest,
    ::testing::Values(
        Case{"one analysis keeps its tree", {{"dogs", 2, "nsubj"}, {"bark", 0, "pred"}},
             "2:nsubj 0:root"},
        Case{"final punctuation outside hangs from the root",
             {{"dogs", 2, "nsubj"}, {"bark", 0}, {".", -1, "", kOut}}, "2:nsubj 0:root 2:punct"},
        Case{"the larger piece is the root; a VERB piece is parataxis",
             {{"yes", 0}, {",", -1, "", kOut}, {"dogs", 4, "nsubj"}, {"bark", 0, "", kIn, "VERB"},
              {"loud", 4, "advmod"}, {"run", 0, "", kIn, "VERB"}},
             "4:dep 4:punct 4:nsubj 0:root 4:advmod 4:parataxis"},
        Case{"the first VERB piece is the root, though a later one is larger",
             {{"go", 0, "", kIn, "VERB"}, {",", -1, "", kOut}, {"the", 4, "det"}, {"dogs", 5, "nsubj"},
              {"bark", 0, "", kIn, "VERB"}},
             "0:root 5:punct 4:det 5:nsubj 1:parataxis"},
        Case{"a piece headed by a word with a subject or copula is a clause too",
             {{"the", 4, "det"}, {"big", 4, "amod"}, {"old", 4, "amod"}, {"man", 0, "", kIn, "NOUN"},
              {"it", 7, "nsubj"}, {"is", 7, "cop"}, {"fine", 0, "", kIn, "ADJ"}},
             "4:det 4:amod 4:amod 7:nsubj 7:nsubj 7:cop 0:root"},
        Case{"without a VERB piece the larger piece, then the earliest",
             {{"yes", 0}, {"the", 3, "det"}, {"dog", 0}, {"no", 0}}, "3:dep 3:det 0:root 3:dep"},
        Case{"of equal pieces the VERB, then the earliest",
             {{"he", 0, "", kIn, "PRON"}, {"left", 0, "", kIn, "VERB"}, {"home", 0}},
             "2:nsubj 0:root 2:dep"},
        Case{"no analysis: the first word that is no punctuation",
             {{"\"", -1, "", kOut}, {"hello", -1, "", kOut}, {"there", -1, "", kOut}},
             "2:punct 0:root 2:dep"},
        Case{"a lone punctuation piece is no root",
             {{"!", 0}, {"go", 0, "", kIn, "VERB"}}, "2:punct 0:root"},
        Case{"an outside word hangs from the top of what follows it",
             {{"the", 2, "det"}, {"dog", 5, "nsubj"}, {"um", -1, "", kOut}, {"really", 5, "advmod"},
              {"barked", 0}, {"very", 7, "advmod"}, {"loudly", 5, "advmod"}},
             "2:det 5:nsubj 5:dep 5:advmod 0:root 7:advmod 5:advmod"},
        Case{"... as long as that lies to its right",
             {{"he", 2, "nsubj"}, {"left", 0}, {",", -1, "", kOut}, {"very", 5, "advmod"},
              {"angry", 2, "advcl"}},
             "2:nsubj 0:root 5:punct 5:advmod 2:advcl"},
        Case{"brackets hang from what they enclose",
             {{"he", 2, "nsubj"}, {"left", 0}, {"(", -1, "", kOut}, {"very", 5, "advmod"},
              {"late", 2, "advmod"}, {")", -1, "", kOut}, {".", -1, "", kOut}},
             "2:nsubj 0:root 5:punct 5:advmod 2:advmod 5:punct 2:punct"},
        Case{"a quote opens where white space is before it and none after",
             {{"said", 0}, {"\"", -1, "", kOut, "X", false}, {"no", 4, "det"},
              {"way", 1, "obj", kIn, "X", false}, {"\"", -1, "", kOut}},
             "0:root 4:punct 4:det 1:obj 4:punct"},
        Case{"a comma whose arc would cross another hangs higher",
             {{"a", 0}, {",", -1, "", kOut}, {"b", 5, "x"}, {"c", 1, "x"}, {"d", 1, "x"}},
             "0:root 1:punct 5:x 1:x 1:x"},
        Case{"an item headed by its last word is turned round",
             {{"New", 2, "lex-mod", kPart}, {"York", 3, "obl", kIn, "PROPN"}, {"shines", 0}},
             "3:obl 1:flat 0:root"},
        Case{"other items are fixed; the head's dependents move to the first word",
             {{"very", 3, "advmod"}, {"because", 3, "lex-mod", kPart}, {"of", 5, "mark"},
              {"it", 5, "nsubj"}, {"left", 0}},
             "2:advmod 5:mark 2:fixed 5:nsubj 0:root"},
        Case{"an item at the root is turned round too",
             {{"Mr", 2, "lex-dep", kPart}, {"Smith", 0, "", kIn, "PROPN"}}, "0:root 1:flat"},
        Case{"a word without relation gets dep", {{"a", 2}, {"b", 0}}, "2:dep 0:root"},
        Case{"words left out take their part of speech's usual relation on their side",
             {{"we", 2, "nsubj", kIn, "PRON"}, {"saw", 0, "", kIn, "VERB"}, {"the", -1, "", kOut, "DET"},
              {"cats", 2, "obj", kIn, "NOUN"}, {"never", -1, "", kOut, "ADV"},
              {"sleep", 2, "conj", kIn, "VERB"}, {"it", -1, "", kOut, "PRON"},
              {"idea", -1, "", kOut, "NOUN"}, {"etc", -1, "", kOut}},
             "2:nsubj 0:root 4:det 2:obj 6:advmod 2:conj 2:obj 2:obj 2:dep"},
        Case{"... and on the head's part of speech",
             {{"you", -1, "", kOut, "PRON"}, {"are", -1, "", kOut, "AUX"}, {"nice", 0, "", kIn, "ADJ"},
              {"his", -1, "", kOut, "PRON"}, {"dog", 3, "obl", kIn, "NOUN"}},
             "3:nsubj 3:cop 0:root 5:nmod:poss 3:obl"},
        Case{"so does a piece that is no verb: a pronoun before the root is its subject",
             {{"we", 0, "", kIn, "PRON"}, {"saw", 0, "", kIn, "VERB"}, {"them", 0, "", kIn, "PRON"}},
             "2:nsubj 0:root 2:obj"}));

// Random forests with words outside them and items: whatever the parser
// leaves, the result is one tree.
TEST(OneTree, GeneratedTablesAlwaysBecomeOneTree) {
  // A fixed seed makes each round repeatable, so a failing round number can be rerun.
  std::mt19937 random(2024);
  UdSentence s;
  for (int round = 0; round < 2000; ++round) {
    const int n = 1 + static_cast<int>(random() % 12);
    std::vector<In> words;
    for (int i = 1; i <= n; ++i) {
      // kind picks the word: 0 a comma, 1 an opening bracket, 2 a plain word, 3 a PROPN, 4 an item
      // part, 5 a word outside with no head.
      const int kind = static_cast<int>(random() % 6);
      // Heads point only to earlier words or 0, so before any reversal there is no cycle, and each
      // 0 starts another piece of a forest.
      const int head = static_cast<int>(random() % static_cast<unsigned>(i));  // earlier word or 0
      const char* form = kind == 0 ? "," : (kind == 1 ? "(" : "w");
      if (kind == 5) {
        words.push_back({form, -1, "", kOut});
      } else {
        // An item part needs a head word, so kind 4 at head 0 stays an analysis word.
        words.push_back({form, head, "r", kind == 4 && head > 0 ? kPart : kIn,
                         kind == 3 ? "PROPN" : "X"});
      }
    }
    // Reverse the order now and then, so heads also lie to the right.
    if (random() % 2 == 0) {
      // Mirroring maps word k to n+1-k: with n = 5 a head 2 becomes 4, while 0 and -1 are left
      // alone, so every arc now points right.
      std::reverse(words.begin(), words.end());
      for (In& w : words) {
        if (w.head > 0) w.head = n + 1 - w.head;
      }
    }
    fill(s, words);
    s.make_one_tree();
    // The heads string goes with the round number, so the failing table can be read off directly.
    ASSERT_EQ(tree_fault(s), "") << "round " << round << ": " << heads(s);
  }
}

TEST(UdSentenceWrite, TenFieldsPerWordAndABlankLine) {
  UdSentence s;
  UdWord& a = s.add_word("Dogs");
  a.lemma = "dog";
  a.upos = "NOUN";
  a.xpos = "N";
  a.feats = "Number=Plur";
  a.head = 2;
  a.deprel = "nsubj";
  // White space after a word leaves its tenth field as _.
  a.space_after = true;
  UdWord& b = s.add_word("bark");
  b.lemma = "bark x";  // a blank inside a lemma stays
  b.xpos = "V TENSE";  // elsewhere it would split the field
  b.head = 0;
  b.deprel = "root";
  // No white space after bark shows as SpaceAfter=No in its tenth field.
  b.space_after = false;
  UdWord& c = s.add_word("!");
  c.lemma = "!";
  c.upos = "PUNCT";
  c.head = 2;
  c.deprel = "punct";
  c.space_after = false;  // the last word: nothing follows it
  std::ostringstream out;
  // write takes the sentence id and text for the two comment lines; empty fields print as _, and
  // b, given no UPOS, prints as X.
  s.write(out, 7, "Dogs bark!");
  EXPECT_EQ(out.str(),
            "# sent_id = 7\n"
            "# text = Dogs bark!\n"
            "1\tDogs\tdog\tNOUN\tN\tNumber=Plur\t2\tnsubj\t_\t_\n"
            "2\tbark\tbark x\tX\tV_TENSE\t_\t0\troot\t_\tSpaceAfter=No\n"
            "3\t!\t!\tPUNCT\t_\t_\t2\tpunct\t_\t_\n"
            "\n");
}

}  // namespace
}  // namespace lorvan
