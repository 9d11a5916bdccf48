// SimWordEntry: the words distributionally similar to one word, in three
// lists -- one per part of speech: 0 nouns (N), 1 verbs (V), 2 adjectives
// and adverbs (A) -- each with a description number, its pairs (word id,
// similarity), the sum of their similarities and groups of pairs (sets of
// indexes into the list).
//
// Also the two text forms entries are read from:
// - a dictionary entry: "(" head word, an optional "(desc NUMBER)", then
//   "(sims" followed by alternately a word and its similarity.  A word is
//   quoted (backslash escapes, at most 255 characters) or runs from its
//   first non-blank character to the next tab; a number skips what is not
//   a digit, '.' or '-' and is read with strtod.
// - the packed form (the payload of a hash-file record after the word and
//   its NUL): per part of speech N, V, A the number of pairs (4 bytes,
//   big-endian) and, when above 0, the description number and the sum
//   (floats), the pairs (word id, similarity), the number of groups and
//   every group in the packed form of LBitSet.
//
// Plain data owned by its SimWordDb; word ids are that database's.  Not
// thread-safe.
#ifndef LORVAN_STATS_SIM_WORD_ENTRY_H_
#define LORVAN_STATS_SIM_WORD_ENTRY_H_

#include <cstddef>
#include <functional>
#include <vector>

#include "lbitset.h"
#include "strbufs.h"

namespace lorvan {

class ByteReader;

inline constexpr int kSimPosCount = 3;

// The part of speech named by the first character of `name`: "N" or "_"
// 0, "V" 1, "A" 2, anything else (and null) -1.
int major_category(const char* name);

struct SimPair {
  int word = 0;  // word id
  float sim = 0;
};

struct SimList {
  float desc = 0;
  float sum = 0;
  std::vector<SimPair> pairs;
  std::vector<LBitSet> groups;  // indexes into pairs

  // The index of `word` in pairs, or -1.
  int index_of(int word) const;
  // Adds a pair after those of equal or higher similarity unless the word
  // is there already; its index.  Meant for lists without groups yet (the
  // indexes after it move).
  int add_sorted(int word, float sim);
  // Appends a pair (dictionary order).
  void append(int word, float sim);
};

class SimWordEntry {
 public:
  explicit SimWordEntry(int id) : id_(id) {}

  int id() const { return id_; }
  SimList& list(int pos) { return lists_[pos]; }
  const SimList& list(int pos) const { return lists_[pos]; }
  // The similarity stored for `word` in part of speech `pos`, or 0; for a
  // pos outside 0..2 the largest of the three.
  float sim_to(int word, int pos) const;
  bool empty() const;

  void pack(StrBufs& out) const;
  // Reads the packed lists (after the word) into this empty entry; ids
  // must lie in [1, id_limit).  False for damaged data.
  bool unpack(ByteReader& in, int id_limit);

 private:
  int id_;
  SimList lists_[kSimPosCount];
};

// What a dictionary entry gives one part of speech: fills `list` from the
// entry text, taking at most `max_syns` pairs and stopping at the first
// similarity below `min_sim`.  `word_id` gives the id of a similar word (0:
// skip it).  False when the text is not a dictionary entry.
bool read_dictionary_entry(const char* text, int max_syns, float min_sim,
                           const std::function<int(const char*)>& word_id, SimList& list);

}  // namespace lorvan

#endif  // LORVAN_STATS_SIM_WORD_ENTRY_H_
