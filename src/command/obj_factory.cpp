/*
 * Maps class names to ObjMakers, each holding a table of named prototypes of one class along with
 * the class's duplicate and delete functions. The factory's make finds the maker and asks it to
 * duplicate a prototype. ObjFactory::the_factory is the shared instance. Each prototype accepted
 * by ObjMaker::enter is recorded as removable, and removeNonConstEntries drops those from the
 * table and destroys them while other entries stay. Two commands list the classes and the objects
 * whose names match patterns.
 */
#include "command/obj_factory.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <unordered_set>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/symtab_filter.h"
#include "regexp.h"
#include "strfuncs.h"

namespace lorvan {

// Heap-allocated and never deleted, so the factory is not destroyed at exit; 1979 is its table
// size.
ObjFactory& ObjFactory::the_factory = *new ObjFactory(1979);

// ---- ObjMaker ----

ObjMaker::ObjMaker(Duplicate duplicate, Deleter deleter, unsigned size)
    : table_(std::make_unique<SymTab>(size)), duplicate_(duplicate), deleter_(deleter) {}

ObjMaker::~ObjMaker() {
  // Without a deleter the maker destroys nothing.
  if (deleter_ == nullptr) return;
  // A prototype entered under two names is destroyed once.
  std::unordered_set<void*> destroyed;
  for (const SymTab::Entry& e : *table_) {
    if (e.value != nullptr && destroyed.insert(e.value).second) deleter_(e.value);
  }
}

// The maker takes ownership of the prototype: if the table refuses the name, the prototype is
// destroyed at once when a deleter exists, and the earlier one stays.
void ObjMaker::enter(const char* name, void* prototype, const char* doc) {
  if (table_->enter(name, prototype, doc)) {
    removable_.push_back(prototype);
  } else if (deleter_ != nullptr && prototype != nullptr) {
    deleter_(prototype);
  }
}

void* ObjMaker::make(const char* name) const {
  void* proto = prototype(name);
  if (proto == nullptr) {
    std::cerr << "ObjMaker::make: the prototype for " << name << " is not found\n";
  }
  // Without a duplicate function no copy can be made, and null is returned.
  if (duplicate_ == nullptr) {
    std::cerr << "ObjMaker::make: don't how to duplicate " << name << "\n";
    return nullptr;
  }
  return duplicate_(proto);
}

// Linear search of the removable list.
bool ObjMaker::removable(const void* prototype) const {
  return std::find(removable_.begin(), removable_.end(), prototype) != removable_.end();
}

// Rebuilds the table keeping only entries whose prototype is not removable, then destroys the
// removable prototypes and empties the list. A maker without a deleter keeps everything.
void ObjMaker::removeNonConstEntries() {
  if (deleter_ == nullptr) return;
  table_ = copy_entries_if(*table_, [this](const SymTab::Entry& e) { return !removable(e.value); });
  for (void* prototype : removable_) deleter_(prototype);
  removable_.clear();
}

// ---- ObjFactory ----

namespace {

// Whether `pattern` (anchored at the start) matches a non-empty prefix of
// `name`; a null program matches everything.
bool matches_name(regexp* program, const char* name) {
  // startp[0] and endp[0] bound the whole match, so an empty match counts as none; for example,
  // "^x*" on "abc" fails.
  return program == nullptr ||
         (regexec(program, name) != 0 && program->endp[0] > program->startp[0]);
}

RegexpPtr compile_anchored(const char* pattern) {
  if (pattern == nullptr) return nullptr;
  // Prefixes "^" unless present, so "Dep" only matches names starting with Dep; a null pattern
  // gives a null program that matches every name.
  std::string anchored = pattern[0] == '^' ? pattern : std::string("^") + pattern;
  return RegexpPtr(regcomp(anchored.c_str()));
}

}  // namespace

ObjFactory::~ObjFactory() {
  // Each entry's value is a maker the factory owns.
  for (const Entry& e : *this) delete value_of(e);
}

void ObjFactory::proto(const char* class_name, const char* name, void* prototype,
                       const char* doc) {
  // A prototype for a class without a maker is reported and not stored.
  if (ObjMaker* maker = val(class_name)) {
    maker->enter(name, prototype, doc);
  } else {
    std::cerr << "ObjFactory::proto no maker for '" << class_name << "'\n";
  }
}

void* ObjFactory::get_proto(const char* class_name, const char* name) const {
  ObjMaker* maker = val(class_name);
  if (maker == nullptr) {
    std::cerr << "Object Factory does not have a maker for " << class_name << "\n";
    return nullptr;
  }
  void* prototype = maker->prototype(name);
  if (prototype == nullptr) {
    std::cerr << "No prototype for " << name << " exists in the Object Factory\n";
  }
  return prototype;
}

void* ObjFactory::make(const char* class_name, const char* name) const {
  ObjMaker* maker = val(class_name);
  if (maker == nullptr) {
    std::cerr << "ObjFactory::maker no maker for '" << class_name << "'\n";
    return nullptr;
  }
  return maker->make(name);
}

void ObjFactory::list_objects(std::ostream& out, const char* object_pattern,
                              const char* class_pattern) const {
  // A null class pattern selects every class.
  RegexpPtr classes = compile_anchored(class_pattern);
  std::vector<const Entry*> makers;
  for (const Entry& e : *this) {
    if (matches_name(classes.get(), e.name)) makers.push_back(&e);
  }
  // Makers are listed in case-insensitive order of class name, each showing its entries that match
  // object_pattern.
  std::sort(makers.begin(), makers.end(), [](const Entry* a, const Entry* b) {
    return strcasecmp(a->name, b->name) < 0;
  });
  for (const Entry* e : makers) value_of(*e)->table().list_entries(out, object_pattern);
}

void ObjFactory::removeNonConstEntries() {
  for (const Entry& e : *this) value_of(e)->removeNonConstEntries();
}

void ObjFactory::clearObjects() {
  for (const Entry& e : *this) value_of(e)->clearRemovable();
}

// ---- Commands ----

namespace {

void* classes_cmd(IRSlist* args) {
  ObjFactory::the_factory.list_entries(std::cout, args->get_val());
  return nullptr;
}

void* objects_cmd(IRSlist* args) {
  // The first argument is the object pattern and the second the class pattern.
  const char* object_pattern = args->get_val();
  const char* class_pattern = args->get_val();
  ObjFactory::the_factory.list_objects(std::cout, object_pattern, class_pattern);
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"classes", classes_cmd, "(classes cl) list the classes in the Object Factory"},
    {"objects", objects_cmd,
     "(objects obj cl) list the objects belonging to cl in the Object Factory"},
};

}  // namespace

void objfact_init() {
  // Runs once; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
