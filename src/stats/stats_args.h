// Argument helpers shared by the commands of the statistical databases.
// Not thread-safe (they use the process-wide search path and expression
// registry).
#ifndef LORVAN_STATS_STATS_ARGS_H_
#define LORVAN_STATS_STATS_ARGS_H_

#include <functional>
#include <string>
#include <vector>

#include "strbufs.h"

namespace lorvan {

class IRSlist;
class TripleDb;
struct RelFreq;

// A test on a word or relation name.  Empty when no expression was given.
using WordSelect = std::function<bool(const char*)>;

// The next argument (consumed) as the name of a database of the kind
// `kind`; null after "The name of a <kind> is expected" when there is none.
const char* take_database_name(IRSlist* args, const char* kind);

// The triple database named by the next argument (consumed), or null
// (reported).
TripleDb* take_triple_db(IRSlist* args);

// The largest hash table a database command may ask for.
inline constexpr long kMaxTableSize = 1L << 26;

// `requested` when it lies in 1..kMaxTableSize; otherwise `fallback`, after
// "<command>: the table size <requested> is out of range (1 to
// 67108864); <fallback> is used" on the error stream.
long checked_table_size(const char* command, long requested, long fallback);

// The path of a data file: where the search path finds it, else the name
// itself.
std::string data_path(const char* name);

// An expression (input type "char*") as a test: true when it gives a
// non-zero value.  Empty for a null `exp` or one that does not compile.
WordSelect word_select(IRSlist* exp);

// Which relation records of an entry an analysis looks at (its features):
// without :feature and :inv-feature every record; otherwise the records
// whose relation name :feature accepts and the inverse records whose
// relation name (without "-") :inv-feature accepts.
class FeatureSelect {
 public:
  explicit FeatureSelect(const IRSlist* args);
  bool admits(const TripleDb& db, const RelFreq& record) const;

 private:
  WordSelect feature_;
  WordSelect inverse_;
};

// The name of relation |id| with "-" before it for an inverse record.
std::string relation_label(const TripleDb& db, int id);

// The words IRSlist::getWords collects from `source` (a file read line by
// line, or a list), copied into `arena`.
std::vector<const char*> words_of(const IRSlist* source, StrBufs& arena);

}  // namespace lorvan

#endif  // LORVAN_STATS_STATS_ARGS_H_
