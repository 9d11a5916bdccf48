/*
 * Runs command-language text by reading top-level expressions through a tokenizer and passing each
 * list to a handler found by name, after first checking for a macro of that name. The stream,
 * string and list entry points all end in interpret_one_cmd. interpret(istream&) reads through a
 * copy of the current tokenizer and restores the outer one afterwards, so a command that loads
 * more input keeps its own atoms valid. Every interpreter shares one file-level nesting counter
 * and stop flag for macro expansion. The first interpreter built becomes the_interpreter, which
 * execute_command uses and enter_commands uses by default.
 */
#include "command/cmd_interpreter.h"

#include <iostream>
#include <sstream>
#include <string>

#include "command/builtin_commands.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "command/symtab_filter.h"
#include "lexical/tokenizer.h"
#include "strfuncs.h"

namespace lorvan {

// Set by the first constructor and reset by that object's destructor; execute_command does nothing
// while it is null.
CmdInterpreter* CmdInterpreter::the_interpreter = nullptr;

namespace {

constexpr unsigned kCommandTableSize = 1997;

// Writes `expression` in its indented form on std::cerr, which is
// unbuffered: one write for the whole echo.
void echo(const IRSlist& expression) {
  std::ostringstream text;
  expression.print(text);
  std::cerr << text.view();
}

// Handlers are stored in the table as untyped values; val() applies the reverse cast to get them
// back.
void* as_value(CmdHandler handler) { return reinterpret_cast<void*>(handler); }

// A macro's expansion runs nested inside the command that used it, so a
// macro that keeps expanding to itself would nest without end.  Deeper than
// this, expansions are not run: one message, then nothing more until the
// outermost expansion has returned.
constexpr int kMaxMacroNesting = 1000;
// Shared by every interpreter because it is file-level: the depth of macro expansions running at
// this moment.
int macro_nesting = 0;
// Set when the limit is hit so that only one message is printed; cleared when the outermost
// expansion returns.
bool macro_nesting_exceeded = false;

}  // namespace

CmdInterpreter::CmdInterpreter(Tokenizer* t, char open, char close)
    : commands_(std::make_unique<SymTab>(kCommandTableSize)), open_(open), close_(close) {
  // Later interpreters still work, but enter_commands and execute_command keep using the first
  // one.
  if (the_interpreter == nullptr) the_interpreter = this;
  if (t == nullptr) {
    // With no tokenizer given, one is made here; own_tokenizer_ keeps it alive as long as the
    // interpreter, so tokenizer_ can point at it.
    own_tokenizer_ = make_command_tokenizer();
    t = own_tokenizer_.get();
  }
  tokenizer_ = t;
  // Runs last, once the table and the tokenizer exist.
  builtin_commands_init(*this);
}

CmdInterpreter::~CmdInterpreter() {
  if (the_interpreter == this) the_interpreter = nullptr;
}

void CmdInterpreter::enter(const char* name, CmdHandler handler, const char* help) {
  commands_->enter(name, as_value(handler), help);
}

void CmdInterpreter::re_enter(const char* name, CmdHandler handler, const char* help) {
  commands_->re_enter(name, as_value(handler), help);
}

void CmdInterpreter::del(const char* name) {
  if (name == nullptr || commands_->find(name) == nullptr) return;
  // Removal rebuilds the table from every entry whose name differs ignoring case. The early return
  // above skips the rebuild when the name is absent.
  commands_ = copy_entries_if(*commands_, [name](const SymTab::Entry& e) {
    return strcasecmp(e.name, name) != 0;
  });
}

CmdHandler CmdInterpreter::val(const char* name) const {
  if (name == nullptr) return nullptr;
  return reinterpret_cast<CmdHandler>(commands_->lookup(name));
}

void CmdInterpreter::list_entries(std::ostream& out, const char* pattern) const {
  commands_->list_entries(out, pattern);
}

void CmdInterpreter::interpret(std::istream& s) {
  TokenizerBase* outer = tokenizer_;
  // The copy reads from s while the outer tokenizer's arena, which holds the calling command's
  // atoms, is not cleared. A handler that calls interpret again nests another copy.
  Tokenizer nested(*outer);
  nested.set_input_stream(&s);
  tokenizer_ = &nested;
  do {
    // Clearing before each command drops the previous command's atoms, so handlers must copy any
    // text they keep.
    tokenizer_->clear();
    if (interactive_ != 0) std::cout << "> " << std::flush;
  } while (interpret_one_cmd() != 0);
  if (interactive_ != 0) std::cout << '\n';
  tokenizer_ = outer;
}

void CmdInterpreter::interpret_file(std::istream& s, const char* name) {
  const std::string file = name != nullptr ? name : "";  // the commands may clear name's arena
  // Saves the enclosing file's flag, so a file loaded from a command file reports only its own
  // unclosed list.
  const bool outer = read_unclosed_;
  read_unclosed_ = false;
  interpret(s);
  if (read_unclosed_) std::cerr << "The file " << file << " ends inside an unclosed list\n";
  read_unclosed_ = outer;
}

void CmdInterpreter::interpret(const char* text) {
  if (text == nullptr) return;
  std::istringstream s(text);
  interpret(s);
}

void CmdInterpreter::interpret(IRSlist* list) {
  if (list == nullptr) return;
  while (IRSlist* cmd = list->remove_first()) {
    // Each child is detached before it runs and destroyed after it, so the list is empty at the
    // end.
    std::unique_ptr<IRSlist> owned(cmd);
    interpret_one_cmd(cmd);
  }
}

int CmdInterpreter::interpret_one_cmd() {
  IRSlist expression;
  if (expression.read(tokenizer_, open_, close_, &read_unclosed_) != 0) {
    if (show_commands_ != 0) echo(expression);
    // A bare atom or an empty node is echoed but not executed.
    if (expression.is_list()) interpret_one_cmd(&expression);
  }
  // A stray ')' makes read return 0, but the loop still goes on because the tokenizer is not
  // finished.
  return tokenizer_->finished() ? 0 : 1;
}

void* CmdInterpreter::interpret_one_cmd(IRSlist* cmd) {
  // get_val removes the name, so the handler receives only the arguments.
  const char* name = cmd->get_val();
  if (const char* text = getmacro(name, cmd)) {
    run_macro(text);
    return nullptr;
  }
  if (CmdHandler handler = val(name)) return handler(cmd);
  std::cerr << "unknown function " << (name != nullptr ? name : "nil") << "\n";
  cmd->print_line(std::cerr);
  std::cerr << "\n";
  return nullptr;
}

// A macro's expansion runs as commands without prompts.  The text is read
// from a copy, so the macro may be expanded again while it runs.
void CmdInterpreter::run_macro(const char* text) {
  // Once the flag is set, every deeper request is skipped without a message. With the limit at
  // 1000, the request made at depth 1000 prints the message and sets the flag.
  if (macro_nesting_exceeded) return;
  if (macro_nesting >= kMaxMacroNesting) {
    macro_nesting_exceeded = true;
    std::cerr << "Macro expansions nested deeper than " << kMaxMacroNesting
              << " levels are not run\n";
    return;
  }
  ++macro_nesting;
  const int was_interactive = interactive_;
  // Prompts are turned off for the expansion and restored afterwards.
  interactive_ = 0;
  interpret(text);
  interactive_ = was_interactive;
  // Only the outermost expansion clears the flag, so a later top-level use of the macro can report
  // again.
  if (--macro_nesting == 0) macro_nesting_exceeded = false;
}

void enter_commands(std::span<const CommandDef> commands, CmdInterpreter& interp) {
  for (const CommandDef& c : commands) {
    if (c.on_duplicate == OnDuplicate::kReplace) {
      interp.re_enter(c.name, c.handler, c.help);
    } else {
      interp.enter(c.name, c.handler, c.help);
    }
  }
}

void execute_command(const char* text) {
  // Does nothing while no interpreter exists.
  if (CmdInterpreter::the_interpreter != nullptr) CmdInterpreter::the_interpreter->interpret(text);
}

}  // namespace lorvan
