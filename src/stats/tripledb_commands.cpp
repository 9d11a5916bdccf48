/*
 * Registers the interpreter commands that create, fill, combine and query named TripleDb objects.
 * make_tripledb builds a database from its options and registers it by name, and the other
 * commands obtain it through take_triple_db. Triples are loaded from tab-separated files line by
 * line, and malformed lines are reported on standard error and skipped. The query commands print
 * counts, entry summaries or association measures computed by triple_stats. tripledb_commands_init
 * enters the command table once.
 */
#include "stats/tripledb_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "filestreams.h"
#include "inbuffer.h"
#include "stats/sim_word_db.h"
#include "stats/stats_args.h"
#include "stats/tab_fields.h"
#include "stats/triple_db.h"
#include "stats/triple_stats.h"

namespace lorvan {
namespace {

void skip_line(const char* file, const char* line) {
  std::cerr << "Skipping a malformed line of " << file << ": " << line << "\n";
}

// ---- make-tripledb ----

TripleDb::SortBy sort_criterion(const char* name) {
  // A null or unknown name falls back to sorting by mutual information; only names other than "mi"
  // are warned about.
  std::string_view n = name != nullptr ? name : "";
  if (n == "freq") return TripleDb::SortBy::kFreq;
  if (n == "alpha") return TripleDb::SortBy::kAlpha;
  if (n != "mi") std::cerr << "unknown sorting criteria: " << n << "\n";
  return TripleDb::SortBy::kMi;
}

TripleDb::Options database_options(IRSlist* args) {
  TripleDb::Options o;
  o.save_mutinfo = args->get_flag(":save-mutinfo");
  o.auto_increase = !args->get_flag(":non-auto-increase");
  o.inverting = !args->get_flag(":no-inverting");
  long n = 0;
  // A negative value becomes 0, so -5 is stored as 0.
  if (args->get_arg_long(":clean-up-after", n, true)) o.clean_up_after = n > 0 ? static_cast<int>(n) : 0;
  const char* text = nullptr;
  if (args->get_arg_val(":tmp-file-prefix", text, true) && text != nullptr) o.tmp_file_prefix = text;
  if (args->get_arg(":smooth-db", true) != nullptr) {
    o.smooth_db = static_cast<SimWordDb*>(get_object_by_name_func(args, ":smooth-db", SimWordDb::kTypeName));
  }
  if (args->get_arg_val(":sort-by", text, true)) o.sort_by = sort_criterion(text);
  long ids = TripleDb::kDefaultIdTableSize;
  args->get_arg_long(":id-table-size", ids, true);
  // checked_table_size validates the requested size and supplies the default when it is unusable.
  o.id_table_size = static_cast<unsigned>(checked_table_size("make-tripledb :id-table-size", ids, TripleDb::kDefaultIdTableSize));
  return o;
}

// The size is optional: it is read only when the next value exists and does not start with ':'. If
// registration yields no entry, or an entry holding another object, the new database is deleted
// and null is returned.
void* make_tripledb(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "make-tripledb: a name is expected\n";
    return nullptr;
  }
  long size = TripleDb::kDefaultSize;
  const char* next = args->top_val();
  if (next != nullptr && next[0] != ':') size = checked_table_size("make-tripledb", args->get_long_val(), TripleDb::kDefaultSize);
  auto* db = new TripleDb(static_cast<unsigned>(size), database_options(args));
  // The pointer is converted to PLHash* before registering, so the comparison below checks the
  // same pointer that was stored.
  PLHash* object = db;
  NamedObjEntry* entry = register_named_obj(name, object, "TripleDb/PLHash", &delete_plhash);
  if (entry == nullptr || entry->object != object) {
    delete db;
    return nullptr;
  }
  return object;
}

// ---- search-tripledb ----

void print_record(TripleDb& db, TripleDbEntry& entry, RelFreq& r, const char* pattern) {
  const char* name = db.text(r.id);
  TripleDbEntry* rel = db.find_entry(name);
  if (rel == nullptr) {
    std::cerr << "Relation: " << name << " is not found\n";
    return;
  }
  if (pattern != nullptr && std::strstr(name, pattern) == nullptr) return;
  std::cout << "\t" << (r.id < 0 ? "-" : "") << name << "\t" << r.count << "\t"
            << db.mutinfo(r.count, entry.head, rel->head) << "\n";
  for (Freq& d : r.details) {
    float mi = d.mi != Freq::kUnknown ? d.mi : db.computeMutinfo(r, d);
    std::cout << "\t\t" << db.text(d.word) << "\t" << d.count << "\t" << mi << "\n";
  }
  std::cout.flush();
}

void* search_tripledb(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  std::string pattern;
  // :rel is removed from the arguments first, so every value left over is a key.
  const char* rel = args->remove_val(":rel", true);
  if (rel != nullptr) pattern = rel;
  while (args->first() != nullptr) {
    const char* key = args->get_val();
    TripleDbEntry* entry = db->find_entry(key);
    // Keys without an entry are skipped silently.
    if (entry == nullptr) continue;
    db->getDetails(*entry);
    std::cout << key << "\t" << entry->head << "\t" << entry->modifier << "\n";
    for (RelFreq& r : entry->records) print_record(*db, *entry, r, rel != nullptr ? pattern.c_str() : nullptr);
  }
  return nullptr;
}

// ---- Loading ----

void* load_tripledb(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* file = args->get_val();
  if (db == nullptr || file == nullptr) return nullptr;
  InBuffer in;
  if (!in.open(data_path(file).c_str())) {
    std::cerr << "The file " << file << " cannot be opened\n";
    return nullptr;
  }
  std::array<char*, 3> f{};
  while (in.next() != 0) {
    // The const is cast away because split_tab_fields writes into the line.
    char* line = const_cast<char*>(in.current());
    auto count = static_cast<float>(in.count());
    if (std::count(line, line + std::strlen(line), '\t') != 2 || line[0] == '\t' ||
        !std::isfinite(count) || count < 0) {
      skip_line(file, line);
      continue;
    }
    split_tab_fields(line, f);
    db->addTriple(f[0], f[1], f[2], count);
  }
  return nullptr;
}

// Calls add(fields, n) for every line of the named input that is not empty
// and does not begin with ';'; the line's last field is its count.  Lines
// with another number of fields, an empty first field or a count that is
// not a number are skipped with a message.
template <std::size_t N, class Add>
void read_triple_file(const char* file, Add add) {
  std::istream* in = make_istream(file);
  if (in == nullptr) return;
  StrBufs lines(4096);
  std::array<char*, N + 1> f{};
  while (char* line = lines.getline(*in)) {
    if (*line != '\0' && *line != ';') {
      // The line is copied before splitting, so the skip message shows it intact.
      std::string copy = line;
      float count = 0;
      if (split_tab_fields(line, f) == static_cast<int>(N + 1) && f[0][0] != '\0' &&
          read_count(f[N], count)) {
        add(f, count);
      } else {
        skip_line(file, copy.c_str());
      }
    }
    // Clearing after each line lets the buffer be reused instead of growing.
    lines.clear();
  }
  release_istream(in);
}

// Every file after RELATION holds WORD, DETAIL and COUNT per line; each line is added as (WORD,
// RELATION, DETAIL). sync runs once, after all files are read.
void* add_triples(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* relation = args->get_val();
  if (db == nullptr || relation == nullptr) return nullptr;
  std::string rel = relation;
  while (args->first() != nullptr) {
    const char* file = args->get_val();
    if (file == nullptr) continue;
    read_triple_file<2>(file, [&](const std::array<char*, 3>& f, float count) {
      db->addTriple(f[0], rel.c_str(), f[1], count);
    });
  }
  db->sync();
  return nullptr;
}

void* add_tripledb_entry(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* file = args->get_val();
  if (db == nullptr || file == nullptr) return nullptr;
  // Each line holds WORD, RELATION, DETAIL and COUNT.
  read_triple_file<3>(file, [db](const std::array<char*, 4>& f, float count) {
    db->addTriple(f[0], f[1], f[2], count);
  });
  db->sync();
  return nullptr;
}

// ---- Whole databases ----

void* merge_tripledbs(IRSlist* args) {
  TripleDb* destination = take_triple_db(args);
  TripleDb* source = take_triple_db(args);
  if (destination != nullptr && source != nullptr) destination->mergeFrom(*source);
  return nullptr;
}

// Unlike merge_tripledbs, the first argument here is the source.
void* copy_tripledb(IRSlist* args) {
  TripleDb* source = take_triple_db(args);
  TripleDb* destination = take_triple_db(args);
  if (destination != nullptr && source != nullptr) destination->copyFrom(*source);
  return nullptr;
}

// ---- Queries ----

void* get_count(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* word = args->get_val();
  if (db == nullptr) return nullptr;
  // Prints nothing when the word has no entry.
  if (TripleDbEntry* entry = db->find_entry(word)) std::cout << entry->inst << "\n";
  return nullptr;
}

void* get_total_inst_count(IRSlist* args) {
  if (TripleDb* db = take_triple_db(args)) std::cout << db->total_inst_count() << "\n";
  return nullptr;
}

void* print_keys(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  db->for_each_triple_entry([](TripleDbEntry& e) {
    // One line per entry: key, head, modifier and total mutual information.
    std::cout << e.key() << "\t" << e.head << "\t" << e.modifier << "\t" << e.total_mi << "\n";
  });
  return nullptr;
}

// Takes a from the count of X's record REL, b from the count of Y's inverse record -REL, and n
// from the REL entry's head total; f is Y's count in X's record, or 0. If any of the three is
// missing, nothing is printed. Example: f 5, a 50, b 20, n 1000 gives PMI = ln 5 ≈ 1.61.
void* vmi(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* x = args->get_val();
  const char* rel = args->get_val();
  const char* y = args->get_val();
  if (db == nullptr || x == nullptr || rel == nullptr || y == nullptr) return nullptr;
  int r = db->id(rel, true);
  TripleDbEntry* ex = db->find_entry(x);
  if (ex != nullptr) db->getDetails(*ex);
  RelFreq* record = ex != nullptr ? ex->find_record(r) : nullptr;
  TripleDbEntry* ey = db->find_entry(y);
  RelFreq* inverse = ey != nullptr ? ey->find_record(-r) : nullptr;
  TripleDbEntry* er = db->find_entry(rel);
  if (record == nullptr || inverse == nullptr || er == nullptr) return nullptr;
  Freq* d = db->find_detail(*record, y);
  double f = d != nullptr ? d->count : 0.0;
  double a = record->count;
  double b = inverse->count;
  double n = er->head;
  std::cout << "PMI=" << pointwise_mutual_information(f, a, b, n) << "\n"
            << "MI=" << table_mutual_information(f, a, b, n) << "\n";
  return nullptr;
}

void* ig(IRSlist* args) {
  double k = args->get_float_val();
  double c = args->get_float_val();
  double w = args->get_float_val();
  double n = args->get_float_val();
  // The arguments are mapped to binomial_cross_entropy as a = W / N, b = k / C and n = C.
  std::cout << binomial_cross_entropy(w / n, k / c, c) << "\n";
  return nullptr;
}

// "st" is a short alias sharing search_tripledb's handler and usage text.
constexpr CommandDef kCommands[] = {
    {"make-tripledb", make_tripledb,
     "(make-tripledb <dbname> <size> [:save-mutinfo] [:non-auto-increase] "
     "[:no-inverting] [:smooth-db] [:sort-by freq|alpha|mi]) creates a TripleDb "
     "object named <dbname>\n"},
    {"search-tripledb", search_tripledb, "(search-tripledb <DBNAME> [:rel relation] key1 key2)\n"},
    {"st", search_tripledb, "(search-tripledb <DBNAME> [:rel relation] key1 key2)\n"},
    {"load-tripledb", load_tripledb, "(load-tripledb <DBNAME> <FILE>)"},
    {"add-triples", add_triples, "(add-triples <DB> <RELATION> <FILE>)"},
    {"add-tripledb-entry", add_tripledb_entry, "(add-tripledb-entry <DBNAME> FILENAME)\n"},
    {"merge-tripledbs", merge_tripledbs, "(merge-tripledbs <DEST> <SRC>) merge SRC into DEST\n"},
    {"copy-tripledb", copy_tripledb, "(copy-tripledb src desc)"},
    {"get-count", get_count, "(get-count <DB> WORD)"},
    {"get-total-inst-count", get_total_inst_count, "(get-total-inst-count <DB>)"},
    {"print-keys", print_keys, "(print-keys <DBNAME>)\n"},
    {"vmi", vmi, "(vmi <DB> X REL Y)"},
    {"ig", ig, "(ig k C W N)"},
};

}  // namespace

// The static flag makes a second call return without entering the table again.
void tripledb_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
