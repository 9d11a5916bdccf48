// The commands that show what the current parser built and what it
// prints, and that switch its traces:
//
//   (pn [CATEGORY-PATTERN [TYPE-PATTERN]])
//       for every category whose name the first pattern matches (all
//       without one), in table order: "Node: " name; then, with a second
//       pattern, "Link: " type and the waiting pre-modifiers of every
//       relation at its positions whose type matches; without one, the
//       category's chart (chart_printer.h)
//   (prlexitems), (li)       the lexical analyzer's items
//   (show-attributes [(ATTRIBUTE...)])
//       the attributes shown when items, dependency structures and parse
//       trees are printed; an empty or missing list shows all of them
//   (output-tree 0|1)        1: parsing builds no dependency structure
//   (toggle-monitor [CATEGORY-PATTERN [TYPE-PATTERN]]), (tm ...)
//       switches the monitor trace of every matching category, or with a
//       second pattern of their matching relations
//
// Patterns are regular expressions that match anywhere in the name (write
// ^NAME$ for one name).  Output goes to the standard output; the traces
// switched on by toggle-monitor go to the standard error stream.  Without
// a current parser every command does nothing.
#ifndef LORVAN_PARSER_INSPECT_COMMANDS_H_
#define LORVAN_PARSER_INSPECT_COMMANDS_H_

namespace lorvan {

// Enters the commands above with CmdInterpreter::the_interpreter.  Runs
// once.
void inspect_commands_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_INSPECT_COMMANDS_H_
