/*
 * Implements and registers the commands that dump, clear, populate and prune triple databases.
 * Each command that works on a database takes it with take_triple_db and leaves things unchanged
 * when none is given. populate_tripledb changes the process-wide thresholds only for its own run,
 * saving them before and restoring them after the work; the deletion commands sync the database
 * once after all their deletions.
 */
#include "stats/triple_dump_commands.h"

#include <array>
#include <iostream>
#include <string>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "filestreams.h"
#include "inbuffer.h"
#include "stats/stats_args.h"
#include "stats/tab_fields.h"
#include "stats/triple_db.h"
#include "stats/triple_dump.h"

namespace lorvan {
namespace {

void* dump_tripledb(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  // A missing file name becomes "-", standard output.
  std::string relations_name = args->top_val() != nullptr ? args->get_val() : "-";
  std::string details_name = args->top_val() != nullptr ? args->get_val() : "-";
  std::ostream* relations = make_ostream(relations_name.c_str());
  std::ostream* details = make_ostream(details_name.c_str());
  // When either stream failed nothing is written; both are released either way.
  if (relations != nullptr && details != nullptr) {
    sortAndDump(*db, *relations, *details);
    relations->flush();
    details->flush();
  }
  release_ostream(relations);
  release_ostream(details);
  return nullptr;
}

void* dump_and_clear(IRSlist* args) {
  if (TripleDb* db = take_triple_db(args)) dumpAndClear(*db);
  return nullptr;
}

void* set_tmp_file_prefix(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* prefix = args->get_val();
  if (db != nullptr && prefix != nullptr) db->set_tmp_file_prefix(prefix);
  return nullptr;
}

void* min_dump_freq(IRSlist* args) {
  // With no argument the threshold stays as it is.
  if (args->first() != nullptr) triple_dump_params().min_dump_freq = args->get_float_val();
  return nullptr;
}

// Sets the thresholds the command names.
void read_thresholds(const IRSlist* args, TripleDumpParams& params) {
  // Option names differ from the fields: :min-freq sets min_entry_freq and :min-info sets
  // min_mutinfo.
  args->get_arg_float(":min-inst", params.min_inst, true);
  args->get_arg_float(":min-freq", params.min_entry_freq, true);
  args->get_arg_float(":min-rel-freq", params.min_rel_freq, true);
  args->get_arg_float(":max-discard-freq", params.max_discard_freq, true);
  args->get_arg_float(":min-info", params.min_mutinfo, true);
  args->get_arg_float(":min-logl", params.min_logl, true);
}

// Opens a dump file; a file that cannot be opened reads as empty.
void open_dump(InBuffer& in, const char* name) {
  if (!in.open(data_path(name).c_str())) std::cerr << "The file " << name << " cannot be opened\n";
}

void* populate_tripledb(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  const char* relations_name = args->get_val();
  if (db == nullptr || relations_name == nullptr) return nullptr;
  std::string details_name;
  const char* next = args->top_val();
  // A second plain value names the details file; a value starting with ':' is the first option
  // instead.
  if (next != nullptr && next[0] != ':') details_name = args->get_val();
  // Saved before the options are read and restored after the work, so the command's thresholds do
  // not outlive it.
  TripleDumpParams saved = triple_dump_params();
  read_thresholds(args, triple_dump_params());
  InBuffer relations;
  open_dump(relations, relations_name);
  populate_rel(*db, relations);
  // Without a details file only entries and relation records are made, and the sync happens here
  // rather than in populate.
  if (details_name.empty()) {
    db->sync();
  } else {
    InBuffer details;
    open_dump(details, details_name.c_str());
    populate(*db, details);
  }
  triple_dump_params() = saved;
  return nullptr;
}

// KEY \t [-]RELATION [\t WORD]: the fields, or false for another form.
bool deletion_fields(char* line, std::array<char*, 3>& f, int& n) {
  n = split_tab_fields(line, f);
  // Two fields delete a record's details, three a single triple; an empty key or relation is
  // rejected.
  return (n == 2 || n == 3) && f[0][0] != '\0' && f[1][0] != '\0';
}

void* del_tripledb_entry(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  IRSlist* source = args->first();
  if (db == nullptr || source == nullptr) return nullptr;
  WordSelect select = word_select(source->next());
  StrBufs arena(4096);
  std::array<char*, 3> f{};
  for (const char* word : words_of(source, arena)) {
    // Empty lines and lines starting with ';' are skipped.
    if (*word == '\0' || *word == ';') continue;
    // split_tab_fields writes into the line, so it works on a copy and `word` stays intact for the
    // message.
    std::string line = word;
    int n = 0;
    if (!deletion_fields(line.data(), f, n)) {
      std::cerr << "Skipping a malformed deletion: " << word << "\n";
      continue;
    }
    bool inverse = f[1][0] == '-';
    // An inverse "-r" becomes id -r; an unknown relation gives 0 and the line is ignored.
    int id = db->id(inverse ? f[1] + 1 : f[1], false) * (inverse ? -1 : 1);
    if (id == 0) continue;
    if (n == 3) {
      // A triple is deleted in both views: as r of KEY with WORD, and as -r of WORD with KEY.
      db->delTriple(f[0], id, f[2]);
      db->delTriple(f[2], -id, f[0]);
    } else {
      db->delDetails(f[0], id, select);
    }
  }
  db->sync();
  return nullptr;
}

void* delete_triples(IRSlist* args) {
  TripleDb* db = take_triple_db(args);
  if (db == nullptr) return nullptr;
  WordSelect relation_ok = word_select(args->get_arg(":rel", true));
  WordSelect word_ok = word_select(args->get_arg(":y", true));
  StrBufs arena(4096);
  for (const char* x : words_of(args->get_arg(":x", false), arena)) {
    TripleDbEntry* entry = db->find_entry(x);
    if (entry == nullptr) continue;
    db->getDetails(*entry);
    // Ids are collected first so the deletions do not run while entry->records is being iterated.
    std::vector<int> ids;
    for (const RelFreq& r : entry->records) {
      std::string name = std::string(r.id < 0 ? "-" : "") + db->text(r.id);
      // An inverse record is matched as "-" plus the relation's text; without :rel every record is
      // selected.
      if (!relation_ok || relation_ok(name.c_str())) ids.push_back(r.id);
    }
    for (int id : ids) db->delDetails(x, id, word_ok);
  }
  db->sync();
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"dump-tripledb", dump_tripledb, "(dump-tripledb <DBNAME> <RELFILE> <DETAILSFILE>)\n"},
    {"tripledb-dump-and-clear", dump_and_clear, "(tripledb-dump-and-clear DBNAME)."},
    {"set-tripledb-tmp-file-prefix", set_tmp_file_prefix,
     "(set-tripledb-tmp-file-prefix DBNAME TMPFILEPREFIX)."},
    {"min-dump-freq", min_dump_freq, "(min-dump-freq FREQ)"},
    {"populate-tripledb", populate_tripledb,
     "(populate-tripledb <DBNAME> <RELATION> [<DETAILS>] [:min-freq N] "
     "[:min-rel-freq N] [:min-logl N])\n"},
    {"del-tripledb-entry", del_tripledb_entry, "(del-tripledb-entry <DBNAME> FILENAME)\n"},
    {"delete-triples", delete_triples, "(delete-triples <DBNAME> :x XLIST :rel LEXP :y LEXP)\n"},
};

}  // namespace

void triple_dump_commands_init() {
  // The flag stops a second call from entering the commands again.
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
