// TripleDb: counts of dependency triples (head word, relation, modifier
// word) and the statistics the parser and the analysis commands ask of
// them: frequencies, the smoothed probability of a triple, mutual
// information and log-likelihood.
//
// A persistent hash (PLHash) of TripleDbEntry (triple_db_entry.h), keyed by
// word and -- for the count of each relation -- by relation name.  Adding
// the triple (eat, V:obj:N, apple) counts it in eat's record V:obj:N under
// the detail apple, in apple's inverse record -V:obj:N under the detail eat
// (unless inverting is off) and in the head count of the entry V:obj:N.
// Every word and relation name has an id in the database's id table (a
// case-insensitive Str2Id, ids from 1), which the stored forms refer to; it
// is saved with the global information (the total count, the id table and
// the total instance count; an older form without the last counts its
// total instead).
//
// Details, the bulk of an entry, are stored as a plain item of the file
// beside the entry's record and are read only when needed.  With a
// clean-up threshold, building dumps and empties the memory whenever that
// many triples were added (triple_dump.h), and querying keeps only the
// entries used in the most recent half of that many look-ups.
//
// Counts never go below 0, and none of the statistics gives NaN or an
// infinity: a zero count or total gives the documented fallbacks.
//
// Ownership: the database owns its entries, its id table and its files; the
// smoothing database is not owned and must outlive it.  Registered as a
// named object of type "TripleDb/PLHash" holding a PLHash*;
// find_triple_db() looks one up.  Not thread-safe.
#ifndef LORVAN_STATS_TRIPLE_DB_H_
#define LORVAN_STATS_TRIPLE_DB_H_

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "stats/plhash.h"
#include "stats/triple_db_entry.h"
#include "str2id.h"

namespace lorvan {

class SimWordDb;

class TripleDb : public TPLHash<TripleDbEntry> {
 public:
  static constexpr unsigned kDefaultSize = 59999;
  static constexpr unsigned kDefaultIdTableSize = 200011;
  // The named-object type of triple databases.
  static constexpr const char* kTypeName = "TripleDb";

  enum class SortBy { kMi, kAlpha, kFreq };

  struct Options {
    bool auto_increase = true;  // addTriple raises the total, head and modifier counts
    bool inverting = true;      // addTriple also counts the inverse view
    bool save_mutinfo = false;  // details are stored with their mutual information
    int clean_up_after = 0;     // the clean-up threshold, 0 for none
    std::string tmp_file_prefix;
    SimWordDb* smooth_db = nullptr;
    SortBy sort_by = SortBy::kMi;
    unsigned id_table_size = kDefaultIdTableSize;
  };

  TripleDb(unsigned size, const Options& options);
  ~TripleDb() override;

  const Options& options() const { return options_; }
  void set_tmp_file_prefix(const char* prefix) { options_.tmp_file_prefix = prefix; }

  // ---- Ids ----

  // The id of a word or relation name; 0 for an unknown one unless
  // `create`.
  int id(const char* text, bool create) { return ids_->get_id(text, create); }
  // The text of id |id|, or null.
  const char* text(int id) const { return ids_->get_str(id < 0 ? -id : id); }
  int last_id() const { return ids_->size() - 1; }
  // Makes the id table empty.
  void clear_ids();

  // ---- Building ----

  // Counts the triple `count` times; without a modifier only the record
  // (and with it the head count and the relation's count) is made.
  void addTriple(const char* head, const char* relation, const char* modifier, float count);
  // Adds n to the word's instance count and to the total instance count.
  void addInstCount(const char* word, int n);
  // The entry of `word` with its details, made when missing.
  TripleDbEntry* insertEntry(const char* word);
  // The entry of `word` (from memory or the file), or null.
  TripleDbEntry* find_entry(const char* word);
  // The entry keyed by the text of id `id` (> 0), or null.
  TripleDbEntry* entry_of(int id);
  // The entry of `word` if it is in memory, or null.
  TripleDbEntry* memory_entry(const char* word) const;
  // Removes the triples of `word`'s record `id` with `other`, or without
  // another word (null or beginning with a blank) every detail of the
  // record together with its inverse; then drops the record when it holds
  // no details.
  void delTriple(const char* word, int id, const char* other);
  // Removes detail `index` of record `record_id` of `entry` and takes its
  // count off the counts it was added to.
  void delFreq(TripleDbEntry& entry, int record_id, std::size_t index);
  // Removes every detail of `word`'s record `id` whose word `select`
  // accepts (every detail without it), last first, each after its inverse;
  // the record stays, even when empty.
  void delDetails(const char* word, int id, const std::function<bool(const char*)>& select);

  // ---- Queries ----

  // The smoothed probability of the triple, as the parser weighs it; never
  // 0 when the database holds any count.
  float getProb(const char* head, const char* relation, const char* modifier);
  // The count of the detail `other` in `word`'s record `id`, divided by
  // the head count (id > 0) or the modifier count (id < 0); 0 when missing.
  float getProb(const char* word, int id, const char* other);
  float getFreq(const char* word);
  float getFreq(const char* word, int id, const char* other);
  int getInstCount(const char* word);
  // The stored or computed mutual information of a detail; a relation
  // written with a leading "-" is the inverse.  0 when anything is missing.
  float mutinfo(const char* word, const char* relation, const char* other);
  // mutual_information() with this database's total count.
  float mutinfo(float fxy, float fx, float fy) const;

  // ---- Details and their statistics ----

  // Reads the details of `entry` when they are on disk; false (after a
  // message) when their item is damaged -- the details are then empty.
  bool getDetails(TripleDbEntry& entry);
  // Frees the details of an unchanged entry whose details are stored; they
  // are read again when needed.  Details that exist only in memory stay.
  void releaseDetails(TripleDbEntry& entry);
  // The detail for `word` in `record` (whose entry's details are read), or
  // null.
  Freq* find_detail(RelFreq& record, const char* word);
  // The detail for word id `word`, inserted in order when missing.
  Freq& detail(RelFreq& record, int word);
  // Computes, stores and returns the mutual information of a detail of
  // `record`.
  float computeMutinfo(const RelFreq& record, Freq& detail);
  // The log-likelihood of a detail of `record`.
  float logl(const RelFreq& record, const Freq& detail);
  // The record's stored total when above 0, else the sum of its details'
  // absolute mutual information (computing missing values).
  float total_mutinfo(RelFreq& record);
  // Stores in `entry` the sum of its records' totals.
  void computeTotalMutInfo(TripleDbEntry& entry);
  // mutinfo(record count, the entry's head or modifier count, the
  // relation's count): the association of the entry with the relation.
  float record_mutinfo(const TripleDbEntry& entry, const RelFreq& record);

  // ---- Memory and whole databases ----

  // Takes out of memory the entries not used in the most recent half of
  // the clean-up period, saving changed ones to a writable file first.
  // Entries that cannot be read back (no file, or changed with no writable
  // one) stay.
  void cleanUp();
  // Makes this database's file (writable and still empty) a copy of
  // `source`: its global information and every entry.
  void copyFrom(TripleDb& source);
  // Adds every triple of `source` with addTriple, then computes the total
  // mutual information of the entries it touched and syncs.
  void mergeFrom(TripleDb& source);

  // ---- Counters ----

  int total_inst_count() const { return total_inst_; }
  void add_total_inst(int n) { total_inst_ = whole_count(static_cast<double>(total_inst_) + n); }
  int use_counter() const { return use_; }
  int dump_counter() const { return dumps_; }
  // After a dump: the counters of the next stage.
  void start_next_stage();

  // ---- PLHash ----

  void pack_global_info(StrBufs& out) override;
  bool unpack_global_info(const char* data, std::size_t length) override;
  void unlink_file() override;
  void v_pack_entry(const PLHashEntry& entry, StrBufs& out) const override;
  PLHashEntry* v_unpack_entry(const char* data, std::size_t length) const override;
  // Key, instance count, head and modifier counts and total mutual
  // information; then each record whose relation has an entry with its
  // count and mutual information, and under it its details (word, count,
  // mutual information, log-likelihood) in the sort order.
  void print_entry(PLHashEntry& entry, std::ostream& out) override;
  // Saves the details item (when it changed) and then the record.
  void save_entry(PLHashEntry& entry) override;
  // copyFrom and mergeFrom for the database-wide commands.
  void copy(PLHash& source) override;
  void merge(PLHash& source) override;

  // Calls fn(entry) for every entry as the database now stands (memory,
  // then the records of the file not in memory).
  template <class Fn>
  void for_each_triple_entry(Fn fn) {
    for_each_current_entry([&fn](PLHashEntry& e, bool) {
      fn(static_cast<TripleDbEntry&>(e));
      return false;
    });
  }

 private:
  // Adds `count` to `entry`'s record `id` and, with word > 0, its detail.
  void count_triple(TripleDbEntry& entry, int id, int word, float count);
  // The count the first word similar to `modifier` has in head record
  // `record`, times its similarity; 0 without a smoothing database.
  float similar_count(RelFreq& record, const char* relation, const char* modifier);
  // Stamps the entries used and runs cleanUp() when the period is over.
  void note_use(TripleDbEntry* a, TripleDbEntry* b, TripleDbEntry* c);
  // Saves the details item of `entry` when its details are in memory.
  void save_details(TripleDbEntry& entry);
  // Lowers `value` by `amount`, not below 0.
  static void lower(float& value, float amount);

  // The entry in memory for each id, as far as it was looked up: a
  // shortcut past the entry table, dropped whenever entries leave memory.
  TripleDbEntry* cached_entry(int id);
  void cache_entry(int id, TripleDbEntry* entry);
  // The entry of id `id`, made and put into memory when missing.
  TripleDbEntry* make_entry(int id);
  // The same with its details, ready to be changed.
  TripleDbEntry* entry_to_change(int id);

  Options options_;
  std::unique_ptr<Str2Id> ids_;
  std::vector<TripleDbEntry*> by_id_;
  std::uint64_t by_id_epoch_ = 0;
  int total_inst_ = 0;
  int use_ = 0;
  int dumps_ = 0;
  StrBufs details_buffer_{128000};
};

// The triple database registered under `name`, or null (reported).
TripleDb* find_triple_db(const char* name);

// Entry deleter of triple databases.
void delete_triple_entry(PLHashEntry* entry);

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_DB_H_
