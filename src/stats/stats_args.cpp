/*
 * Shared argument helpers for the statistical-database commands: taking a database name, bounding
 * hash-table sizes, finding data files, turning a compiled expression into a word test, choosing
 * relation records by feature tests and collecting word lists into an arena.
 */
#include "stats/stats_args.h"

#include <iostream>
#include <memory>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/lexp.h"
#include "searchpath.h"
#include "slist.h"
#include "stats/triple_db.h"

namespace lorvan {

const char* take_database_name(IRSlist* args, const char* kind) {
  const char* name = args->get_val();
  if (name == nullptr) std::cerr << "The name of a " << kind << " is expected\n";
  return name;
}

TripleDb* take_triple_db(IRSlist* args) {
  const char* name = take_database_name(args, "triple database");
  return name != nullptr ? find_triple_db(name) : nullptr;
}

long checked_table_size(const char* command, long requested, long fallback) {
  // Example: 0 or 1 << 27 gives the fallback.
  if (requested >= 1 && requested <= kMaxTableSize) return requested;
  std::cerr << command << ": the table size " << requested << " is out of range (1 to " << kMaxTableSize
            << "); " << fallback << " is used\n";
  return fallback;
}

std::string data_path(const char* name) {
  const char* found = locate_file(name);
  return found != nullptr ? found : name;
}

WordSelect word_select(IRSlist* exp) {
  if (exp == nullptr) return {};
  std::shared_ptr<LExp> compiled = LExp::get_exp(exp);
  if (!compiled) return {};
  // The type id is looked up once, on the first call.
  static const int kText = arg_type_id("char*");
  // The lambda holds the shared_ptr, so the compiled expression stays alive while any copy of the
  // test exists.
  return [compiled](const char* word) {
    return compiled->eval(const_cast<char*>(word), kText) != nullptr;
  };
}

FeatureSelect::FeatureSelect(const IRSlist* args)
    : feature_(word_select(args->get_arg(":feature", true))),
      inverse_(word_select(args->get_arg(":inv-feature", true))) {}

bool FeatureSelect::admits(const TripleDb& db, const RelFreq& record) const {
  if (!feature_ && !inverse_) return true;
  // A positive id uses feature_, any other id inverse_; when only one test is given, records of
  // the other kind get an empty test and are rejected.
  const WordSelect& select = record.id > 0 ? feature_ : inverse_;
  return select && select(db.text(record.id));
}

std::string relation_label(const TripleDb& db, int id) {
  // The id is passed to db.text as it is; e.g. id -3 gives "-" followed by db.text(-3).
  return std::string(id < 0 ? "-" : "") + db.text(id);
}

std::vector<const char*> words_of(const IRSlist* source, StrBufs& arena) {
  TSlist<const char*> list;
  IRSlist::getWords(source, arena, list);
  std::vector<const char*> words;
  // The pointers refer to copies in `arena` and stay valid while it does.
  for (const char* w : list) words.push_back(w);
  return words;
}

}  // namespace lorvan
