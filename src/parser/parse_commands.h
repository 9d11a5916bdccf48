// The commands that parse sentences with the current parser and print the
// result on the standard output:
//
//   (parse WORD...), (p WORD...)   parses the words: ";; length: " n,
//                                  ";; parse time: " seconds " sec. ", then
//                                  the dependency structure
//   (pos-tag "a sentence")         each word's root "/" category, each
//                                  followed by a tab, no line end
//   (reparse DEPTREE), (rp ...)    the words of a dependency structure
//                                  written as a list, each followed by a
//                                  blank, a line end, then as parse
//   (reparse-file FILE)            the same for every top-level list of a
//                                  file, without echoing the words
//   (reset-parser)                 resets the parser
//
// Without a current parser every command does nothing.  A dependency
// structure is read as its printed form: each entry's first element is its
// word (a list there is no word), ":nogap" keeps two words together, and
// other atoms (names, ":id" and its tag) are passed over.
#ifndef LORVAN_PARSER_PARSE_COMMANDS_H_
#define LORVAN_PARSER_PARSE_COMMANDS_H_

namespace lorvan {

// Enters the commands above with CmdInterpreter::the_interpreter.  Runs
// once.
void parse_commands_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_PARSE_COMMANDS_H_
