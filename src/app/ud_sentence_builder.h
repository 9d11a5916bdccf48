// UdSentenceBuilder: reads a sentence's words (from the lexical analyzer)
// and the dependency structure the parser made of them (a Deps) into a
// UdSentence, field by field, under the contract between the grammar and
// the CoNLL-U output:
//   FORM    the word as the analyzer holds it (as it stands in the input);
//           SpaceAfter=No when the next word follows without white space.
//   UPOS    the value of the attribute "upos" of the word's node vector in
//           capitals, or "X".
//   XPOS    the node's category.
//   FEATS   every attribute of the node vector whose name begins with an
//           upper-case ASCII letter and that has a single value, as
//           Name=Value, ordered by name ignoring case, joined by "|".  A
//           value of several (a set), or one holding white space, "|", "="
//           or parentheses, is left out.  Values are spelled as UD spells
//           them, whatever spelling the attribute met first: a capital,
//           then lower case ("Part", "Sing"; each value of "Int,Rel");
//           digits as they are; part-of-speech tags (ExtPos) in capitals.
//   LEMMA   the node's root.  A word without a root, with the root "~" or a
//           root of several words (a multi-word item) takes its form; so
//           does a root that equals the form apart from letter case, unless
//           the root has capitals of its own ("I").  A form taken as lemma
//           is lower-cased (ASCII) unless the UPOS is PROPN.  A root of
//           more than one letter is lower-cased when the form has no
//           capital ("PART" of "parts" -> part; "I" of "me" stays).  A
//           PROPN whose form begins with a capital, and an ADJ in title
//           case after the sentence's first word ("New", "American"),
//           take a capital first letter in their lemma.
//   HEAD    the nearest ancestor node that stands for a word of the
//           sentence: empty nodes (traces, empty categories) are no words,
//           so their dependents hang from the word above them.
//   DEPREL  the node's relation, as the grammar named it.
// Roles for UdSentence::make_one_tree(): a word left outside every analysis
// (relation "punc" from the parser's placing of isolated words, or no node
// at all) is kOutside; a word without node takes UPOS, FEATS and LEMMA
// from its best one-word reading (the lexical item of least weight, the
// first of equals), as its node would have.  A word of a multi-word
// lexical item other than its head (relation "lex-mod" or "lex-dep") is kItemPart, and takes the PROPN
// of its item's head when it has no UPOS of its own.  Punctuation is a
// word whose UPOS is PUNCT, or, without UPOS, a word of punctuation
// characters only.
//
// Ownership: the sentence's texts point into the analyzer's and the Deps's
// arenas (valid until they are cleared) or into the sentence's arena.  The
// builder keeps per-sentence scratch and, per attribute-vector type, the
// index of "upos" and the order of the feature attributes.  Not
// thread-safe; the program is single-threaded.
#ifndef LORVAN_APP_UD_SENTENCE_BUILDER_H_
#define LORVAN_APP_UD_SENTENCE_BUILDER_H_

#include <string_view>
#include <vector>

#include "app/ud_sentence.h"

namespace lorvan {

class AttInterpreterList;
class AttVec;
class Deps;
class DepTree;
class LexAnalyzer;
class LexItem;

class UdSentenceBuilder {
 public:
  // Clears `out` and fills it from the words of `words` and the nodes of
  // `deps` (null, or without a tree: every word is outside).
  void build(const LexAnalyzer& words, const Deps* deps, UdSentence& out);

 private:
  void take_words(const LexAnalyzer& words, UdSentence& out);
  void index_nodes(const DepTree* top, int words);
  int head_of(const DepTree* node) const;
  void take_node(const DepTree& node, int head, UdWord& w, UdSentence& out);
  void take_readings(const LexAnalyzer& words, UdSentence& out);
  void take_reading(const LexItem& item, UdWord& w, UdSentence& out);
  void take_attributes(const AttVec& v, UdWord& w, StrBufs& arena);
  void capitalize_names(UdSentence& out);
  void learn_type(const AttInterpreterList* type);
  std::string_view feats_of(const AttVec& v, StrBufs& arena) const;

  std::vector<const DepTree*> nodes_;  // per position: its word's node
  std::vector<const LexItem*> readings_;  // per position without node: its best reading
  const AttInterpreterList* type_ = nullptr;
  int type_size_ = 0;
  int upos_index_ = -1;
  std::vector<int> features_;  // attribute indexes in output order
};

}  // namespace lorvan

#endif  // LORVAN_APP_UD_SENTENCE_BUILDER_H_
