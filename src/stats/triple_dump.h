// Staged building of triple databases: dumping a database to two sorted
// text files and loading such files back with thresholds.
//
// Relations file, one fact per line, four tab-separated fields (numbers as
// ftoa writes them):
//   KEY \t " " \t freq    \t HEAD-COUNT
//   KEY \t " " \t invFreq \t MODIFIER-COUNT
//   KEY \t " " \t inst    \t INSTANCE-COUNT
//   KEY \t " " \t NAME    \t VALUE          (an attribute; read, never written)
//   KEY \t [-]RELATION \t " " \t COUNT      ("-": the inverse record)
// Details file: KEY \t [-]RELATION \t WORD \t COUNT.
// Both are sorted with str_to_upper_cmp_up_to_tab: by key without regard
// to case, a key's blank-second-field lines first -- so that the files of
// several stages can be merged line by line outside the program.
//
// Reading skips (with a message) lines that do not have four fields or
// whose key is empty, and keeps the rest.
//
// The thresholds are process-wide, shared by all databases (see
// TripleDumpParams).  Not thread-safe.
#ifndef LORVAN_STATS_TRIPLE_DUMP_H_
#define LORVAN_STATS_TRIPLE_DUMP_H_

#include <iosfwd>

namespace lorvan {

class InBuffer;
class TripleDb;

struct TripleDumpParams {
  // Dumping: only records and details counted more often are written.
  float min_dump_freq = 0.2f;
  // Populating: the head + modifier count that admits an entry; 0 also
  // keeps every detail.
  float min_entry_freq = 0.0f;
  // Populating: with min_inst above 0, a relation count of at least
  // min_rel_freq admits an entry whose instance count is at least min_inst.
  float min_inst = 0.0f;
  float min_rel_freq = 1.0f;
  // Populating: a detail is kept when counted more than max_discard_freq
  // times, or when its mutual information exceeds min_mutinfo (negative:
  // no test) and its log-likelihood exceeds min_logl (0: no test).
  float min_mutinfo = 0.5f;
  float max_discard_freq = 5.0f;
  float min_logl = 0.5f;
};

// The process-wide parameters.
TripleDumpParams& triple_dump_params();

// Writes every entry of the database (every id of its id table that has an
// entry), sorted by key, to the two files.
void sortAndDump(TripleDb& db, std::ostream& relations, std::ostream& details);

// Dumps into PREFIX "tmprels." N and PREFIX "tmpdeps." N (N the dump
// counter) and empties the database for the next stage: entries, id table,
// use counter and total count (the total instance count stays).  When the
// files cannot be written the memory is kept (after a message).
void dumpAndClear(TripleDb& db);

// Makes the entries and relation records of a relations file, with the
// thresholds.
void populate_rel(TripleDb& db, InBuffer& relations);

// Adds the details of a details file to the entries populate_rel made,
// with the thresholds; saves each entry when its lines end, then syncs.
void populate(TripleDb& db, InBuffer& details);

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_DUMP_H_
