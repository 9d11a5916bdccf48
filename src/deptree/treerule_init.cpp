/*
 * Registers, once per process, everything tree rules need: the two node types, the pattern and
 * tree-function kinds, the editing functions, and the def-tree-rules and clear-tree-rules
 * commands.
 */
#include "deptree/treerule_init.h"

#include <memory>

#include "command/cmd_interpreter.h"
#include "deptree/tree_edit.h"
#include "deptree/tree_functions.h"
#include "deptree/tree_modifier.h"
#include "deptree/tree_patterns.h"

namespace lorvan {

namespace {

// Registers a kind under its own name with the default help text.
template <class Kind>
void kind() {
  LExp::exp_proto(std::make_unique<Kind>(), nullptr, nullptr);
}

void register_patterns() {
  kind<NodeCond>();
  kind<LeafCond>();
  kind<OptRTPat>();
  kind<PlusRTPat>();
  kind<StarRTPat>();
  kind<BranchCond>();
  kind<BranchUCond>();
  kind<BranchQCond>();
  kind<PathCond>();
  kind<AttachmentPoints>();
}

void register_tree_functions() {
  kind<ExistChild>();
  kind<ExistMatch>();
  kind<ExistDecendent>();
  kind<ExistCCmd>();
  kind<ExistCCmdOrAncestor>();
  kind<AllChildren>();
  kind<SelfOrExistAncestor>();
  kind<NumChildren>();
  kind<FirstChild>();
  kind<LastChild>();
  kind<RSTreeGetNode>();
  kind<RSTreeParent>();
  kind<TreeRoot>();
  kind<MatchNode>();
  kind<ForAllMatches>();
  kind<AncestorOf>();
}

constexpr CommandDef kCommands[] = {
    {"def-tree-rules", def_tree_rules, "(def-tree-rules <name> <rule> ... <rule>)"},
    {"clear-tree-rules", clear_tree_rules, "(clear-tree-rules <name>)"},
};

}  // namespace

void treerule_init() {
  static bool done = false;
  if (done) return;
  // The flag is set before any registration, so a repeated call, even one made during
  // registration, returns at once.
  done = true;
  rstree_type();
  tree_match_type();
  register_patterns();
  register_tree_functions();
  tree_edit_init();
  // An interpreter with '(' and ')' is made only when none exists; the commands are entered after
  // that check.
  if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
  enter_commands(kCommands);
}

}  // namespace lorvan
