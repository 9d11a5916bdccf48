// Starting the command language: the one interpreter, the data search path,
// every module's registrations in their fixed order, then the start-up file
// "lorvan.lsp".  The program, the embedding interface (initialize_lorvan)
// and the tests all start through start_lorvan; the order is written only
// in startup.cpp.  Later modules look up what earlier ones registered; a
// smaller runtime (StartOptions::modules) keeps their order.
//
// Everything started here is process-wide and lives until the process ends.
// Every registration runs once, so calling start_lorvan again only adds the
// modules not registered yet.  Single-threaded.
#ifndef LORVAN_APP_STARTUP_H_
#define LORVAN_APP_STARTUP_H_

#include <vector>

namespace lorvan {

class CmdInterpreter;

// A module's registration function (`<module>_init`).
using ModuleInit = void (*)();

struct StartOptions {
  // The data search path, ':'-separated, as set_search_paths takes it
  // (null adds ".").
  const char* paths = nullptr;
  // Leaves the search path as it is; `paths` is not used.
  bool keep_search_path = false;
  // Registers only these modules of the start-up order, in that order;
  // empty: all of them.
  std::vector<ModuleInit> modules = {};
  // Interprets "lorvan.lsp" from the search path.
  bool startup_file = true;
};

// CmdInterpreter::the_interpreter, made (no tokenizer, '(' and ')') when
// there is none yet.
CmdInterpreter& command_interpreter();

// The start-up sequence: the interpreter, the search path, the
// registrations, no more prompts, then the start-up file when asked for (a
// missing one is reported and start-up goes on).  Returns whether the
// start-up file was found and read.
bool start_lorvan(const StartOptions& options = {});

}  // namespace lorvan

#endif  // LORVAN_APP_STARTUP_H_
