/*
 * Sets up relation records once. It registers the make-rel and add-propvals kinds and the
 * define-attribute command, makes an object maker for "ValType" with three value-type prototypes,
 * and then sets up the printing switches through deps_init.
 */
#include "deptree/trel_init.h"

#include <memory>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/obj_factory.h"
#include "deptree/builtin_val_types.h"
#include "deptree/deps_commands.h"
#include "deptree/trel_exps.h"
#include "deptree/val_type.h"

namespace lorvan {

namespace {

constexpr unsigned kValTypeMakerSize = 23;

}  // namespace

void* define_attribute(IRSlist* args) {
  const char* name = args->get_val();
  // The attribute name is read first, then the type name. A missing type name is looked up as an
  // empty name, and nothing is defined unless both the name and a prototype are found.
  const char* type_name = args->get_val();
  auto* type = static_cast<ValType*>(
      ObjFactory::the_factory.get_proto("ValType", type_name != nullptr ? type_name : ""));
  if (name != nullptr && type != nullptr) ValType::add_val_type(name, type, type->pointer_type());
  return nullptr;
}

void delValType(void* type) { delete static_cast<ValType*>(type); }

constexpr CommandDef kCommands[] = {
    {"define-attribute", define_attribute, "(define-attribute name-of-attribute type-of-val)"},
};

void trel_init() {
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<MakeRel>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<AddPropVals>(), nullptr, nullptr);
  if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
  enter_commands(kCommands);
  auto* maker = new ObjMaker(nullptr, delValType, kValTypeMakerSize);
  // When the factory does not accept the maker, it is deleted here.
  if (!ObjFactory::the_factory.enter("ValType", maker)) delete maker;
  // These prototype names are the ones define-attribute looks up, as in (define-attribute count
  // IntValue).
  ObjFactory::the_factory.proto("ValType", "IntValue", new IntValue, nullptr);
  ObjFactory::the_factory.proto("ValType", "StrValue", new StrValue, nullptr);
  ObjFactory::the_factory.proto("ValType", "StrListValue", new StrListValue, nullptr);
  // The printing switches of dependency structures belong to this module.
  deps_init();
}

}  // namespace lorvan
