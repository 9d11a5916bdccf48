/*
 * Registers interpreter commands that list what a triple database holds, one tab-separated line
 * per fact. Most commands walk every entry with for_each_triple_entry and filter records or
 * details by counts and mutual information, loading details with getDetails before reading them.
 * print_low_mutinfo and print_noise also append each line they print, prefixed by the database
 * name, to a shared static list. print_possible_errors prints that list and then empties it, so it
 * reports what was found since its last call. triple_listing_commands_init enters the command
 * table once.
 */
#include "stats/triple_listing_commands.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "expr/reg_exp.h"
#include "filestreams.h"
#include "stats/stats_args.h"
#include "stats/triple_db.h"

namespace lorvan {
namespace {

constexpr long kDefaultFewFeatures = 40;
constexpr float kDefaultLowMutinfo = -1.0f;
constexpr float kDefaultNoiseShare = 0.4f;

// What print-low-mutinfo and print-noise listed, for print-possible-errors.
std::vector<std::string>& possible_errors() {
  // A function-local static, so the lines outlive single commands until print_possible_errors
  // clears them.
  static std::vector<std::string> lines;
  return lines;
}

// Prints a listed line and notes it among the possible errors.
void list_suspect(const char* db_name, const std::string& line) {
  // The line goes to standard output unchanged; the stored copy gets the database name and a tab
  // in front.
  std::cout << line;
  possible_errors().push_back(std::string(db_name) + "\t" + line);
}

// Uses the stored value unless it is Freq::kUnknown, in which case it computes one.
float detail_mutinfo(TripleDb& db, const RelFreq& record, Freq& d) {
  return d.mi != Freq::kUnknown ? d.mi : db.computeMutinfo(record, d);
}

// Without :feature or :inv-feature, the entry's stored total_mi is printed and details are never
// loaded. With either one, the total is rebuilt as the sum of total_mutinfo over the records the
// selection admits.
void* print_total_mutinfo(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  bool selected = args->get_arg(":feature", true) != nullptr || args->get_arg(":inv-feature", true) != nullptr;
  FeatureSelect features(args);
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    float total = e.total_mi;
    if (selected) {
      db->getDetails(e);
      total = 0;
      for (RelFreq& r : e.records) {
        if (features.admits(*db, r)) total += db->total_mutinfo(r);
      }
    }
    std::cout << e.key() << "\t" << total << "\n";
  });
  return nullptr;
}

// An entry is printed when head + modifier is strictly below :limit (default 40) and :cond, if
// given, accepts its key. For example, 30 + 9 = 39 is printed under the default limit, while 40 is
// not.
void* print_entries_with_few_features(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  long limit = kDefaultFewFeatures;
  args->get_arg_long(":limit", limit, true);
  WordSelect key_ok = word_select(args->get_arg(":cond", true));
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    if (e.head + e.modifier < static_cast<float>(limit) && (!key_ok || key_ok(e.key()))) {
      db->print_entry(e, std::cout);
    }
  });
  return nullptr;
}

void* print_low_mutinfo(IRSlist* args) {
  // The first argument is read before take_triple_db is called and serves as the database name in
  // the stored suspect lines.
  const char* name = args->top_val();
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  float max = kDefaultLowMutinfo;
  args->get_arg_float(":max", max, true);
  std::string db_name = name;
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    for (const RelFreq& r : e.records) {
      // Works on records only, without getDetails; a record is listed when its value is at most
      // :max (default -1).
      float mi = db->record_mutinfo(e, r);
      if (mi > max) continue;
      std::ostringstream line;
      line << e.key() << "\t" << relation_label(*db, r.id) << "\t" << r.count << "\t" << mi << "\n";
      list_suspect(db_name.c_str(), line.str());
    }
  });
  return nullptr;
}

// The settings of print-high-mutinfo.
struct HighMutinfo {
  std::vector<std::string> relations;  // empty: all
  TripleDb* background = nullptr;
  bool words_only = false;
  float min_mutinfo = 0;
  float min_count = 1;
  float min_score = 0;
  float min_total = 0;

  explicit HighMutinfo(IRSlist* args) {
    if (IRSlist* rels = args->get_arg(":rels", true)) {
      StrBufs arena(256);
      for (const char* r : words_of(rels, arena)) relations.emplace_back(r);
    }
    const char* name = nullptr;
    // An unknown background name leaves this null, and the score is then the plain mutual
    // information.
    if (args->get_arg_val(":background", name, true) && name != nullptr) background = find_triple_db(name);
    words_only = args->get_flag(":words-only");
    args->get_arg_float(":min-mutinfo", min_mutinfo, true);
    args->get_arg_float(":min-count", min_count, true);
    args->get_arg_float(":min-score", min_score, true);
    args->get_arg_float(":min-total-mutinfo", min_total, true);
  }
  // Exact, case-sensitive comparison against each name given in :rels.
  bool wanted(const char* relation) const {
    if (relations.empty()) return true;
    for (const std::string& r : relations) {
      if (r == relation) return true;
    }
    return false;
  }
};

// Entries whose total_mi is below :min-total-mutinfo are skipped before their details are loaded.
// Records with a negative id are skipped, and so are records :rels does not name. A detail is
// dropped when its count or its mutual information is below its minimum, or when its score is
// below :min-score. The lines go to :output through make_ostream, and the stream is flushed and
// released at the end.
void* print_high_mutinfo(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  HighMutinfo settings(args);
  const char* output = nullptr;
  args->get_arg_val(":output", output, true);
  std::ostream* out = make_ostream(output);
  if (out == nullptr) return nullptr;
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    if (e.total_mi < settings.min_total) return;
    db->getDetails(e);
    for (RelFreq& r : e.records) {
      if (r.id < 0 || !settings.wanted(db->text(r.id))) continue;
      for (Freq& d : r.details) {
        float mi = detail_mutinfo(*db, r, d);
        if (d.count < settings.min_count || mi < settings.min_mutinfo) continue;
        float score = mi;
        // The score is the mutual information minus the background database's value for the same
        // triple: 3.2 here against 1.5 there gives 1.7.
        if (settings.background != nullptr) score -= settings.background->mutinfo(e.key(), db->text(r.id), db->text(d.word));
        if (score < settings.min_score) continue;
        if (settings.words_only) {
          *out << e.key() << "\t" << db->text(d.word) << "\n";
        } else {
          *out << e.key() << "\t" << db->text(r.id) << "\t" << db->text(d.word) << "\t" << d.count
               << "\t" << mi << "\t" << score << "\n";
        }
      }
    }
  });
  out->flush();
  release_ostream(out);
  return nullptr;
}

// The optional positional SHARE defaults to 0.4. A detail is listed when its mutual information is
// negative and its count is below SHARE times its record's count. For example, with a record count
// of 100, a count of 30 and mi -0.5 are listed, while a count of 50 is not.
void* print_noise(IRSlist* args) {
  const char* name = args->top_val();
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  std::string db_name = name;
  float share = args->first() != nullptr ? args->get_float_val() : kDefaultNoiseShare;
  db->for_each_triple_entry([&](TripleDbEntry& e) {
    db->getDetails(e);
    for (RelFreq& r : e.records) {
      for (Freq& d : r.details) {
        float mi = detail_mutinfo(*db, r, d);
        if (mi >= 0 || d.count >= share * r.count) continue;
        std::ostringstream line;
        line << e.key() << "\t" << relation_label(*db, r.id) << "\t" << db->text(d.word) << "\t"
             << d.count << "\t" << mi << "\n";
        list_suspect(db_name.c_str(), line.str());
      }
    }
  });
  return nullptr;
}

// Prints every stored line once and then empties the list, whatever database each line came from.
void* print_possible_errors(IRSlist*) {
  for (const std::string& line : possible_errors()) std::cout << line;
  possible_errors().clear();
  return nullptr;
}

// Both :db and :pattern are required. Every id from 1 through last_id is tested through its text;
// a negative match result means no match. Matching texts that have no entry of their own print
// nothing.
void* search_regexp(IRSlist* args) {
  const char* name = nullptr;
  const char* pattern = nullptr;
  if (!args->get_arg_val(":db", name, false) || !args->get_arg_val(":pattern", pattern, false) ||
      name == nullptr || pattern == nullptr) {
    return nullptr;
  }
  TripleDb* db = find_triple_db(name);
  if (db == nullptr) return nullptr;
  RegExp regexp(pattern, true, nullptr);
  for (int id = 1; id <= db->last_id(); ++id) {
    if (regexp.match(db->text(id)) < 0) continue;
    if (TripleDbEntry* entry = db->find_entry(db->text(id))) db->print_entry(*entry, std::cout);
  }
  return nullptr;
}

// Calls fn(record, detail) for each record of X holding the detail Y.
template <class Fn>
void relations_between(IRSlist* args, Fn fn) {
  TripleDb* db = take_triple_db(args);
  const char* x = args->get_val();
  const char* y = args->get_val();
  TripleDbEntry* entry = db != nullptr ? db->find_entry(x) : nullptr;
  if (entry == nullptr || y == nullptr) return;
  db->getDetails(*entry);
  for (RelFreq& r : entry->records) {
    if (Freq* d = db->find_detail(r, y)) fn(*db, *entry, r, *d);
  }
}

void* get_all_rels(IRSlist* args) {
  relations_between(args, [](TripleDb& db, TripleDbEntry& e, RelFreq& r, Freq& d) {
    std::cout << e.key() << "\t" << relation_label(db, r.id) << "\t" << db.text(d.word) << "\t"
              << d.count << "\n";
  });
  return nullptr;
}

void* get_rel_mi(IRSlist* args) {
  relations_between(args, [](TripleDb& db, TripleDbEntry& e, RelFreq& r, Freq& d) {
    std::cout << e.key() << "\t" << relation_label(db, r.id) << "\t" << db.text(d.word) << "\t"
              << d.count << "\t" << detail_mutinfo(db, r, d) << "\n";
  });
  return nullptr;
}

// Each row gives the command name, its handler and the usage text.
constexpr CommandDef kCommands[] = {
    {"print-total-mutinfo", print_total_mutinfo, "(print-total-mutinfo DBNAME)"},
    {"print-entries-with-few-features", print_entries_with_few_features,
     "(print-entries-with-few-features DBNAME :limit LIMIT) print the entries in "
     "which the total frequency count is less than limit."},
    {"print-low-mutinfo", print_low_mutinfo, "(print-low-mutinfo <DBNAME> [:max MAX-MUTINFO])\n"},
    {"print-high-mutinfo", print_high_mutinfo,
     "(print-high-mutinfo <DBNAME> [:rels (REL REL ...)] [:background DBNAME] "
     "[:words-only] [:min-mutinfo MUTINFO] [:min-count COUNT] [:min-score SCORE] "
     "[:min-total-mutinfo INFO] [:output OUTPUT])\n"},
    {"print-noise", print_noise, "(print-noise <DBNAME> [PERCENT])\n"},
    {"print-possible-errors", print_possible_errors, "(print-possible-errors)."},
    {"search-regexp", search_regexp, "(search-regexp :db <DB> :pattern REGEXP)"},
    {"get-all-rels", get_all_rels,
     "(get-all-rels db x y) print all relationships between x and y."},
    {"get-rel-mi", get_rel_mi, "(get-rel-mi db x y) print all relationships between x and y."},
};

}  // namespace

// The static flag makes a second call return without entering the table again.
void triple_listing_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
