/*
 * Writes a database to the two sorted dump files and builds a database back from them. sortAndDump
 * orders the entries by key and hands each to write_entry, which reads its details in, emits its
 * relation and detail lines through a reused EntryLines arena, sorts them and releases the details
 * again. populate_rel reads the relations file in groups of equal keys, RelationGroup deciding by
 * the thresholds whether an entry is made; populate then attaches the details file's lines only to
 * entries and records that already exist, saving and freeing each entry as soon as its key
 * changes. Both readers rely on a key's lines being adjacent.
 */
#include "stats/triple_dump.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "inbuffer.h"
#include "stats/tab_fields.h"
#include "stats/triple_db.h"
#include "strbufs.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// Progress goes to standard error every this many keys or saved entries.
constexpr int kKeysPerReport = 1000;
constexpr int kEntriesPerReport = 2000;
constexpr std::size_t kNumberText = 64;
// A single space is the blank field of the dump formats; blank() tests for exactly that.
constexpr const char* kBlank = " ";

bool blank(const char* field) { return field[0] == ' ' && field[1] == '\0'; }

bool dump_order(const char* a, const char* b) { return str_to_upper_cmp_up_to_tab(a, b) < 0; }

// The lines of one entry, built in an arena that is reused.
class EntryLines {
 public:
  void clear() {
    arena_.clear();
    lines_.clear();
  }
  // Adds KEY \t A \t B \t COUNT; `inverse` puts "-" before A.
  void add(const char* key, bool inverse, const char* a, const char* b, double count) {
    char number[kNumberText];
    arena_.push(key, "\t", inverse ? "-" : nullptr);
    arena_.push(a, "\t", b, "\t", ftoa(count, number, sizeof number));
    // The pieces pushed since the last finish() form one line in the arena; its pointer is kept in
    // lines_ until clear().
    lines_.push_back(arena_.finish());
  }
  // Stable, so lines that dump_order finds equal keep the order they were added in.
  void sort() { std::stable_sort(lines_.begin(), lines_.end(), dump_order); }
  // Reports neighbours that str_to_upper_cmp puts the other way round.
  void check_order() const {
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
      // dump_order compares only up to a tab while this check compares whole lines, so it reports
      // pairs the sort left in an order the full comparison rejects; it only prints and does not
      // reorder.
      if (str_to_upper_cmp(lines_[i], lines_[i + 1]) > 0) {
        std::cerr << "incorrect order:\n" << lines_[i] << "\n" << lines_[i + 1] << "\n";
      }
    }
  }
  void write(std::ostream& out) const {
    for (const char* line : lines_) out << line << "\n";
  }

 private:
  StrBufs arena_{4096};
  std::vector<const char*> lines_;
};

void write_entry(TripleDb& db, TripleDbEntry& entry, EntryLines& lines, std::ostream& relations,
                 std::ostream& details) {
  const float min = triple_dump_params().min_dump_freq;
  // Details are read in here and released after the detail lines are written.
  db.getDetails(entry);
  const char* key = entry.key();
  lines.clear();
  // Counts of 0 or less are not written.
  if (entry.head > 0) lines.add(key, false, kBlank, "freq", entry.head);
  if (entry.modifier > 0) lines.add(key, false, kBlank, "invFreq", entry.modifier);
  if (entry.inst != 0) lines.add(key, false, kBlank, "inst", entry.inst);
  for (const RelFreq& r : entry.records) {
    // Only counts above min_dump_freq are written; r.id < 0 makes add put "-" before the relation.
    if (r.count > min) lines.add(key, r.id < 0, db.text(r.id), kBlank, r.count);
  }
  // Relation lines are sorted and checked; detail lines below are sorted only.
  lines.sort();
  lines.check_order();
  lines.write(relations);
  lines.clear();
  for (const RelFreq& r : entry.records) {
    for (const Freq& d : r.details) {
      if (d.count > min) lines.add(key, r.id < 0, db.text(r.id), db.text(d.word), d.count);
    }
  }
  lines.sort();
  lines.write(details);
  db.releaseDetails(entry);
}

// ---- Populating ----

void skip_line(const char* what, const char* line) {
  std::cerr << "Skipping a malformed line of the " << what << " file: " << line << "\n";
}

// The fields KEY, A, B of a line whose count InBuffer has cut off; false
// (after a message) for a line that does not have them.
bool line_fields(InBuffer& in, const char* what, std::array<char*, 3>& fields) {
  char* line = const_cast<char*>(in.current());
  // Exactly two tabs give three fields since InBuffer has cut off the count; a leading tab means
  // an empty key.
  if (std::count(line, line + std::strlen(line), '\t') != 2 || line[0] == '\t') {
    skip_line(what, line);
    return false;
  }
  split_tab_fields(line, fields);
  return true;
}

// The facts of one key of a relations file.
class RelationGroup {
 public:
  explicit RelationGroup(TripleDb& db) : db_(db) {}

  // Keys compare without regard to case, so lines differing only in case join one group.
  bool is(const char* key) const { return lorvan::strcasecmp(key, key_.c_str()) == 0; }
  void start(const char* key) {
    key_ = key;
    head_ = modifier_ = total_ = 0;
    inst_ = 0;
    atts_.clear();
    entry_ = nullptr;
  }
  // Ends the group: the entry is made when its counts admit it.
  void finish() {
    // An entry not already made by a relation line is made only when head + modifier reaches
    // min_entry_freq; with no group started the key is empty and nothing is made.
    if (!key_.empty() && entry_ == nullptr && total_ >= triple_dump_params().min_entry_freq) {
      make_entry();
    }
    key_.clear();
  }
  void add_fact(const char* name, float count) {
    if (std::string_view(name) == "freq") {
      head_ = count;
      total_ += count;
    } else if (std::string_view(name) == "invFreq") {
      modifier_ = count;
      total_ += count;
    } else if (std::string_view(name) == "inst") {
      // The instance count also adds to the database's total at once, whether or not the entry is
      // ever made.
      inst_ = whole_count(count);
      db_.add_total_inst(inst_);
    } else {
      // Any other name is an attribute, its name entered in the id table.
      atts_.push_back(AttRec{db_.id(name, true), count});
    }
    // Facts arriving after the entry exists are copied to it now; before that they wait in the
    // group's fields.
    if (entry_ != nullptr) fill_entry();
  }
  void add_relation(const char* relation, const char* third, float count) {
    const TripleDumpParams& params = triple_dump_params();
    bool inverse = relation[0] == '-';
    int id = db_.id(inverse ? relation + 1 : relation, true);
    // Admitted by the head + modifier total, or, with min_inst set, by a relation count of at
    // least min_rel_freq on a key with at least min_inst instances; only facts read before this
    // line count. Example: min_entry_freq 10, total 4, min_inst 2, inst 3, count 1.5, min_rel_freq
    // 1 gives admitted.
    bool admitted = total_ >= params.min_entry_freq ||
                    (params.min_inst > 0 && count >= params.min_rel_freq && inst_ >= params.min_inst);
    if (!admitted || id == 0) return;
    if (entry_ == nullptr) make_entry();
    RelFreq& record = entry_->record(inverse ? -id : id);
    if (!blank(third)) {
      std::cerr << "format error in data\n";
      return;
    }
    record.count = count;
    entry_->mark_changed();
    // Only forward records add to the database's total count.
    if (!inverse) db_.inc_total(count);
  }

 private:
  void make_entry() {
    entry_ = db_.insertEntry(key_.c_str());
    fill_entry();
  }
  void fill_entry() {
    entry_->head = head_;
    entry_->modifier = modifier_;
    entry_->inst = inst_;
    for (const AttRec& a : atts_) entry_->set_attribute(a.id, a.value);
    entry_->mark_changed();
  }

  TripleDb& db_;
  std::string key_;
  float head_ = 0;
  float modifier_ = 0;
  float total_ = 0;
  int inst_ = 0;
  std::vector<AttRec> atts_;
  TripleDbEntry* entry_ = nullptr;
};

// Whether a detail is worth keeping.
bool keep_detail(TripleDb& db, const RelFreq& record, const Freq& d) {
  const TripleDumpParams& params = triple_dump_params();
  // min_entry_freq 0 keeps every detail, as does a count above max_discard_freq; otherwise both
  // tests below must pass. With the defaults a detail counted 6 times is kept at once, one counted
  // 5 times only if it passes both.
  if (params.min_entry_freq == 0 || d.count > params.max_discard_freq) return true;
  // Written as a negated test so a negative min_mutinfo disables it and a NaN mutual information
  // fails it.
  if (!(params.min_mutinfo < 0 || params.min_mutinfo < d.mi)) return false;
  return params.min_logl == 0 || params.min_logl < db.logl(record, d);
}

// Saves a finished entry of the details file and frees its details.
void finish_entry(TripleDb& db, TripleDbEntry* entry, float mi_sum, int& saved) {
  if (entry == nullptr) return;
  // The entry's total is the sum over all its detail lines, including those not kept.
  entry->total_mi = mi_sum;
  entry->mark_changed();
  db.save_entry(*entry);
  // Every kEntriesPerReport-th saved entry is printed as progress.
  if (++saved % kEntriesPerReport == 0) db.print_entry(*entry, std::cerr);
  db.releaseDetails(*entry);
}

// The record of a details line, or null when the line is to be skipped.
RelFreq* detail_record(TripleDb& db, TripleDbEntry* entry, const char* relation, const char* word) {
  // Lines of a key without an entry, lines with a blank relation and words starting with a space
  // are skipped.
  if (entry == nullptr || blank(relation) || word[0] == ' ') return nullptr;
  bool inverse = relation[0] == '-';
  const char* name = inverse ? relation + 1 : relation;
  // Both the relation name and the word must already have entries in memory.
  if (db.memory_entry(name) == nullptr || db.memory_entry(word) == nullptr) return nullptr;
  int id = db.id(name, false);
  // Only records that already exist receive details.
  return id != 0 ? entry->find_record(inverse ? -id : id) : nullptr;
}

}  // namespace

TripleDumpParams& triple_dump_params() {
  // One instance for the process, made on first use.
  static TripleDumpParams params;
  return params;
}

void sortAndDump(TripleDb& db, std::ostream& relations, std::ostream& details) {
  std::vector<TripleDbEntry*> entries;
  // Ids run from 1 to last_id inclusive; ids whose text has no entry are left out.
  for (int id = 1; id <= db.last_id(); ++id) {
    if (TripleDbEntry* entry = db.find_entry(db.text(id))) entries.push_back(entry);
  }
  // Stable sort by dump_order, the same order the lines are sorted in.
  std::stable_sort(entries.begin(), entries.end(), [](const TripleDbEntry* a, const TripleDbEntry* b) {
    return dump_order(a->key(), b->key());
  });
  EntryLines lines;
  for (TripleDbEntry* entry : entries) write_entry(db, *entry, lines, relations, details);
}

void dumpAndClear(TripleDb& db) {
  std::string number = std::to_string(db.dump_counter());
  std::string prefix = db.options().tmp_file_prefix;
  std::string relations_path = prefix + "tmprels." + number;
  std::string details_path = prefix + "tmpdeps." + number;
  std::cerr << "CleanUp " << number << "\n";
  std::ofstream relations(relations_path, std::ios::trunc);
  std::ofstream details(details_path, std::ios::trunc);
  // Nothing is dumped when either file did not open; the check after closing then sees the failed
  // stream and keeps the memory.
  if (relations && details) sortAndDump(db, relations, details);
  relations.close();
  details.close();
  // A failure to write or close either file leaves the database as it was, so a stage is cleared
  // only after both files were written.
  if (!relations || !details) {
    std::cerr << "Cannot write " << relations_path << " and " << details_path
              << "; the triples stay in memory\n";
    return;
  }
  db.start_next_stage();
}

void populate_rel(TripleDb& db, InBuffer& in) {
  RelationGroup group(db);
  int keys = 0;
  std::array<char*, 3> f{};
  while (in.next() != 0) {
    // The count is taken before the fields are checked, since InBuffer has already cut it off the
    // line.
    float count = static_cast<float>(in.count());
    if (!line_fields(in, "relations", f)) continue;
    // A new key ends the previous group first; the finish() after the loop closes the last one.
    if (!group.is(f[0])) {
      group.finish();
      group.start(f[0]);
      if (++keys % kKeysPerReport == 0) std::cerr << f[0] << "\n";
    }
    if (blank(f[1])) {
      group.add_fact(f[2], count);
    } else {
      group.add_relation(f[1], f[2], count);
    }
  }
  group.finish();
}

void populate(TripleDb& db, InBuffer& in) {
  TripleDbEntry* entry = nullptr;
  std::string key;
  float mi_sum = 0;
  int saved = 0;
  std::array<char*, 3> f{};
  while (in.next() != 0) {
    float count = static_cast<float>(in.count());
    if (!line_fields(in, "details", f)) continue;
    // key.empty() forces a lookup for the first line; a key change saves the previous entry before
    // the next is looked up.
    if (lorvan::strcasecmp(f[0], key.c_str()) != 0 || key.empty()) {
      finish_entry(db, entry, mi_sum, saved);
      key = f[0];
      // Details attach only to entries already in memory; for a missing entry the key's lines are
      // skipped.
      entry = db.memory_entry(f[0]);
      mi_sum = 0;
    }
    RelFreq* record = detail_record(db, entry, f[1], f[2]);
    if (record == nullptr) continue;
    Freq candidate;
    candidate.word = db.id(f[2], true);
    candidate.count = count;
    // Mutual information is computed for every line and added to the record and entry totals even
    // when the detail is dropped.
    float mi = db.computeMutinfo(*record, candidate);
    if (keep_detail(db, *record, candidate)) {
      // The detail of this word in the record takes the line's count and mutual information; they
      // replace, not add to, what it held.
      Freq& d = db.detail(*record, candidate.word);
      d.count = count;
      d.mi = mi;
    }
    record->total_mi += mi;
    mi_sum += mi;
  }
  finish_entry(db, entry, mi_sum, saved);
  // Synced once, after the last entry is saved.
  db.sync();
}

}  // namespace lorvan
