// Functions for the actions of tree rules (tree_rule.h) over dependency
// trees: function-backed kinds (expr/marg_exp.h) whose input is the tree
// match handed to the action ("TreeMatch*") unless stated.  Arguments are
// expressions evaluated on the input: NODE gives a node of the match
// ("RSTree*"), STREAM an output stream ("stream*"; null: standard
// output), SET an attribute set ("LBitSet*"; null: no attribute vectors),
// and a CONDITION an expression passed as a value ("LExp*", written with
// the constant kind pred), which the function evaluates itself.
//
//   (invert-dep NODE)             NODE and its governor swap roles: NODE
//                                 takes the governor's relation and place,
//                                 the governor becomes its dependent.  Gives
//                                 the former governor.  Refused for the node
//                                 of the match's root record ("The dependency
//                                 relationship between the root node of a
//                                 tree match and its parent cannot be
//                                 inverted") and for a governor that is the
//                                 top of its tree
//   (print-dep-tree NODE STREAM)  DepTree::print of NODE's subtree and a line
//                                 end; gives NODE
//   (print-deps SET STREAM)       the text form of the match root's Deps
//   (save-deps STREAM)            the binary form of the match root's Deps,
//                                 after its length (4 bytes, big-endian)
//   (print-sub-deps NODE SET STREAM)
//                                 "(", then one Deps::print_word line per
//                                 word of NODE's subtree, then ")"
//   (print-context NODE STREAM)   "-----REL(GOVERNOR, NODE)" and one line
//                                 "REL(NODE, DEPENDENT)" per dependent
//   (print-words FIRST LAST STREAM), (get-words FIRST LAST)
//                                 the words from FIRST's low to LAST's high
//   (print-rel NODE SET STREAM)   relation, governor's root and NODE's root
//                                 (and with SET their attribute vectors),
//                                 tab-separated; nothing without governor
//   (print-leaf NODE PRINT STOP)  PRINT on every node of NODE's subtree that
//                                 has a word, in word order, not going below
//                                 a dependent on which STOP holds; words a
//                                 node has absorbed are passed over
//   (set-rel NODE TEXT), (set-root NODE TEXT), (set-cat NODE TEXT)
//   (set-depnode-low NODE N), (set-depnode-high NODE N)
//                                 any input; set that field, give NODE
//   (pre-head NODE)               the words from the start of NODE's subtree
//                                 to NODE's own word
//   (leaf-str FIRST LAST)         the words from the start of FIRST's subtree
//                                 to LAST's high (or the end of its subtree,
//                                 or its pos)
//   (minimal-across CONDITION)    input a node: 1 when a word between the
//                                 node's subtree and the next attached word
//                                 towards its governor satisfies CONDITION
//                                 (type "char*"), else 0
//   (print-attachment-points)     on the error stream: "Attachment points
//                                 for " the match root's words, then a line
//                                 per sub-record holding a node
//
// Texts given live in the node's Deps.  Printing functions give the node
// they print, or the match.  Arguments of another declared type are
// reported when compiled and give null; a null node makes a function do
// nothing and give null.  Nodes of two different structures are never
// joined.  Walks are iterative.
// Not thread-safe: invert-dep goes through the process-wide rule walk
// (TreeRule::the_iterator); the program is single-threaded.
#ifndef LORVAN_DEPTREE_MATCH_FUNCTIONS_H_
#define LORVAN_DEPTREE_MATCH_FUNCTIONS_H_

namespace lorvan {

void* invert_dep(void* match, void* node);
void* print_dep_tree(void* match, void* node, void* stream);
void* print_deps(void* match, void* atts, void* stream);
void* save_deps(void* match, void* stream);
void* print_sub_deps(void* match, void* node, void* atts, void* stream);
void* print_context(void* match, void* node, void* stream);
void* print_words(void* match, void* first, void* last, void* stream);
void* get_words(void* match, void* first, void* last);
void* print_rel(void* match, void* node, void* atts, void* stream);
void* print_leaf(void* match, void* node, void* print_cond, void* stop_cond);
void* set_rel(void* input, void* node, void* text);
void* set_root(void* input, void* node, void* text);
void* set_cat(void* input, void* node, void* text);
void* set_depnode_low(void* input, void* node, void* n);
void* set_depnode_high(void* input, void* node, void* n);
void* pre_head(void* match, void* node);
void* leaf_str(void* match, void* first, void* last);
void* minimal_across(void* node, void* cond);
void* print_attachment_points(void* match);

// Registers the functions above as expression kinds.
void match_functions_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_MATCH_FUNCTIONS_H_
