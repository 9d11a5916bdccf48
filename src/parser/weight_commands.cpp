/*
 * Registers three parser commands with the command interpreter. Two of them attach a named
 * database to a named VanticParser, and the third sets the weight debug level DEBUGW.
 */
#include "parser/weight_commands.h"

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "parser/vantic_parser.h"
#include "stats/triple_db.h"

namespace lorvan {

// Set only by the debug-weight command, whose long argument is narrowed to int.
int DEBUGW = 0;

namespace {

VanticParser* named_parser(IRSlist* args) {
  return static_cast<VanticParser*>(get_named_obj(args->get_val(), "VanticParser", 1));
}

// Looks up the parser and the triple database. It returns null and leaves the parser untouched
// when either is not found; otherwise it returns the database after handing it to the parser.
void* set_reldb(IRSlist* args) {
  VanticParser* parser = named_parser(args);
  TripleDb* db = find_triple_db(args->get_val());
  if (parser == nullptr || db == nullptr) return nullptr;
  parser->reldb(db);
  return db;
}

// No module makes objects of type "PairDb", so the look-up reports the
// name as not found and the parser keeps none.
void* set_pairdb(IRSlist* args) {
  VanticParser* parser = named_parser(args);
  auto* db = static_cast<PairDb*>(get_named_obj(args->get_val(), "PairDb", 1));
  if (parser == nullptr || db == nullptr) return nullptr;
  parser->pairdb(db);
  return db;
}

void* debug_weight(IRSlist* args) {
  DEBUGW = static_cast<int>(args->get_long_val());
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"set-reldb", set_reldb, "(det-reldb PARSER DEPDB) use the DEPDB in the parser."},
    {"set-pairdb", set_pairdb, "(det-pairdb PARSER PAIRDB) use the PairDb in the parser."},
    {"debug-weight", debug_weight, nullptr},
};

}  // namespace

// The static flag enters the table once per process, so a repeated call does nothing.
void weight_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
