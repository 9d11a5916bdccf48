/*
 * Implements AVMeaning, a Meaning whose content is the attribute-value vector vec_, and the
 * make-avmeaning-proto command that gives Meaning's maker a prototype of it. Comparison and
 * consistency pass to the vector once castToAVMeaning has confirmed the other meaning is also an
 * AVMeaning.
 */
#include "lexicon/avmeaning.h"

#include <cstring>
#include <iostream>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "lexicon/lexicon_exps.h"

namespace lorvan {

void AVMeaning::print_contents(std::ostream& out) const { vec_.print(out); }

int AVMeaning::cmp(const Meaning& other) const {
  const AVMeaning* o = castToAVMeaning(&other);
  // A meaning of another kind compares as -2 and is never consistent (0).
  return o != nullptr ? vec_.cmp(o->vec_) : -2;
}

int AVMeaning::consistent(const Meaning& other) const {
  const AVMeaning* o = castToAVMeaning(&other);
  return o != nullptr ? vec_.unifiable(o->vec_) : 0;
}

void AVMeaning::initialize(IRSlist* s) {
  if (s == nullptr) return;
  IRSlist* entries = s->first();
  // Only a list in the first position is read as the entries; an atom there, or no first element,
  // leaves vec_ as it was.
  if (entries != nullptr && entries->is_list()) vec_.initialize(entries);
}

AVMeaning* AVMeaning::castToAVMeaning(Meaning* m) {
  // The type name decides; the dynamic check keeps a text meaning that a
  // command file happened to call "avm" from being taken for a vector.
  if (m == nullptr || std::strcmp(m->type_name(), kTypeName) != 0) return nullptr;
  return dynamic_cast<AVMeaning*>(m);
}

const AVMeaning* AVMeaning::castToAVMeaning(const Meaning* m) {
  // The const overload casts const away only to share the check, and returns the result as const.
  return castToAVMeaning(const_cast<Meaning*>(m));
}

namespace {

// (make-avmeaning-proto <att-type> <name>)
void* make_avmeaning_proto(IRSlist* args) {
  // Any argument count other than two gets the usage message.
  const bool two = args != nullptr && args->length() == 2;
  const char* type_name = two ? args->get_val(0) : nullptr;
  const char* name = two ? args->get_val(1) : nullptr;
  if (type_name == nullptr || name == nullptr) {
    std::cerr << "make-avmeaning-proto: expecting (make-avmeaning-proto att-type name)\n";
    return nullptr;
  }
  auto* type = static_cast<AttInterpreterList*>(get_named_obj(type_name, "AttInterpreterList", 1));
  if (type == nullptr) return nullptr;
  if (Meaning::maker() == nullptr) {
    std::cerr << "lexicon: needs maker for Meaning\n";
    return nullptr;
  }
  auto* prototype = new AVMeaning(type);
  // The maker keeps the prototype under name; the value returned is what the maker holds for that
  // name, looked up again.
  Meaning::maker()->enter(name, prototype, nullptr);
  return Meaning::maker()->prototype(name);
}

constexpr CommandDef kCommands[] = {
    {"make-avmeaning-proto", make_avmeaning_proto, nullptr},
};

}  // namespace

void avmeaning_init() {
  // The flag makes later calls do nothing, so the commands and avmconst_init are entered only
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
  avmconst_init();
}

}  // namespace lorvan
