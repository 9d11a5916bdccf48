// SimWordDb: for each word, the words distributionally similar to it
// (SimWordEntry, one list per part of speech), with a similarity per pair.
// The triple database smooths the probability of unseen triples with one;
// command files query it and two expression kinds use it.
//
// Every word has an id in the database's word table (a case-insensitive
// Str2Id; 0 means no word).  Entries are made on first access, from
// whichever source the database has: a persistent hash file of packed
// entries, else up to three dictionaries on disk (one per part of speech),
// else empty.  Entries can also be loaded from command-language text, one
// top-level list per word:
//   (cat (N 12 dog 0.3 mouse 0.2 (tiger 0.1 lion 0.1)) (V 0 ...))
// -- the key (the leading atoms, as in a lexicon entry), then per part of
// speech its name, its description number and alternately a word and its
// similarity; a nested list adds its pairs to the same list and makes them
// a group.  Lists loaded so are kept in descending order of similarity.
//
// With a closed vocabulary (a range of words given at creation) similar
// words outside the word table are skipped.
//
// Hash file: records keyed by word hold packed entries whose word ids refer
// to the word table; the table itself is kept in the record with the empty
// key, so that a file written by one run is read right by the next.  A
// file without that record is read with the ids as they stand.
//
// Ownership: the database owns its entries, dictionaries and file.
// Registered as a named object of type "SimWordDb"; find_sim_word_db()
// looks one up.  Not thread-safe.
#ifndef LORVAN_STATS_SIM_WORD_DB_H_
#define LORVAN_STATS_SIM_WORD_DB_H_

#include <array>
#include <iosfwd>
#include <ios>
#include <memory>
#include <vector>

#include "stats/sim_word_entry.h"
#include "str2id.h"
#include "strbufs.h"

namespace lorvan {

class DictOnDisk;
class IRSlist;
class QHash;

class SimWordDb {
 public:
  static constexpr unsigned kDefaultSize = 1997;
  static constexpr int kDefaultMaxSyns = 200;
  static constexpr float kDefaultMinSim = 0.01f;
  static constexpr const char* kTypeName = "SimWordDb";

  SimWordDb(unsigned size, int max_syns, float min_sim);
  ~SimWordDb();
  SimWordDb(const SimWordDb&) = delete;
  SimWordDb& operator=(const SimWordDb&) = delete;

  // ---- Sources ----

  // Gives every word an id and closes the vocabulary.
  void set_range(const std::vector<const char*>& words);
  // Links the dictionary of part of speech `pos` named by a header file;
  // false (after the dictionary's message) when it is unusable.
  bool link_dictionary(int pos, const char* header);
  // Links a hash file named by a header file, read-only or read-write,
  // and adopts the word table stored in it.  False (after a message) when
  // it cannot be linked, or when the database already has words or a file.
  bool link_file(const char* header, bool writable);
  // Reads entries in the load format; each word gets a new entry.  Written
  // to a writable hash file at once.
  void load(std::istream& in);

  // ---- Words and entries ----

  int id(const char* word) { return ids_.get_id(word, false); }
  // The word of `id`, or null.
  const char* word(int id) const { return ids_.get_str(id); }
  // A new, empty entry for `word` (given an id), replacing any held one.
  SimWordEntry* create_entry(const char* word);
  // The entry made from the hash file or the dictionaries, or with
  // `create` an empty one when none has the word; null otherwise.
  SimWordEntry* search_disk(const char* word, bool create);
  // The entry of an id, fetched on first access; null for an unknown id.
  SimWordEntry* get_entry(int id);
  // The entry of a word that has an id, else what search_disk(word, false)
  // finds.
  SimWordEntry* lookup(const char* word);
  // The similarity of two words in part of speech `pos` (-1: the largest
  // over the three), looked up in both directions; 0 when unknown.
  float similarity(const char* word1, const char* word2, int pos);

  // ---- Output ----

  // Writes every entry held to a writable hash file and commits it.
  void save();
  // Every entry held, in id order, in the load format.
  void print(std::ostream& out);
  // One entry in the load format; nothing for an id without an entry.
  void print_entry(int id, std::ostream& out);
  // Forgets every entry (the word table and the sources stay).
  void clear();

 private:
  // Whether `word` may get an id, and its id (made when allowed).
  int word_id(const char* word);
  SimWordEntry* hold(int id);
  SimWordEntry* fetch_from_file(const char* word);
  SimWordEntry* read_dictionaries(const char* word, bool create);
  // Adds the pairs of a part-of-speech list (and of the lists nested in
  // it, each also noted in `groups` as the word ids it names).
  void load_pairs(const IRSlist& first, SimList& list, std::vector<std::vector<int>>& groups,
                  std::vector<int>* members);
  void load_entry(const IRSlist& entry);
  void write_entry(const SimWordEntry& entry);
  void write_word_table();
  bool read_word_table();

  Str2Id ids_;
  int max_syns_;
  float min_sim_;
  bool closed_ = false;
  std::vector<std::unique_ptr<SimWordEntry>> entries_;  // by id
  std::vector<bool> fetched_;                            // by id
  std::array<std::unique_ptr<DictOnDisk>, kSimPosCount> dictionaries_;
  std::unique_ptr<QHash> file_;
  StrBufs buffer_{4096};
};

// The similar-word database registered under `name`, or null (reported).
SimWordDb* find_sim_word_db(const char* name);

}  // namespace lorvan

#endif  // LORVAN_STATS_SIM_WORD_DB_H_
