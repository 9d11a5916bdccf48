/*
 * Keeps counts of head–relation–modifier triples in a persistent hash and derives probabilities,
 * mutual information and log-likelihood from them. addTriple turns words into ids through the id
 * table, gets each affected entry through an id-indexed pointer cache, and loads stored details
 * with getDetails before changing them. Queries find entries by id when the word is known, or by a
 * search of the file otherwise. note_use and cleanUp push out entries not used recently, and
 * saving writes an entry's details item before its record. Deletions remove each detail's inverse
 * before the detail itself, so the head view and the inverse view stay matched.
 */
#include "stats/triple_db.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <numeric>
#include <typeinfo>
#include <vector>

#include "byte_reader.h"
#include "command/named_obj.h"
#include "stats/sim_word_db.h"
#include "stats/triple_dump.h"
#include "stats/triple_stats.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// Used only by getProb: a triple count above kCertainCount is lowered by kCountDiscount, and the
// two shares weigh the direct count against the backoff term.
constexpr float kCertainCount = 0.9999f;
constexpr float kCountDiscount = 0.5f;
constexpr float kUnseenWeight = 0.001f;
constexpr float kDetailShare = 0.7f;
constexpr float kBackoffShare = 0.3f;
// Bytes of the base class's global info at the start of the stored global info; kInstSize is the
// optional trailing total instance count.
constexpr std::size_t kTotalSize = 4;
constexpr std::size_t kInstSize = 4;

// The static_cast relies on the entries being TripleDbEntry objects, as make_entry and
// v_unpack_entry create them.
TripleDbEntry& as_entry(PLHashEntry& entry) { return static_cast<TripleDbEntry&>(entry); }
const TripleDbEntry& as_entry(const PLHashEntry& entry) {
  return static_cast<const TripleDbEntry&>(entry);
}

// The part of speech of the modifier in a relation key head:rel:modifier,
// or null when the key has no second ':'.
const char* modifier_pos(const char* relation) {
  // For "V:obj:N" the second ':' is found after "obj" and "N" is returned; for "obj" the first
  // strchr fails and null is returned.
  const char* first = std::strchr(relation, ':');
  const char* second = first != nullptr ? std::strchr(first + 1, ':') : nullptr;
  return second != nullptr ? second + 1 : nullptr;
}

// The similar-word list a modifier part of speech selects: N and anything
// else the first, V the second, A the third.
int smoothing_list(const char* pos) {
  // Any result below 1 falls back to list 0.
  int p = major_category(pos);
  return p > 0 ? p : 0;
}

}  // namespace

// Deletes through the derived type, the type the entries are created with.
void delete_triple_entry(PLHashEntry* entry) { delete static_cast<TripleDbEntry*>(entry); }

TripleDb* find_triple_db(const char* name) {
  // The named object holds a PLHash*, so the pointer is first cast to PLHash* and only then down
  // to TripleDb*, which keeps the base-class adjustment right.
  void* object = get_named_obj(name, TripleDb::kTypeName, 1);
  return object != nullptr ? static_cast<TripleDb*>(static_cast<PLHash*>(object)) : nullptr;
}

TripleDb::TripleDb(unsigned size, const Options& options)
    : TPLHash<TripleDbEntry>(&delete_triple_entry, size),
      options_(options),
      ids_(std::make_unique<Str2Id>(options.id_table_size)) {}

TripleDb::~TripleDb() = default;

// Cached pointers are indexed by id, and a new table gives ids new meanings, so by_id_ has to go
// with it.
void TripleDb::clear_ids() {
  ids_ = std::make_unique<Str2Id>(options_.id_table_size);
  by_id_.clear();
}

// Empties the entries and the id table, and resets the use counter, ready for the next dump stage.
void TripleDb::start_next_stage() {
  clear();
  clear_ids();
  use_ = 0;
  set_counts(0, 0);
  ++dumps_;
}

// ---- Building ----

TripleDbEntry* TripleDb::cached_entry(int id) {
  // When the base's memory epoch has moved since the cache was filled, its pointers may be stale,
  // so the cache is emptied before it is read.
  if (by_id_epoch_ != memory_epoch()) {
    by_id_.clear();
    by_id_epoch_ = memory_epoch();
  }
  // A negative id casts to a huge size_t, fails the bound check and yields null.
  auto slot = static_cast<std::size_t>(id);
  return slot < by_id_.size() ? by_id_[slot] : nullptr;
}

void TripleDb::cache_entry(int id, TripleDbEntry* entry) {
  auto slot = static_cast<std::size_t>(id);
  // Grows to at least double the size: with 8 slots, id 20 gives max(21, 16) = 21 slots. New slots
  // start null.
  if (slot >= by_id_.size()) by_id_.resize(std::max(slot + 1, by_id_.size() * 2), nullptr);
  by_id_[slot] = entry;
}

// A miss is not cached, so an entry added later is still found by the search.
TripleDbEntry* TripleDb::entry_of(int id) {
  if (TripleDbEntry* entry = cached_entry(id)) return entry;
  Place place;
  TripleDbEntry* entry = search_entry_and_place(text(id), place);
  if (entry != nullptr) cache_entry(id, entry);
  return entry;
}

TripleDbEntry* TripleDb::find_entry(const char* word) {
  // get_id with false never creates an id.
  int known = ids_->get_id(word, false);
  if (known > 0) return entry_of(known);
  if (disk_file() == nullptr) return nullptr;  // every entry's key has an id
  // With a file, a word missing from the id table may still be stored there, so the file is
  // searched by text.
  Place place;
  return search_entry_and_place(word, place);
}

TripleDbEntry* TripleDb::memory_entry(const char* word) const {
  return static_cast<TripleDbEntry*>(entry_in_memory(word));
}

TripleDbEntry* TripleDb::make_entry(int id) {
  Place place;
  // A miss still fills `place`, where add_entry then puts the new entry.
  TripleDbEntry* entry = search_entry_and_place(text(id), place);
  if (entry == nullptr) {
    entry = new TripleDbEntry(text(id));
    add_entry(place, entry);
  }
  cache_entry(id, entry);
  return entry;
}

TripleDbEntry* TripleDb::entry_to_change(int id) {
  TripleDbEntry* entry = cached_entry(id);
  if (entry == nullptr) entry = make_entry(id);
  // Details are loaded before any change so that stored details are not replaced by an empty set.
  getDetails(*entry);
  return entry;
}

TripleDbEntry* TripleDb::insertEntry(const char* word) {
  return word != nullptr ? entry_to_change(ids_->get_id(word, true)) : nullptr;
}

// A positive id (head record) raises the head count and a negative id (inverse record) raises the
// modifier count. The record is made even without a word, but only a detail adds to record.count,
// and mi is reset so that a stale value is recomputed.
void TripleDb::count_triple(TripleDbEntry& entry, int id, int word, float count) {
  if (options_.auto_increase) (id > 0 ? entry.head : entry.modifier) += count;
  RelFreq& record = entry.record(id);
  if (word <= 0) return;
  Freq& d = detail(record, word);
  d.count += count;
  d.mi = Freq::kUnknown;
  record.count += count;
}

// For (eat, V:obj:N, apple, 2): eat gains head +2 and detail apple +2 in record V:obj:N; apple
// gains modifier +2 and detail eat +2 in record -V:obj:N; entry V:obj:N gains head +2; and with
// auto_increase the total gains +2.
void TripleDb::addTriple(const char* head, const char* relation, const char* modifier,
                         float count) {
  if (head == nullptr || relation == nullptr) return;
  int r = ids_->get_id(relation, true);
  if (options_.auto_increase) inc_total(count);
  int head_id = ids_->get_id(head, true);
  TripleDbEntry* h = entry_to_change(head_id);
  int d = modifier != nullptr ? ids_->get_id(modifier, true) : 0;
  count_triple(*h, r, d, count);
  h->mark_changed();
  // The head gets the stamp before the increment and the modifier the one after it; both count as
  // uses by cleanUp.
  h->stamp = use_++;
  if (d > 0 && options_.inverting) {
    TripleDbEntry* m = entry_to_change(d);
    count_triple(*m, -r, head_id, count);
    m->mark_changed();
    m->stamp = use_;
  }
  TripleDbEntry* rel = entry_to_change(r);
  // The relation's count rises whether or not auto_increase is set.
  rel->head += count;
  rel->mark_changed();
  // Once use_ reaches the threshold the memory is dumped and cleared (triple_dump.h).
  if (options_.clean_up_after >= 1 && use_ >= options_.clean_up_after) dumpAndClear(*this);
}

void TripleDb::addInstCount(const char* word, int n) {
  if (word == nullptr) return;
  TripleDbEntry* entry = insertEntry(word);
  entry->inst = whole_count(static_cast<double>(entry->inst) + n);
  add_total_inst(n);
}

// Clamping keeps counts from going negative when float remainders differ.
void TripleDb::lower(float& value, float amount) { value = std::max(0.0f, value - amount); }

void TripleDb::delFreq(TripleDbEntry& entry, int record_id, std::size_t index) {
  RelFreq* record = entry.find_record(record_id);
  if (record == nullptr || index >= record->details.size()) return;
  // The count is read before the erase removes it.
  float x = record->details[index].count;
  record->details.erase(record->details.begin() + static_cast<std::ptrdiff_t>(index));
  lower(record->count, x);
  entry.mark_changed();
  // An inverse detail was added only to the modifier side, so the relation entry and the total
  // stay as they are.
  if (record_id < 0) {
    lower(entry.modifier, x);
    return;
  }
  lower(entry.head, x);
  // The relation's entry has its details loaded before it is changed, as in entry_to_change.
  if (TripleDbEntry* rel = find_entry(text(record_id))) {
    getDetails(*rel);
    lower(rel->head, x);
    rel->mark_changed();
  }
  // The triple leaves the total once, on the head's side.
  inc_total(-std::min(x, total_count()));
}

void TripleDb::delTriple(const char* word, int id, const char* other) {
  TripleDbEntry* entry = find_entry(word);
  if (entry == nullptr || id == 0) return;
  getDetails(*entry);
  RelFreq* record = entry->find_record(id);
  if (record == nullptr) return;
  // Pointer subtraction gives the detail's index in the vector.
  if (other != nullptr && other[0] != ' ') {
    if (Freq* d = find_detail(*record, other)) {
      delFreq(*entry, id, static_cast<std::size_t>(d - record->details.data()));
    }
  } else {
    // The inverse of each detail first; it may sit in this very entry, so
    // the record is looked up again each time.
    while ((record = entry->find_record(id)) != nullptr && !record->details.empty()) {
      // The partner's text is copied before the recursive call, which changes records. With this
      // entry's key as `other`, that call removes just the one inverse detail.
      std::string partner = text(record->details.back().word);
      delTriple(partner.c_str(), -id, entry->key());
      record = entry->find_record(id);
      // The inverse removal may have changed this entry's records, so the last detail is taken
      // from a fresh lookup.
      if (record != nullptr && !record->details.empty()) delFreq(*entry, id, record->details.size() - 1);
    }
    // No remainder is left in the emptied record's count.
    if (record != nullptr) record->count = 0;
  }
  // Looked up again because the records may have changed; an empty record is dropped.
  record = entry->find_record(id);
  if (record != nullptr && record->details.empty()) {
    entry->remove_record(id);
    entry->mark_changed();
  }
}

void TripleDb::delDetails(const char* word, int id,
                          const std::function<bool(const char*)>& select) {
  TripleDbEntry* entry = find_entry(word);
  if (entry == nullptr || id == 0) return;
  getDetails(*entry);
  // The key is copied so that a stable string is passed to each delTriple call.
  std::string key = entry->key();
  RelFreq* record = entry->find_record(id);
  // Runs from the last index down, re-finding the record each time, because deleting a partner's
  // inverse may change this entry.
  for (std::size_t i = record != nullptr ? record->details.size() : 0; i-- > 0;) {
    record = entry->find_record(id);
    if (record == nullptr) return;
    // Skips indexes that shrinking has left past the end.
    if (i >= record->details.size()) continue;
    std::string other = text(record->details[i].word);
    if (select && !select(other.c_str())) continue;
    delTriple(other.c_str(), -id, key.c_str());
    record = entry->find_record(id);
    // The detail is found again by word, because its index may have shifted.
    Freq* d = record != nullptr ? find_detail(*record, other.c_str()) : nullptr;
    if (d != nullptr) delFreq(*entry, id, static_cast<std::size_t>(d - record->details.data()));
  }
}

// ---- Details ----

bool TripleDb::getDetails(TripleDbEntry& entry) {
  // Sign of details_position: 0 means never stored, positive means stored and in memory, negative
  // means stored but not loaded.
  if (!entry.details_on_disk()) return true;
  // The sign is flipped before loading, so a damaged item leaves the details empty and marked as
  // loaded, and they are not read again.
  entry.details_position = -entry.details_position;
  details_buffer_.clear();
  if (load(static_cast<std::uint32_t>(entry.details_position), details_buffer_) &&
      unpack_details(details_buffer_.str(), details_buffer_.length(), ids_->size(),
                     options_.save_mutinfo, entry)) {
    return true;
  }
  std::cerr << "The details of " << entry.key() << " are damaged and are left out\n";
  return false;
}

void TripleDb::releaseDetails(TripleDbEntry& entry) {
  // Only stored details of a stored entry are freed, since details that exist only in memory would
  // be lost.
  if (entry.details_position <= 0 || entry.position() <= 0) return;
  // Swapping with an empty vector releases the capacity, which clear() keeps.
  for (RelFreq& r : entry.records) std::vector<Freq>().swap(r.details);
  entry.details_position = -entry.details_position;
}

// Details are sorted by case-insensitive comparison, so the binary search matches words regardless
// of case.
Freq* TripleDb::find_detail(RelFreq& record, const char* word) {
  if (word == nullptr) return nullptr;
  auto it = std::lower_bound(record.details.begin(), record.details.end(), word,
                             [this](const Freq& f, const char* w) {
                               return str_to_upper_cmp(text(f.word), w) < 0;
                             });
  return it != record.details.end() && str_to_upper_cmp(text(it->word), word) == 0 ? &*it
                                                                                    : nullptr;
}

// Repeated counts of the same word hit the last-detail shortcut.
Freq& TripleDb::detail(RelFreq& record, int word) {
  std::vector<Freq>& details = record.details;
  if (!details.empty() && details.back().word == word) return details.back();
  const char* w = text(word);
  // Details usually arrive in order (sorted files): try the end first.
  auto it = details.end();
  // A word that sorts after the last detail is appended without a search: with [apple, pear],
  // "zebra" goes to the end, while "banana" goes through lower_bound and is inserted before pear.
  if (!details.empty() && str_to_upper_cmp(text(details.back().word), w) >= 0) {
    it = std::lower_bound(details.begin(), details.end(), w, [this](const Freq& f, const char* key) {
      return str_to_upper_cmp(text(f.word), key) < 0;
    });
    // Here lower_bound cannot return end, because the last detail compares at or above w.
    if (str_to_upper_cmp(text(it->word), w) == 0) return *it;
  }
  Freq fresh;
  fresh.word = word;
  // The insert may reallocate and invalidate other Freq pointers into this record.
  return *details.insert(it, fresh);
}

// ---- Statistics ----

float TripleDb::mutinfo(float fxy, float fx, float fy) const {
  return mutual_information(fxy, fx, fy, total_count());
}

// Uses the head record's count and the partner's inverse record count: eat V:obj:N 10, apple
// -V:obj:N 4, detail 3 gives mutual_information(3, 10, 4, total). Stores 0 when the partner or its
// record is missing.
float TripleDb::computeMutinfo(const RelFreq& record, Freq& d) {
  float value = 0;
  TripleDbEntry* word = find_entry(text(d.word));
  if (word != nullptr) {
    // find_record works on records, which releaseDetails leaves in place, so the partner's details
    // need not be loaded.
    if (RelFreq* inverse = word->find_record(-record.id)) {
      value = mutinfo(d.count, record.count, inverse->count);
    }
  }
  d.mi = value;
  return value;
}

float TripleDb::logl(const RelFreq& record, const Freq& d) {
  TripleDbEntry* word = find_entry(text(d.word));
  TripleDbEntry* rel = find_entry(text(record.id));
  RelFreq* inverse = word != nullptr ? word->find_record(-record.id) : nullptr;
  if (rel == nullptr || inverse == nullptr) return 0;
  // Passes the joint count, the record count, the partner's other uses of the relation and the
  // relation's other triples.
  return log_likelihood(d.count, record.count, inverse->count - d.count, rel->head - d.count);
}

float TripleDb::total_mutinfo(RelFreq& record) {
  if (record.total_mi > 0) return record.total_mi;
  float sum = 0;
  for (Freq& d : record.details) {
    // Absolute values, so negative associations add to the sum too.
    sum += std::abs(d.mi != Freq::kUnknown ? d.mi : computeMutinfo(record, d));
  }
  return sum;
}

void TripleDb::computeTotalMutInfo(TripleDbEntry& entry) {
  getDetails(entry);
  float sum = 0;
  for (RelFreq& r : entry.records) sum += total_mutinfo(r);
  entry.total_mi = sum;
  // Marked changed so that the new total is saved.
  entry.mark_changed();
}

float TripleDb::record_mutinfo(const TripleDbEntry& entry, const RelFreq& record) {
  TripleDbEntry* rel = find_entry(text(record.id));
  float own = record.id > 0 ? entry.head : entry.modifier;
  return mutinfo(record.count, own, rel != nullptr ? rel->head : 0);
}

float TripleDb::mutinfo(const char* word, const char* relation, const char* other) {
  if (relation == nullptr) return 0;
  // "-V:obj:N" is looked up as V:obj:N and then read from record -id.
  bool inverse = relation[0] == '-';
  int r = ids_->get_id(inverse ? relation + 1 : relation, false);
  TripleDbEntry* entry = find_entry(word);
  if (entry == nullptr || r == 0) return 0;
  getDetails(*entry);
  RelFreq* record = entry->find_record(inverse ? -r : r);
  Freq* d = record != nullptr ? find_detail(*record, other) : nullptr;
  if (d == nullptr) return 0;
  return d->mi != Freq::kUnknown ? d->mi : computeMutinfo(*record, *d);
}

// ---- Queries ----

float TripleDb::getProb(const char* head, const char* relation, const char* modifier) {
  int r = ids_->get_id(relation, false);
  TripleDbEntry* eh = find_entry(head);
  // find_entry may read the relation from the file, and v_unpack_entry then creates its id, hence
  // the second lookup below.
  TripleDbEntry* er = r > 0 ? entry_of(r) : find_entry(relation);
  TripleDbEntry* em = find_entry(modifier);
  // A total of 1 stands in for 0 and keeps the divisions finite.
  float total = total_count() > 0 ? total_count() : 1.0f;
  if (er == nullptr) {
    // With no relation entry, gives the modifier's share of the total, or 1/total.
    return em != nullptr && em->modifier > 0 ? em->modifier / total : 1.0f / total;
  }
  if (r == 0) r = ids_->get_id(relation, false);  // read from the file just now
  float s = 0;
  float u = kUnseenWeight;
  float a = 1;
  float b = 1;
  RelFreq* ir = nullptr;
  if (em != nullptr) {
    getDetails(*em);
    a = 1 + em->modifier;
    ir = em->find_record(-r);
  }
  RelFreq* hr = nullptr;
  if (eh != nullptr) {
    getDetails(*eh);
    b = 1 + eh->head;
    hr = eh->find_record(r);
  }
  Freq* d = hr != nullptr ? find_detail(*hr, modifier) : nullptr;
  if (hr != nullptr) u += hr->count;
  if (d != nullptr) {
    s += d->count;
  } else if (Freq* back = ir != nullptr ? find_detail(*ir, head) : nullptr) {
    s += back->count;
  }
  if (s == 0 && hr != nullptr) s += similar_count(*hr, relation, modifier);
  // A count of 1 becomes 0.5; only fractional counts up to 0.9999 escape the discount.
  if (s > kCertainCount) s -= kCountDiscount;
  // Head count 9 (b = 10), record count 4 (u = 4.001), detail count 3 (s = 2.5), modifier count 19
  // (a = 20), total 1000: 0.175 + 0.3 × 0.4001 × 0.02 ≈ 0.1774.
  float p = kDetailShare * s / b + kBackoffShare * (u / b) * (a / total);
  note_use(eh, er, em);
  return p;
}

float TripleDb::similar_count(RelFreq& record, const char* relation, const char* modifier) {
  const char* pos = modifier_pos(relation);
  if (options_.smooth_db == nullptr || pos == nullptr || modifier == nullptr) return 0;
  SimWordDb& sims = *options_.smooth_db;
  const SimWordEntry* entry = sims.lookup(modifier);
  if (entry == nullptr) return 0;
  // Takes the first similar word, in list order, that occurs as a detail of the head record.
  for (const SimPair& pair : entry->list(smoothing_list(pos)).pairs) {
    if (Freq* d = find_detail(record, sims.word(pair.word))) return d->count * pair.sim;
  }
  return 0;
}

void TripleDb::note_use(TripleDbEntry* a, TripleDbEntry* b, TripleDbEntry* c) {
  if (options_.clean_up_after <= 0) return;
  for (TripleDbEntry* e : {a, b, c}) {
    if (e != nullptr) e->stamp = use_;
  }
  // use_ counts only while clean-up is on; cleanUp resets it to half.
  if (use_++ >= options_.clean_up_after) cleanUp();
}

float TripleDb::getProb(const char* word, int id, const char* other) {
  TripleDbEntry* entry = find_entry(word);
  if (entry == nullptr) return 0;
  getDetails(*entry);
  RelFreq* record = entry->find_record(id);
  Freq* d = record != nullptr ? find_detail(*record, other) : nullptr;
  float base = id > 0 ? entry->head : entry->modifier;
  // A zero base gives 0 instead of a division by zero.
  return d != nullptr && base != 0 ? d->count / base : 0.0f;
}

float TripleDb::getFreq(const char* word) {
  TripleDbEntry* entry = find_entry(word);
  return entry != nullptr ? entry->head : 0.0f;
}

float TripleDb::getFreq(const char* word, int id, const char* other) {
  TripleDbEntry* entry = find_entry(word);
  if (entry == nullptr) return 0;
  getDetails(*entry);
  RelFreq* record = entry->find_record(id);
  Freq* d = record != nullptr ? find_detail(*record, other) : nullptr;
  return d != nullptr ? d->count : 0.0f;
}

int TripleDb::getInstCount(const char* word) {
  TripleDbEntry* entry = find_entry(word);
  return entry != nullptr ? entry->inst : 0;
}

// ---- Memory ----

void TripleDb::cleanUp() {
  // With a threshold of 1000, half is 500: an entry stamped 800 stays and drops to 300, while one
  // stamped 200 may go.
  int half = options_.clean_up_after / 2;
  bool saving = writable_file();
  std::vector<PLHashEntry*> out;
  int examined = 0;
  for_each_entry([&](PLHashEntry* e) {
    TripleDbEntry& entry = as_entry(*e);
    ++examined;
    bool recent = entry.stamp > half;
    // Stamps shift down by half so that they stay comparable with use_, which restarts at half.
    entry.stamp = std::max(0, entry.stamp - half);
    // Without a file to take them back from, only unchanged copies go.
    if (!recent && (saving || entry.position() > 0)) out.push_back(e);
  });
  // Entries are taken out of the table before they are saved or destroyed.
  for (PLHashEntry* e : out) take_entry(e->key());
  if (saving) {
    clear_absent_keys();
    std::vector<PLHashEntry*> changed;
    for (PLHashEntry* e : out) {
      // Position 0 means never saved: it is saved, then destroyed. A negative position means
      // changed since it was stored: its position is restored and it is saved in batches. A
      // positive position means unchanged.
      if (e->position() == 0) {
        save_entry(*e);
        destroy_entry(e);
      } else if (e->position() < 0) {
        e->set_position(static_cast<std::int32_t>(e->record()));
        changed.push_back(e);
        if (changed.size() >= kSaveBatch) save_entries(changed, true);
      } else {
        destroy_entry(e);
      }
    }
    save_entries(changed, true);
    std::cerr << "CleanUp deleted " << out.size() << " out of " << examined << "\n";
  } else {
    for (PLHashEntry* e : out) destroy_entry(e);
  }
  use_ = half;
}

// ---- Whole databases ----

void TripleDb::copyFrom(TripleDb& source) {
  if (&source == this) {
    std::cerr << "Cannot copy a database into itself\n";
    return;
  }
  if (!writable_file()) {
    std::cerr << "copy-tripledb needs a destination linked read-write\n";
    return;
  }
  sync();
  // The destination counts as empty only when its file yields no first item after the sync.
  if (QHashIterator(*disk_file()).next() != nullptr) {
    std::cerr << "copy-tripledb needs an empty destination\n";
    return;
  }
  StrBufs global(kGlobalInfoSize);
  // Copying the global info first gives both databases the same id table, so the ids inside the
  // copied records keep their meaning.
  source.pack_global_info(global);
  unpack_global_info(global.str(), global.length());
  source.for_each_triple_entry([&](TripleDbEntry& e) {
    source.getDetails(e);
    TripleDbEntry copy(e.key());
    copy.head = e.head;
    copy.modifier = e.modifier;
    copy.total_mi = e.total_mi;
    copy.inst = e.inst;
    copy.records = e.records;
    copy.atts = e.atts;
    save_entry(copy);
  });
  // Marked dirty so that the sync writes the file.
  disk_file()->set_dirty();
  sync();
}

void TripleDb::mergeFrom(TripleDb& source) {
  if (&source == this) {
    std::cerr << "Cannot merge a database into itself\n";
    return;
  }
  std::vector<std::string> words;
  source.for_each_triple_entry([&](TripleDbEntry& e) {
    source.getDetails(e);
    words.emplace_back(e.key());
    for (const RelFreq& r : e.records) {
      // Only head records are replayed; addTriple rebuilds their inverses, and the texts come from
      // the source's id table because ids differ between databases.
      if (r.id < 0) continue;
      for (const Freq& d : r.details) {
        addTriple(e.key(), source.text(r.id), source.text(d.word), d.count);
      }
    }
  });
  // Totals are computed after every triple has been added, so they see the merged counts.
  for (const std::string& w : words) {
    if (TripleDbEntry* entry = find_entry(w.c_str())) computeTotalMutInfo(*entry);
  }
  sync();
}

void TripleDb::copy(PLHash& source) {
  // The typeid check makes the static_cast below valid.
  if (typeid(source) != typeid(*this)) {
    std::cerr << "Cannot copy: the databases are of different kinds\n";
    return;
  }
  copyFrom(static_cast<TripleDb&>(source));
}

void TripleDb::merge(PLHash& source) {
  if (typeid(source) != typeid(*this)) {
    std::cerr << "Cannot merge: the databases are of different kinds\n";
    return;
  }
  mergeFrom(static_cast<TripleDb&>(source));
}

// ---- PLHash ----

void TripleDb::pack_global_info(StrBufs& out) {
  // This order, with the base info in the first kTotalSize bytes, is the order unpack_global_info
  // reads.
  PLHash::pack_global_info(out);
  ids_->pack(out);
  out.push_int(total_inst_);
}

bool TripleDb::unpack_global_info(const char* data, std::size_t length) {
  if (length < kTotalSize) return false;
  // Parsing into a new table leaves the current ids untouched if the data is rejected.
  auto ids = std::make_unique<Str2Id>(options_.id_table_size);
  const char* cursor = data + kTotalSize;
  const char* end = data + length;
  if (!ids->unpack(cursor, end)) return false;
  std::size_t rest = static_cast<std::size_t>(end - cursor);
  // The remainder after the ids is either empty (older form) or exactly the instance count.
  if (rest != 0 && rest != kInstSize) return false;
  if (!PLHash::unpack_global_info(data, kTotalSize)) return false;
  ids_ = std::move(ids);
  by_id_.clear();
  total_inst_ = rest == kInstSize ? StrBufs::get_int(cursor) : whole_count(total());
  return true;
}

// The id table belongs with the file, so it is cleared when the file is unlinked.
void TripleDb::unlink_file() {
  PLHash::unlink_file();
  clear_ids();
  use_ = 0;
}

void TripleDb::v_pack_entry(const PLHashEntry& entry, StrBufs& out) const {
  // The key is written with its NUL, which get_str reads up to.
  out.push(static_cast<const void*>(entry.key()), std::strlen(entry.key()) + 1);
  pack_entry_payload(as_entry(entry), out);
}

PLHashEntry* TripleDb::v_unpack_entry(const char* data, std::size_t length) const {
  ByteReader in(data, length);
  const char* key = in.get_str();
  if (key == nullptr) return nullptr;
  int id = ids_->get_id(key, true);
  // The entry is keyed by the id table's copy of the text, not by the pointer into `data`.
  auto entry = std::make_unique<TripleDbEntry>(ids_->get_str(id));
  if (!unpack_entry_payload(in, ids_->size(), *entry)) {
    std::cerr << "The entry of " << key << " is damaged and is left out\n";
    return nullptr;
  }
  return entry.release();
}

void TripleDb::save_details(TripleDbEntry& entry) {
  if (entry.details_on_disk()) return;  // unchanged on disk
  // An entry never stored and without details writes no item.
  if (entry.details_position == 0 && !entry.has_details()) return;
  details_buffer_.clear();
  pack_details(entry, options_.save_mutinfo, details_buffer_);
  std::uint32_t position = save(static_cast<std::uint32_t>(entry.details_position),
                                details_buffer_.str(),
                                static_cast<std::uint32_t>(details_buffer_.length()));
  // A returned position of 0 keeps the old one.
  if (position != 0) entry.details_position = static_cast<std::int32_t>(position);
}

void TripleDb::save_entry(PLHashEntry& entry) {
  // Details are saved first so that their position is current before the record is written.
  if (writable_file()) save_details(as_entry(entry));
  PLHash::save_entry(entry);
}

void TripleDb::print_entry(PLHashEntry& e, std::ostream& out) {
  TripleDbEntry& entry = as_entry(e);
  getDetails(entry);
  out << entry.key() << "\t" << entry.inst << "\t" << entry.head << "\t" << entry.modifier << "\t"
      << entry.total_mi << "\n";
  std::vector<std::size_t> order;
  for (RelFreq& r : entry.records) {
    // Records whose relation has no entry are not printed.
    if (find_entry(text(r.id)) == nullptr) continue;
    out << "\t" << (r.id < 0 ? "-" : "") << text(r.id) << "\t" << r.count << "\t"
        << record_mutinfo(entry, r) << "\n";
    for (Freq& d : r.details) {
      if (d.mi == Freq::kUnknown) computeMutinfo(r, d);
    }
    // Sorting an index vector leaves the details in word order, which find_detail and detail rely
    // on; kAlpha keeps that order.
    order.resize(r.details.size());
    std::iota(order.begin(), order.end(), 0);
    const std::vector<Freq>& ds = r.details;
    if (options_.sort_by == SortBy::kMi) {
      std::stable_sort(order.begin(), order.end(),
                       [&ds](std::size_t a, std::size_t b) { return ds[a].mi > ds[b].mi; });
    } else if (options_.sort_by == SortBy::kFreq) {
      std::stable_sort(order.begin(), order.end(),
                       [&ds](std::size_t a, std::size_t b) { return ds[a].count > ds[b].count; });
    }
    for (std::size_t i : order) {
      out << "\t\t" << text(ds[i].word) << "\t" << ds[i].count << "\t" << ds[i].mi << "\t"
          << logl(r, ds[i]) << "\n";
    }
  }
  out << "\n";
  out.flush();
}

}  // namespace lorvan
