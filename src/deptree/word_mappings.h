// WordMappings: how the word positions of two dependency structures over
// the same text correspond, when the two were tokenized differently (a key
// analysis and a parser's answer, say).
//
// A mapping is an ordered list of entries (high1, low1, high2, low2), each
// saying that words low1..high1 of the first structure correspond to words
// low2..high2 of the second.  Entries keep the order they were added in;
// evaluation walks them in that order.
//
// WordMappings(key, answer) aligns the words of two structures by their
// text (see search_word): a word of one side that spans several words of
// the other (one key word "cannot" against the answer words "can" "not")
// becomes one entry covering them all.
//
// A plain value: it owns its entries and refers to no structure.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_WORD_MAPPINGS_H_
#define LORVAN_DEPTREE_WORD_MAPPINGS_H_

#include <vector>

namespace lorvan {

class Deps;

// Looks for the words of `deps`, from position `from` on, that spell
// `text`: the first word found inside `text` begins the match, and each
// following word must be found in what is left of `text` after the
// previous one, until a word reaches its end.  True with from..to the
// words matched: to is the word that reached the end of `text`, or the
// word before the first one not found in the rest.  False when the
// sentence ends first (from and to are then both sentleng()).
bool search_word(const Deps& deps, const char* text, int& from, int& to);

class WordMappings {
 public:
  // Words low1..high1 of the first structure against low2..high2 of the
  // second.
  struct Entry {
    int high1;
    int low1;
    int high2;
    int low2;
  };

  WordMappings() = default;
  // Aligns the words of `key` (the first structure) with those of
  // `answer`: from the first words on, each step looks for the answer's
  // next word among the key's words and for the key's next word among the
  // answer's, takes the nearer of the two matches as one entry, and moves
  // both sides past it.
  WordMappings(const Deps& key, const Deps& answer);

  // Appends an entry; the arguments come in the order of the fields.
  void add(int high1, int low1, int high2, int low2);
  // Whether some entry covers position i of the first structure and
  // position j of the second (bounds inclusive).
  bool eq(int i, int j) const;

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_WORD_MAPPINGS_H_
