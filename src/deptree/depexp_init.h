// Registration of the dependency expressions: the node accessors
// (dep_tree_component.h), navigation (node_navigation.h), edits
// (node_edits.h), get-chunk (chunk_printer.h), node-features
// (node_features.h), count-dep-pairs (count_dep_pairs.h), the property
// kinds (prop_exps.h), the kinds over dependency text (deps_text_exps.h)
// and the tree-match functions (match_functions.h); the value type
// "DepTreeValue" of the factory class "ValType"; and the commands
// print-governor, use-alias, print-deptree-weight (deps_commands.h),
// evaluate, ev and tree2deps (eval_commands.h).
// Process-wide and unguarded: the program is single-threaded.
#ifndef LORVAN_DEPTREE_DEPEXP_INIT_H_
#define LORVAN_DEPTREE_DEPEXP_INIT_H_

namespace lorvan {

// Runs once; later calls do nothing.  First runs what it builds on
// (depft_init, trel_init, treerule_init, charpred_init).  Registers the
// commands with CmdInterpreter::the_interpreter, creating the interpreter
// when there is none yet.
void depexp_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEPEXP_INIT_H_
