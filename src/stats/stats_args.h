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

// A test on a word or relation name.  Empty when no expression was given.
using WordSelect = std::function<bool(const char*)>;

// The triple database named by the next argument (consumed), or null
// (reported).
TripleDb* take_triple_db(IRSlist* args);

// The path of a data file: where the search path finds it, else the name
// itself.
std::string data_path(const char* name);

// An expression (input type "char*") as a test: true when it gives a
// non-zero value.  Empty for a null `exp` or one that does not compile.
WordSelect word_select(IRSlist* exp);

// The words IRSlist::getWords collects from `source` (a file read line by
// line, or a list), copied into `arena`.
std::vector<const char*> words_of(const IRSlist* source, StrBufs& arena);

}  // namespace lorvan

#endif  // LORVAN_STATS_STATS_ARGS_H_
