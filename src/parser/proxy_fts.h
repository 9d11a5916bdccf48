// ProxyFts: counts the words of a sentence and the pairs of words that
// stand near each other into a triple database, as proximity features:
// every word once as an instance, and every word with each word of the
// window before it under one relation name, weighted 1 / distance.
//
//   ProxyFts fts;
//   fts.init(args);            // :db DB [:rel R] [:middle-cond E]
//                              // [:window-size N] [:directional]
//   fts.extractFeatures(words);
//
// Window: walking left from word i, words for which the middle condition
// holds are passed over; the window ends at the word that makes the count
// of the others reach the window size (N; 1 by default), or at the first
// word.  Word i is paired with every word from there on up to i - 1,
// passed-over words included, with weight 1 / (i - j), j being where the
// window ends; each pair is added in both orders unless :directional.  A
// window of 0 or less reaches the first word.
//
// Ownership: the database is a named object, not owned; the extractor
// keeps its name and looks it up at each extraction, so it never points at
// a deleted database.  The relation name and the middle condition are
// owned; a copy names the same database and has its own condition.  Not
// thread-safe.
#ifndef LORVAN_PARSER_PROXY_FTS_H_
#define LORVAN_PARSER_PROXY_FTS_H_

#include <span>
#include <string>

#include "expr/lexp.h"

namespace lorvan {

class IRSlist;
class TripleDb;

class ProxyFts {
 public:
  // Reads the keyword arguments.  Without a database (:db missing or not
  // a triple database, reported by the look-up) nothing else is read.
  void init(IRSlist* args);
  // Adds the features of the words, in order; nothing without a database
  // (one deleted since init() is reported).
  void extractFeatures(std::span<const char* const> words);

  // The database, or null.
  TripleDb* db() const;

 private:
  // Where the window of word i ends.
  std::size_t window_start(std::span<const char* const> words, std::size_t i);

  std::string db_name_;  // empty: no database
  std::string rel_ = "p";
  SubExp middle_cond_;
  int window_size_ = 1;
  bool directional_ = false;
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_PROXY_FTS_H_
