#include "app/startup.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "app/sentence_commands.h"
#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "deptree/trel_init.h"
#include "deptree/treerule_init.h"
#include "expr/charpred_init.h"
#include "expr/lconst.h"
#include "expr/lexp_init.h"
#include "features/attpred_init.h"
#include "lexical/lex_preds.h"
#include "lexical/lexitem_init.h"
#include "lexical/match_exps.h"
#include "lexical/token_commands.h"
#include "lexicon/lexicon_init.h"
#include "parser/builtin_atts.h"
#include "parser/lorvan_init.h"
#include "searchpath.h"
#include "stats/simword_init.h"
#include "stats/tripledb_init.h"

namespace lorvan {
namespace {

constexpr CommandDef kCommands[] = {
    {"init-attributes", init_attributes, nullptr},
};

// The command init-attributes (no help text).
void init_attributes_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands, command_interpreter());
}

// The start-up order.  attpred_init also registers what it builds on (the
// attribute-vector commands and kinds, the list-attribute expressions);
// lorvan_init those of patterns, lexical rules, sentence boundaries and
// antecedent lists.  The sentence commands that print a ParseTree (p2, p3)
// belong to the front end, which holds the ParseTree; they come with the
// parser's commands.  After init-attributes: the databases (every database
// command, the triple database and the word-sequence counter), then the
// similar-word database.
constexpr ModuleInit kStartupOrder[] = {
    namedobj_init, trel_init, token_init, objfact_init, lexicon_init, lexitem_init, lexp_init,
    matchexp_init, attpred_init, lexpred_init, charpred_init, intpred_init, lconst_init,
    treerule_init, lorvan_init, sentence_commands_init, init_attributes_init,
    tripledb_init, simword_init,
};

void register_modules(const std::vector<ModuleInit>& modules) {
  for (ModuleInit init : kStartupOrder) {
    if (modules.empty() || std::find(modules.begin(), modules.end(), init) != modules.end()) {
      init();
    }
  }
}

}  // namespace

CmdInterpreter& command_interpreter() {
  if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
  return *CmdInterpreter::the_interpreter;
}

bool start_lorvan(const StartOptions& options) {
  CmdInterpreter& interp = command_interpreter();
  if (!options.keep_search_path) set_search_paths(options.paths);
  register_modules(options.modules);
  std::unique_ptr<std::ifstream> startup;
  if (options.startup_file) startup = open_file_on_search_path("lorvan.lsp");
  interp.interactive(0);
  if (startup) interp.interpret_file(*startup, "lorvan.lsp");
  return startup != nullptr;
}

}  // namespace lorvan
