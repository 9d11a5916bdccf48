/*
 * Embedding interface of the program: start-up goes through start_lorvan with only the search path
 * set, command lines go to the one interpreter, and a word's lexicon entry can be printed.
 */
#include "lorvan.h"

#include <iostream>

#include "app/startup.h"
#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "lexicon/lexicon.h"

namespace lorvan {

// The program's start-up: the whole order and the start-up file.
bool initialize_lorvan(const char* paths) { return start_lorvan({.paths = paths}); }

void interpret_command_line(const char* text) { command_interpreter().interpret(text); }

void print_lexicon_entry(const char* word, std::ostream& out, const char* lexicon_name) {
  if (lexicon_name == nullptr) return;
  // A null lexicon name returns before any lookup; a null lookup result or null word prints
  // nothing.
  auto* lexicon = static_cast<Lexicon*>(get_named_obj(lexicon_name, "Lexicon", 1));
  if (lexicon == nullptr || word == nullptr) return;
  lexicon->print_entry(out, lexicon->search_entry(word));
}

}  // namespace lorvan
