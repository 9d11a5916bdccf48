// UdSentenceBuilder on dependency structures read from their text form:
// heads past empty nodes, the roles of words left outside and of parts of
// multi-word items, lemmas from roots, white space after words, and a
// sentence without any structure.  (The fields taken from attribute
// vectors are tested through parsedemo -conllu with a grammar that has
// them, in conllu_test.cpp.)
#include "app/ud_sentence_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deptree/deps.h"
#include "lexical/lex_analyzer.h"

namespace lorvan {
namespace {

// An analyzer holding `words`, each after a blank unless it begins with
// '+' (which is dropped).
void feed(LexAnalyzer& a, const std::vector<std::string>& words) {
  a.clear();
  for (const std::string& w : words) {
    const bool glued = w[0] == '+';
    a.add_space(glued ? "" : " ");
    a.add_word(glued ? w.c_str() + 1 : w.c_str());
  }
}

// Per word "form head relation role lemma", role o (outside), p (item
// part) or a (analysis); a "_" marks no white space after the word.
std::string table(const UdSentence& s) {
  std::string out;
  for (int i = 1; i <= s.size(); ++i) {
    const UdWord& w = s.word(i);
    const char role = w.role == UdRole::kOutside ? 'o' : (w.role == UdRole::kItemPart ? 'p' : 'a');
    out += std::string(w.form) + " " + std::to_string(w.head) + " " + std::string(w.deprel) + " " +
           role + " " + std::string(w.lemma) + (w.space_after ? "" : " _") + "\n";
  }
  return out;
}

TEST(UdSentenceBuilder, ReadsHeadsRolesAndLemmasOffTheStructure) {
  LexAnalyzer words(16);
  feed(words, {"I", "runs", "New", "York", "+.", "Dogs"});
  Deps deps;
  deps.read(
      "(:id t 1 (I I Pron - E1 nsubj) E1 (() ~ S - 2 x) 2 (runs run V *)"
      " 3 (New \"New York\" N - 2 obj) 4 (York ~ U - 3 lex-mod) 5 (. ~ U - 2 punc)"
      " 6 (Dogs dogs N *))");
  UdSentenceBuilder builder;
  UdSentence s;
  builder.build(words, &deps, s);
  EXPECT_EQ(table(s),
            "I 2 nsubj a I\n"           // past the empty node; a root with capitals stays
            "runs 0  a run\n"           // at the top
            "New 2 obj a new\n"         // the root of a whole item is no lemma
            "York 3 lex-mod p York _\n"
            ". 2  o .\n"                // placed by the parser, outside the analysis
            "Dogs 0  a dogs\n");        // a root that only differs in case: the form
  s.make_one_tree();
  EXPECT_EQ(table(s),
            "I 2 nsubj a I\n"
            "runs 0 root a run\n"
            "New 2 obj a new\n"
            "York 3 fixed p York _\n"
            ". 6 punct o .\n"
            "Dogs 2 dep a dogs\n");
}

TEST(UdSentenceBuilder, AnEmptyNodeAtTheTopLeavesItsDependentsAtTheTop) {
  LexAnalyzer words(16);
  feed(words, {"he", "left"});
  Deps deps;
  deps.read("(:id t E1 (() ~ S *) 1 (he ~ Pron - E1) 2 (left leave V - E1))");
  UdSentenceBuilder builder;
  UdSentence s;
  builder.build(words, &deps, s);
  EXPECT_EQ(table(s), "he 0  a he\nleft 0  a leave\n");
}

TEST(UdSentenceBuilder, WithoutAStructureEveryWordIsOutside) {
  LexAnalyzer words(16);
  feed(words, {"\"", "+Hi", "+!"});
  UdSentenceBuilder builder;
  UdSentence s;
  builder.build(words, nullptr, s);
  EXPECT_EQ(table(s), "\" -1  o \" _\nHi -1  o hi _\n! -1  o !\n");
  // Marks outside every analysis are still punctuation; other words are X.
  EXPECT_EQ(s.word(1).upos, "PUNCT");
  EXPECT_EQ(s.word(2).upos, "X");
  EXPECT_EQ(s.word(3).upos, "PUNCT");
  s.make_one_tree();
  EXPECT_EQ(table(s), "\" 2 punct o \" _\nHi 0 root a hi _\n! 2 punct o !\n");
  Deps empty;
  builder.build(words, &empty, s);
  EXPECT_EQ(s.size(), 3);
  EXPECT_EQ(s.word(2).role, UdRole::kOutside);
}

}  // namespace
}  // namespace lorvan
