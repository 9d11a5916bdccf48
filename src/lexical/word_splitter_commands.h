// The commands of word splitters: def-word-splitter makes a WordSplitter
// from word lists and registers it as a named object of type
// "WordSplitter"; set-lex-analyzer-word-splitter gives a lexical analyzer
// its splitter.  Each handler takes its argument list (the command name
// removed) and returns the object it made or changed, or null.  Failures
// are messages on std::cerr (unknown names are reported by the named-object
// look-up); the command then does nothing, or leaves the bad entry out.
#ifndef LORVAN_LEXICAL_WORD_SPLITTER_COMMANDS_H_
#define LORVAN_LEXICAL_WORD_SPLITTER_COMMANDS_H_

namespace lorvan {

class IRSlist;

// (def-word-splitter NAME [:clitics (TEXT...)] [:splits ((WORD PART...)...)]
//  [:whole (TEXT...)] [:prefixes (TEXT...)] [:abbreviations (TEXT...)]
//  [:number-suffixes (TEXT...)] [:url-starts (TEXT...)]): see
// word_splitter.h for what each list does.  A split whose parts do not
// spell its word prints "def-word-splitter: the parts of '<word>' do not
// spell it" and is left out.  Nothing without a name or when the name is
// taken.
void* def_word_splitter(IRSlist* args);
// (set-lex-analyzer-word-splitter ANALYZER SPLITTER): the analyzer takes
// its words from the splitter from now on; without SPLITTER (or "nil") it
// goes back to the tokens of its tokenizer.
void* set_lex_analyzer_word_splitter(IRSlist* args);

// Enters the commands above, with their help texts, into
// CmdInterpreter::the_interpreter.
void word_splitter_commands_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_WORD_SPLITTER_COMMANDS_H_
