#include "deptree/depexp_init.h"

#include "command/cmd_interpreter.h"
#include "command/obj_factory.h"
#include "deptree/chunk_printer.h"
#include "deptree/count_dep_pairs.h"
#include "deptree/dep_tree_component.h"
#include "deptree/dep_tree_value.h"
#include "deptree/deps_commands.h"
#include "deptree/deps_text_exps.h"
#include "deptree/eval_commands.h"
#include "deptree/match_functions.h"
#include "deptree/node_edits.h"
#include "deptree/node_features.h"
#include "deptree/node_navigation.h"
#include "deptree/prop_exps.h"
#include "deptree/treerule_init.h"
#include "deptree/trel_init.h"
#include "expr/charpred_init.h"

namespace lorvan {

// Registers the dependency kinds, value type and commands once per process. The interpreter must
// exist before the commands are registered, so one is made with '(' and ')' as list delimiters
// when absent.
void depexp_init() {
  static bool done = false;
  if (done) return;
  // Set before any registration runs, so a call made during initialization returns at once instead
  // of registering twice.
  done = true;
  if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
  depft_init();
  trel_init();
  treerule_init();
  charpred_init();
  dep_tree_component_init();
  node_navigation_init();
  node_edits_init();
  LExp::exp_proto(std::make_unique<GetChunk>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CountDepPairs>(), nullptr, nullptr);
  prop_exps_init();
  deps_text_exps_init();
  match_functions_init();
  ObjFactory::the_factory.proto("ValType", "DepTreeValue", new DepTreeValue, nullptr);
  deps_init();
  eval_commands_init();
}

}  // namespace lorvan
