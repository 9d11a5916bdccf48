/*
 * Registers the lexical module's commands once, in this order: analyzer commands, rule-list
 * commands, then word-splitter commands.
 */
#include "lexical/lexitem_init.h"

#include "lexical/lex_analyzer_commands.h"
#include "lexical/lex_analyzer_rules.h"
#include "lexical/word_splitter_commands.h"

namespace lorvan {

void lexitem_init() {
  static bool done = false;
  if (done) return;
  done = true;
  lex_analyzer_commands_init();
  lex_analyzer_rules_init();
  word_splitter_commands_init();
}

}  // namespace lorvan
