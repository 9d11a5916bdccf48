// TripleDbEntry: one word (or relation name) of a triple database with its
// counts and relation records, and the packed forms they are stored in.
//
// A relation record (RelFreq) with id r > 0 holds the triples in which the
// entry's word is the head of relation r; id -r the inverse view, the
// triples in which it is the modifier.  Its details (Freq) are the other
// words of those triples with their counts, ordered by word
// (str_to_upper_cmp).  Words and relation names are ids of the database's
// id table (triple_db.h), which the packed forms refer to as well.
//
// Record payload (the hash record, after the key and its NUL; numbers
// big-endian, floats IEEE single): head count, modifier count, total mutual
// information, details position, the record count R and R times (id,
// count, total mutual information), the attribute count A and A times (id,
// value), then the instance count -- absent in the older form, which then
// counts as the whole part of head + modifier count.
//
// Details item (a plain item beside the record): R, then per record in
// order the number n of details and n times (word id, count), each followed
// by the mutual information when it is stored with them.
//
// Details live in memory only when details_position is 0 (never stored) or
// positive (read from the item there); a negative position -p means they
// are on disk at p and not read yet (see TripleDb::getDetails).
//
// Plain data owned by its database.  Not thread-safe.
#ifndef LORVAN_STATS_TRIPLE_DB_ENTRY_H_
#define LORVAN_STATS_TRIPLE_DB_ENTRY_H_

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "stats/plhash.h"
#include "strbufs.h"

namespace lorvan {

class ByteReader;

// The whole part of a count read from a file as an instance count: within
// int's range (a damaged count of 1e27 gives INT_MAX), and 0 for NaN.
inline int whole_count(double count) {
  if (std::isnan(count)) return 0;
  return static_cast<int>(std::clamp(count, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One detail: the other word of some triples and their count.
struct Freq {
  // The mutual information of a detail whose value is not known yet.
  static constexpr float kUnknown = -10000000.0f;
  int word = 0;  // id in the id table
  float count = 0;
  float mi = kUnknown;
};

// The triples of one relation (or its inverse) of an entry.
struct RelFreq {
  int id = 0;  // relation id; negative for the inverse view
  float count = 0;
  float total_mi = 0;
  std::vector<Freq> details;
};

// A named value attached to an entry by populating.
struct AttRec {
  int id = 0;  // name's id in the id table
  float value = 0;
};

class TripleDbEntry : public PLHashEntry {
 public:
  using PLHashEntry::PLHashEntry;

  // The record with `id`, or null.
  RelFreq* find_record(int id);
  // The record with `id`, inserted in id order when missing.
  RelFreq& record(int id);
  // Removes the record with `id`, if any.
  void remove_record(int id);
  // Sets attribute `id` (inserted in id order when missing).
  void set_attribute(int id, float value);
  // Whether the details are on disk and not read yet.
  bool details_on_disk() const { return details_position < 0; }
  // Whether some record has a detail.
  bool has_details() const;

  float head = 0;      // counts as head (for a relation name: the relation's count)
  float modifier = 0;  // counts as modifier
  float total_mi = 0;
  int stamp = 0;  // use stamp, memory only
  std::int32_t details_position = 0;
  int inst = 0;
  std::vector<RelFreq> records;  // ascending id
  std::vector<AttRec> atts;      // ascending id
};

// Appends the record payload of `entry` (after its key) to `out`.
void pack_entry_payload(const TripleDbEntry& entry, StrBufs& out);
// Reads a record payload into `entry`: false for a damaged one (a count
// that overruns the data, an id outside [1, id_limit), ids out of order).
// The details position read is made negative (on disk).
bool unpack_entry_payload(ByteReader& in, int id_limit, TripleDbEntry& entry);

// Appends the details item of `entry` to `out`.
void pack_details(const TripleDbEntry& entry, bool with_mi, StrBufs& out);
// Fills the details of `entry`'s records from a details item.  The item
// must describe exactly the entry's records, hold word ids in [1,
// id_limit) and be whole, with or without stored mutual information: read
// as `with_mi` says first, else the other way.  False, with nothing
// changed, when neither fits.
bool unpack_details(const char* data, std::size_t length, int id_limit, bool with_mi,
                    TripleDbEntry& entry);

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_DB_ENTRY_H_
