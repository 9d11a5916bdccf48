// WordList: a set of words in a hash table, and where the words come from.
//
// Named word lists are made and filled by command:
//
//   (make-word-list colours :hashsize 100 (red green) "colours.txt")
//   (add-to-word-list colours (blue))
//
// and used by expressions such as (in :wordlist colours).  A named list
// compares case-insensitively (lorvan::strcasecmp, hashed with hashpjw) and
// is registered under the type kWordListType.
//
// A word source is either a list, whose element texts are the words as
// written, or an atom naming a file found on the search path, whose
// non-empty lines (line ends and a trailing carriage return removed) are the
// words.  A file that cannot be found or opened is skipped silently.
//
// Ownership: a WordList owns copies of its words.  Named word lists belong
// to a process-wide store and live until the process ends, whatever happens
// to the name space they were registered in, so expressions may keep
// pointers to them.  Not thread-safe.
#ifndef LORVAN_EXPR_WORD_LIST_H_
#define LORVAN_EXPR_WORD_LIST_H_

#include <functional>

#include "hashtable.h"
#include "strbufs.h"

namespace lorvan {

class IRSlist;

inline constexpr char kWordListType[] = "THashTableWithOrd<const char*, const char*>";

// The largest bucket count a :hashsize argument may ask for; larger
// requests are cut down to it.
inline constexpr unsigned kMaxHashSize = 1u << 22;

// A :hashsize argument as a bucket count request: its number, at least 1
// and at most kMaxHashSize.
unsigned hash_size_arg(const IRSlist& arg);

class WordList {
 public:
  using Compare = int (*)(const char*, const char*);

  // A table of about `buckets` buckets (the next prime of the table sizes)
  // comparing words with `compare`.
  explicit WordList(unsigned buckets, Compare compare = &lorvan::strcasecmp);
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  // Adds a copy of `word` unless an equal word is present.
  void add(const char* word);
  // The stored word equal to `word`, or null.
  const char* find(const char* word) const;
  int size() const { return table_.size(); }

 private:
  StrBufs words_;
  THashTableWithOrd<const char*> table_;
};

// Calls add(word) for every word of the source `source` (see above); a
// null source or an empty node gives none.
void read_source_words(const IRSlist* source, const std::function<void(const char*)>& add);

// The named word list `name`, or null (reported by get_named_obj).
WordList* named_word_list(const char* name);

// The commands.  (make-word-list NAME :hashsize SIZE [:case-sensitive]
// SOURCE...) makes a named list of SIZE buckets and fills it; without a
// name or :hashsize it reports and makes nothing, and :case-sensitive has
// no effect.  (add-to-word-list NAME SOURCE...) adds to an existing list.
// Both return the list (null when there is none).
void* make_word_list_command(IRSlist* args);
void* add_to_word_list_command(IRSlist* args);

}  // namespace lorvan

#endif  // LORVAN_EXPR_WORD_LIST_H_
