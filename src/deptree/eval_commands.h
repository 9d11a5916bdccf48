// The commands that evaluate parser output against reference analyses
// and convert phrase-structure trees into such references:
//
//   (evaluate KEY-FILE ANSWER-FILE [REVERSIBLE-COND [KEY-COND ANSWER-COND]])
//   (ev ...)                    the same
//       compares the dependency structures of the two files (text form,
//       deps.h) sentence by sentence with a DepCmp run and prints each
//       comparison and the run's totals on the standard output.  Files are
//       opened with make_istream ("-": standard input).  The conditions
//       are expressions on nodes; the key and answer conditions count only
//       when exactly three conditions are given; an atom in a condition's
//       place means none.  Reading stops at the end of the shorter file.
//   (tree2deps :file FILE [:rules MODIFIER] [:tokenizer TOKENIZER]
//              (HEAD-RULE ...) (RELATION ...))
//       converts every tree of FILE with a PS2Dep made of the two lists
//       (ps2dep.h), applies the named TreeModifier when given, and prints
//       ";;N" (N counting from 1) and the structure's text form for each.
//       The file is read with the named Tokenizer, or with the command
//       tokenizer without comments and without ',' as a middle byte.
//
// Both return null.  Missing files and objects are reported (by
// make_istream and get_named_obj) and the command does nothing more; bad
// sentences and trees are reported and the others still evaluated or
// converted.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_EVAL_COMMANDS_H_
#define LORVAN_DEPTREE_EVAL_COMMANDS_H_

namespace lorvan {

class IRSlist;

void* evaluate(IRSlist* args);
void* tree2deps(IRSlist* args);

// Enters evaluate, ev and tree2deps into CmdInterpreter::the_interpreter
// (which must exist) with their help texts.
void eval_commands_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_EVAL_COMMANDS_H_
