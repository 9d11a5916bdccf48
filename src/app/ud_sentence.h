// UdSentence: one sentence in Universal Dependencies form -- a table of
// words, each with the ten CoNLL-U fields -- and the step that turns what
// the parser left (one or more analyses, words outside every analysis,
// parts of multi-word lexical items) into one tree, and the CoNLL-U
// printer.
//
// make_one_tree() works on the words' heads and roles:
//  1. A multi-word lexical item whose head is not its first word is turned
//     round, since UD's flat and fixed relations hang from the first word:
//     the first word takes the item head's head, relation and other
//     dependents, and the other words of the item hang from it.
//  2. The pieces are the words at the top of the analyses (head 0), and
//     words outside the analyses that others hang from; a piece that is a
//     lone punctuation mark counts as a word outside the analyses.  The first
//     piece that is a clause -- headed by a VERB, or by a word with a
//     subject or copula of its own ("it is fine") -- is the root (English
//     puts the main clause first; a later clause is mostly parataxis or a
//     clause the parse missed joining); without one, the piece with the
//     most words (of equals, the earliest).  Every other piece hangs from
//     the root as "parataxis" when it is a clause, else by the relation of
//     step 3.
//     With no piece at all, the first word that is not punctuation (else
//     the first word) is the root.
//  3. Words outside every analysis hang, left to right, by the nearest
//     words on either side that hang somewhere and are no punctuation:
//     from the top of what follows them (the highest ancestor of the right
//     neighbour that still lies to their right), or from the root at an
//     edge of the sentence; an opening bracket or quote hangs from the top
//     of what it encloses before its partner, a closing one from the top
//     of what it closes.  When that word is punctuation, or the arc would
//     cross another, the word hangs one level higher, up to the root.
//     Punctuation gets "punct"; another word the relation its part of
//     speech mostly has on its side of a head of that part of speech in
//     UD English ("det" for a DET before it, "obj" for a PRON after it,
//     "cop" for an AUX before an ADJ, ...), else "dep".
//  4. Relations: the root gets "root"; the other words of a multi-word item
//     "flat" when they or the item's head are PROPN (a name) and "fixed"
//     otherwise; a word without a relation "dep".
// Afterwards every word has a head within the sentence, exactly one word
// is the root and there is no cycle.
//
// Ownership: the texts of the words are views the caller keeps alive
// (usually the parser's structures) or copies in the sentence's own arena
// (strings()).  Everything is reused from sentence to sentence by clear().
// Not thread-safe; the program is single-threaded.
#ifndef LORVAN_APP_UD_SENTENCE_H_
#define LORVAN_APP_UD_SENTENCE_H_

#include <iosfwd>
#include <string_view>
#include <vector>

#include "strbufs.h"

namespace lorvan {

// The mark that closes `form`: the partner of an opening bracket, the
// mark itself for a straight quote (double or single), "" for any other
// word.
std::string_view ud_closing_mark(std::string_view form);
// Whether `form` closes a bracket or curly quote (")", "”", ...).
bool ud_is_closing_bracket(std::string_view form);

// Where a word stands before make_one_tree().
enum class UdRole {
  kAnalysis,  // part of an analysis: its head and relation are the tree's
  kItemPart,  // a word of a multi-word lexical item other than its head
  kOutside,   // outside every analysis: no head yet
};

struct UdWord {
  static constexpr int kNoHead = -1;

  std::string_view form;
  std::string_view lemma;
  std::string_view upos = "X";
  std::string_view xpos;
  std::string_view feats;
  std::string_view deprel;
  // Position of the head word (1-based), 0 for the root, kNoHead for none.
  int head = kNoHead;
  UdRole role = UdRole::kOutside;
  bool punct = false;
  bool space_after = true;
};

class UdSentence {
 public:
  UdSentence();

  // Forgets the words and empties the arena.
  void clear();
  // Appends a word (position size() + 1) and returns it.  The reference is
  // valid until the next add_word() or clear().
  UdWord& add_word(std::string_view form);
  int size() const { return static_cast<int>(words_.size()) - 1; }
  // Word i, 1 <= i <= size().
  UdWord& word(int i) { return words_[static_cast<std::size_t>(i)]; }
  const UdWord& word(int i) const { return words_[static_cast<std::size_t>(i)]; }
  // Copies of generated texts live here until clear().
  StrBufs& strings() { return strings_; }

  // Joins everything into one tree (see above).  Nothing for no words.
  void make_one_tree();

  // Writes "# sent_id = ", "# text = ", one line of ten tab-separated
  // fields per word ("_" for an empty field; white space inside a field
  // other than a lemma becomes "_"; MISC "SpaceAfter=No" before a word that
  // follows without white space) and a blank line.
  void write(std::ostream& out, long sent_id, std::string_view text) const;

 private:
  void turn_items_round();
  void turn_item_round(int head, int first);
  bool better_root(int i, int than) const;
  bool is_clause(int i) const;
  int choose_root();
  int subtree_top(int i);
  void attach_outside_words(int root);
  int attachment_point(int i, int root) const;
  int neighbours_attachment(int i, int root) const;
  int highest_between(int from, int lo, int hi) const;
  int partner(int i, bool opening) const;
  bool crosses(int a, int b) const;
  void name_relations(int root);

  std::vector<UdWord> words_;  // index 0 unused
  std::vector<int> top_;       // per word: the top of its piece (scratch)
  std::vector<int> size_;      // per word: the size of its piece (scratch)
  StrBufs strings_;
};

}  // namespace lorvan

#endif  // LORVAN_APP_UD_SENTENCE_H_
