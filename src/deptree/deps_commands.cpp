/*
 * Registers three interpreter commands that each set one global integer switch from the command's
 * numeric argument. If no command interpreter exists yet, it creates one first. deps_init runs its
 * body only on its first call, so calling it again does not enter the commands twice.
 */
#include "deptree/deps_commands.h"

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "deptree/deps_printer.h"

namespace lorvan {

namespace {

// Narrows the argument's long value to int before storing it in the switch; every command here
// gives null.
void* set_switch(int& flag, IRSlist* args) {
  flag = static_cast<int>(args->get_long_val());
  return nullptr;
}

}  // namespace

void* print_governor(IRSlist* args) { return set_switch(PRINT_GOV, args); }
void* use_alias(IRSlist* args) { return set_switch(USE_ALIAS, args); }
void* print_deptree_weight(IRSlist* args) { return set_switch(PRINT_DEPTREE_WEIGHT, args); }

constexpr CommandDef kCommands[] = {
    {"print-governor", print_governor, "(print-governor 0|1) set the PRINT_GOV flag"},
    {"use-alias", use_alias, "(use-alias 0|1) set the USE_ALIAS flag"},
    {"print-deptree-weight", print_deptree_weight,
     "(print-deptree-weight 0|1) set the PRINT_DEPTREE_WEIGHT flag"},
};

void deps_init() {
  static bool done = false;
  if (done) return;
  done = true;
  // A new interpreter is made only when none exists, and the pointer is not kept here;
  // enter_commands below works on the_interpreter.
  if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
  enter_commands(kCommands);
}

}  // namespace lorvan
