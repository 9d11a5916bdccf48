/*
 * Keeps an entry's relation records and attributes sorted by id, finding, inserting and removing
 * them by binary search, and converts an entry to and from its packed record payload and details
 * item. Reading goes through ByteReader and checks each count against the bytes left and each id
 * against id_limit, and requires record ids to rise strictly, so a damaged payload fails before a
 * large allocation or a misplaced record. unpack_details matches the details item against the
 * records already in the entry, so the payload is read first.
 */
#include "stats/triple_db_entry.h"

#include <algorithm>

#include "byte_reader.h"

namespace lorvan {
namespace {

// Bytes per packed item, four per number; item_count divides the remaining bytes by these to bound
// a count.
constexpr std::size_t kRecordSize = 12;     // id, count, total mutual information
constexpr std::size_t kAttributeSize = 8;   // id, value
constexpr std::size_t kDetailSize = 8;      // word, count
constexpr std::size_t kDetailMiSize = 12;   // word, count, mutual information

// Binary search by id over a vector kept in ascending id: returns the first item whose id is not
// below `id`, which is also where a missing id belongs. Serves records and attributes alike.
template <class Records>
auto lower_bound_id(Records& records, int id) {
  return std::lower_bound(records.begin(), records.end(), id,
                          [](const auto& r, int key) { return r.id < key; });
}

// Ids of the id table run from 1 to id_limit - 1; 0 and negatives are rejected.
bool valid_id(int id, int id_limit) { return id > 0 && id < id_limit; }

// The number of items of `size` bytes that follow, or -1 when they would
// overrun the data.
long item_count(ByteReader& in, std::size_t size) {
  int n = in.get_int();
  // Comparing n with remaining / size rather than n * size cannot overflow: with 30 bytes left and
  // 12-byte records at most 2 are accepted, so a damaged count of 1e9 fails before any resize.
  if (!in.ok() || n < 0 || static_cast<std::size_t>(n) > in.remaining() / size) return -1;
  return n;
}

bool read_records(ByteReader& in, int id_limit, std::vector<RelFreq>& records) {
  long n = item_count(in, kRecordSize);
  if (n < 0) return false;
  records.resize(static_cast<std::size_t>(n));
  for (RelFreq& r : records) {
    r.id = in.get_int();
    r.count = in.get_float();
    r.total_mi = in.get_float();
    // Ids must rise strictly, which keeps lower_bound_id valid and rules out duplicates; the first
    // record has nothing to compare with. An inverse record (negative id) is range-checked by its
    // magnitude.
    bool in_order = &r == records.data() || (&r - 1)->id < r.id;
    if (!valid_id(r.id < 0 ? -r.id : r.id, id_limit) || !in_order) return false;
  }
  return in.ok();
}

bool read_attributes(ByteReader& in, int id_limit, std::vector<AttRec>& atts) {
  long n = item_count(in, kAttributeSize);
  if (n < 0) return false;
  atts.resize(static_cast<std::size_t>(n));
  for (AttRec& a : atts) {
    a.id = in.get_int();
    a.value = in.get_float();
    if (!valid_id(a.id, id_limit)) return false;
  }
  return in.ok();
}

// Reads the lists of a details item into `lists`; false unless the item is
// exactly that.
bool read_details(ByteReader& in, std::size_t records, int id_limit, bool with_mi,
                  std::vector<std::vector<Freq>>& lists) {
  // The item's record count must equal the entry's; a negative count cast to size_t becomes huge
  // and fails too.
  if (static_cast<std::size_t>(in.get_int()) != records || !in.ok()) return false;
  lists.assign(records, {});
  for (std::vector<Freq>& list : lists) {
    long n = item_count(in, with_mi ? kDetailMiSize : kDetailSize);
    if (n < 0) return false;
    list.resize(static_cast<std::size_t>(n));
    for (Freq& f : list) {
      f.word = in.get_int();
      f.count = in.get_float();
      // Without stored mutual information a detail gets Freq::kUnknown.
      f.mi = with_mi ? in.get_float() : Freq::kUnknown;
      if (!valid_id(f.word, id_limit)) return false;
    }
  }
  // at_end makes the item whole: bytes left over, as when the wrong with_mi layout is assumed,
  // reject the reading.
  return in.ok() && in.at_end();
}

}  // namespace

// ---- TripleDbEntry ----

RelFreq* TripleDbEntry::find_record(int id) {
  auto it = lower_bound_id(records, id);
  return it != records.end() && it->id == id ? &*it : nullptr;
}

RelFreq& TripleDbEntry::record(int id) {
  auto it = lower_bound_id(records, id);
  if (it != records.end() && it->id == id) return *it;
  RelFreq fresh;
  fresh.id = id;
  // Inserting at the lower-bound position keeps records ascending; as with any vector insert,
  // pointers or references from earlier find_record or record calls may no longer be valid.
  return *records.insert(it, std::move(fresh));
}

void TripleDbEntry::remove_record(int id) {
  auto it = lower_bound_id(records, id);
  if (it != records.end() && it->id == id) records.erase(it);
}

void TripleDbEntry::set_attribute(int id, float value) {
  auto it = lower_bound_id(atts, id);
  // A new attribute is inserted with 0 and then takes `value`; an existing one is overwritten.
  if (it == atts.end() || it->id != id) it = atts.insert(it, AttRec{id, 0});
  it->value = value;
}

bool TripleDbEntry::has_details() const {
  return std::any_of(records.begin(), records.end(),
                     [](const RelFreq& r) { return !r.details.empty(); });
}

// ---- Packed forms ----

void pack_entry_payload(const TripleDbEntry& entry, StrBufs& out) {
  out.push_float(entry.head);
  out.push_float(entry.modifier);
  out.push_float(entry.total_mi);
  // Stored non-negative: an entry whose details are still on disk carries -p in memory and p in
  // the payload.
  out.push_int(entry.details_position < 0 ? -entry.details_position : entry.details_position);
  out.push_int(static_cast<int>(entry.records.size()));
  for (const RelFreq& r : entry.records) {
    out.push_int(r.id);
    out.push_float(r.count);
    out.push_float(r.total_mi);
  }
  out.push_int(static_cast<int>(entry.atts.size()));
  for (const AttRec& a : entry.atts) {
    out.push_int(a.id);
    out.push_float(a.value);
  }
  // The instance count comes last, so payloads of the older form that end before it still read.
  out.push_int(entry.inst);
}

bool unpack_entry_payload(ByteReader& in, int id_limit, TripleDbEntry& entry) {
  entry.head = in.get_float();
  entry.modifier = in.get_float();
  entry.total_mi = in.get_float();
  std::int32_t details = in.get_int();
  if (!in.ok() || details < 0) return false;
  // Negated so the entry treats its details as on disk at that position until they are read.
  entry.details_position = -details;
  if (!read_records(in, id_limit, entry.records) || !read_attributes(in, id_limit, entry.atts)) {
    return false;
  }
  // Payload ends before the instance count: the older form, whose instance count is the whole part
  // of head + modifier, e.g. 3.7 + 1.5 gives 5; the sum is taken in double.
  if (in.at_end()) {
    entry.inst = whole_count(static_cast<double>(entry.head) + entry.modifier);
    return true;
  }
  entry.inst = in.get_int();
  return in.ok() && in.at_end();
}

void pack_details(const TripleDbEntry& entry, bool with_mi, StrBufs& out) {
  out.push_int(static_cast<int>(entry.records.size()));
  for (const RelFreq& r : entry.records) {
    out.push_int(static_cast<int>(r.details.size()));
    for (const Freq& f : r.details) {
      out.push_int(f.word);
      out.push_float(f.count);
      if (with_mi) out.push_float(f.mi);
    }
  }
}

bool unpack_details(const char* data, std::size_t length, int id_limit, bool with_mi,
                    TripleDbEntry& entry) {
  std::vector<std::vector<Freq>> lists;
  // Tries the given layout first, then the other, each time with a fresh reader over the same
  // bytes; the records change only after a try has read the whole item.
  for (bool mi : {with_mi, !with_mi}) {
    ByteReader in(data, length);
    if (!read_details(in, entry.records.size(), id_limit, mi, lists)) continue;
    // lists holds one list per record, as read_details checked.
    for (std::size_t i = 0; i < lists.size(); ++i) entry.records[i].details = std::move(lists[i]);
    return true;
  }
  return false;
}

}  // namespace lorvan
