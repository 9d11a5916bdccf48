// Where the lexical analyzer meets lexical rule lists (lex_rule.h):
// LexAnalyzer::apply_rules() and the rule-list commands that lexitem_init
// registers beside the analyzer's own.  Each handler takes its argument
// list (the command name removed) and returns the rule list it changed, or
// null.  Failures are messages on std::cerr; nothing else changes.
#ifndef LORVAN_LEXICAL_LEX_ANALYZER_RULES_H_
#define LORVAN_LEXICAL_LEX_ANALYZER_RULES_H_

namespace lorvan {

class IRSlist;

// (def-rules NAME RULE ...): appends the rules to the rule list NAME, made
// and registered (type "LexRuleList") when there is none.
void* def_rules(IRSlist* args);
// (insert-lex-rules NAME ANCHOR RULE ...): puts the rules before the rule
// named exactly ANCHOR, or at the end when there is none.  The list must
// exist.
void* insert_lex_rules(IRSlist* args);
// (debug-rules NAME [REGEX]): flips the debug flag of every rule, or of
// those whose names REGEX matches at their start.
void* debug_rules(IRSlist* args);
// (disable-rules NAME REGEX ...): disables, for good, the rules whose
// names one of the REGEXes matches at their start.
void* disable_rules(IRSlist* args);

// Enters the four commands above, with their help texts, into
// CmdInterpreter::the_interpreter.
void lex_analyzer_rules_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_LEX_ANALYZER_RULES_H_
