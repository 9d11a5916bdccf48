/*
 * Registers the "set-deps-modifier" command, which finds a named VanticParser and a named
 * TreeModifier among its arguments and hands the modifier to the parser; the static flag lets
 * forest_commands_init() be called repeatedly while registering once.
 */
#include "parser/forest_commands.h"

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "deptree/tree_modifier.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

void* set_deps_modifier(IRSlist* args) {
  auto* parser = static_cast<VanticParser*>(get_named_obj(args->get_val(), "VanticParser", 1));
  auto* modifier =
      static_cast<TreeModifier*>(get_named_obj(args->get_val(), TreeModifier::kTypeName, 1));
  // Either lookup failing makes the command return null and leaves the parser unchanged.
  if (parser == nullptr || modifier == nullptr) return nullptr;
  parser->deps_modifier(modifier);
  // The modifier is the command's result.
  return modifier;
}

constexpr CommandDef kCommands[] = {
    {"set-deps-modifier", set_deps_modifier,
     "(set-deps-modifier PARSER MODIFIER) use MODIFIER to change the dependency trees returned "
     "by PARSER"},
};

}  // namespace

void forest_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
