/*
 * Keeps named objects in name spaces and resolves "space::name" references to them. Each NameSpace
 * pairs a symbol table of NamedObjEntry records with an arena for copied strings, a list of
 * objects it must destroy, and a macro table, and every new space starts with three comparison
 * functions under fixed names. The static list NameSpaces holds the spaces, newest first, and
 * theCurrentNameSpace picks the one that unqualified names go to. Until namedobj_init or
 * set_current_name_space creates a space, registration finds no space and returns null. Free
 * functions register, look up and reverse-look-up objects and define and expand macros, and three
 * commands switch or delete spaces.
 */
#include "command/named_obj.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/obj_factory.h"
#include "strfuncs.h"

namespace lorvan {

// Nonzero, the default, makes destroying a name space keep its objects and macros alive instead of
// destroying them; the skip-deleting-name-space command sets it.
int SKIP_DELETING_NAME_SPACE = 1;

// Heap-allocated and never deleted, so the list is not destroyed at exit.
std::vector<NameSpace*>& NameSpace::NameSpaces = *new std::vector<NameSpace*>;
// Null until set_current_name_space runs; getNameSpace then falls back to the first listed space.
NameSpace* NameSpace::theCurrentNameSpace = nullptr;

namespace {

constexpr std::size_t kNameSpaceArenaBlock = 4096;
// Macro table size of every space; kNewNameSpaceSize is the object table size of spaces made by
// set_current_name_space.
constexpr unsigned kMacroTableSize = 1979;
constexpr unsigned kNewNameSpaceSize = 101;

// The comparison functions every name space offers by name, so that commands
// that sort can take one as an argument.
int strcmp_function(const char* a, const char* b) { return std::strcmp(a, b); }
int strcasecmp_function(const char* a, const char* b) { return strcasecmp(a, b); }
int str_to_upper_cmp_function(const char* a, const char* b) { return str_to_upper_cmp(a, b); }

// Function pointers are stored as untyped object pointers, like any other named object.
void* as_object(int (*function)(const char*, const char*)) {
  return reinterpret_cast<void*>(function);
}

// Keeps a null name printable in error messages.
const char* or_nil(const char* s) { return s != nullptr ? s : "nil"; }

// What deleting a name space does not destroy lives on until the process
// ends.  It is kept here, in a list that is never destroyed, so that it stays
// reachable (and leak checkers see it that way).
std::vector<const void*>& survivors() {
  static auto* kept = new std::vector<const void*>;
  return *kept;
}

}  // namespace

// ---- NameSpace ----

NameSpace::NameSpace(const char* name, unsigned size)
    : arena_(kNameSpaceArenaBlock), table_(size), name_(arena_.copy(name)),
      macros_(kMacroTableSize) {
  // Entered without a deleter, so destroying the space never frees these.
  enter("strcmp", as_object(strcmp_function), "function", nullptr);
  enter("strcasecmp", as_object(strcasecmp_function), "function", nullptr);
  enter("str_to_upper_cmp", as_object(str_to_upper_cmp_function), "function", nullptr);
}

// With SKIP_DELETING_NAME_SPACE set, every entry's object and every macro is parked in survivors()
// and nothing is destroyed, not even objects registered with a deleter; otherwise owned objects go
// first, then every macro.
NameSpace::~NameSpace() {
  if (SKIP_DELETING_NAME_SPACE != 0) {
    for (const NamedObjEntry& e : entries_) survivors().push_back(e.object);
    for (const SymTab::Entry& e : macros_) survivors().push_back(e.value);
    return;
  }
  destroy_owned();
  for (const SymTab::Entry& e : macros_) delete static_cast<Macro*>(e.value);
}

void NameSpace::destroy_owned() {
  // Destroys in reverse order of registration, last owned first; clearing the list makes a second
  // call do nothing.
  for (auto owned = deletion_list_.rbegin(); owned != deletion_list_.rend(); ++owned) {
    owned->deleter(owned->object);
  }
  deletion_list_.clear();
}

// Linear, case-insensitive search, so "std" finds "STD"; a null name gives null.
NameSpace* NameSpace::find(const char* name) {
  if (name == nullptr) return nullptr;
  for (NameSpace* ns : NameSpaces) {
    if (strcasecmp(ns->name(), name) == 0) return ns;
  }
  return nullptr;
}

// Splits at the first "::": local points into `name` just past it, with no copy, and the space is
// found by the text before it. For example, "STD::foo" gives the STD space and local "foo". A name
// without "::" goes to the current space, or else to the first listed one. A null name leaves
// local null.
NameSpace* NameSpace::getNameSpace(const char* name, const char*& local) {
  local = nullptr;
  if (name == nullptr) return nullptr;
  if (const char* colons = std::strstr(name, "::")) {
    local = colons + 2;
    NameSpace* ns = find(std::string(name, colons).c_str());
    if (ns == nullptr) std::cerr << "The NameSpace " << name << " is not defined.\n";
    return ns;
  }
  local = name;
  if (theCurrentNameSpace != nullptr) return theCurrentNameSpace;
  return NameSpaces.empty() ? nullptr : NameSpaces.front();
}

NamedObjEntry* NameSpace::lookup(const char* name) const {
  return name != nullptr ? static_cast<NamedObjEntry*>(table_.lookup(name)) : nullptr;
}

// Linear scan; for an object entered under several names, the first entry found wins.
const NamedObjEntry* NameSpace::entry_of(const void* object) const {
  for (const NamedObjEntry& e : entries_) {
    if (e.object == object) return &e;
  }
  return nullptr;
}

// Appends an entry, enters its address in the table, then takes the name as the table stores it so
// the entry's name lives as long as the table. The type is copied into the arena, and a deleter
// makes the space own the object.
NamedObjEntry* NameSpace::add(const char* name, void* object, const char* type,
                              ObjDeleter deleter) {
  NamedObjEntry& e = entries_.emplace_back();
  table_.enter(name, &e);
  e.name = table_.find(name)->name;
  e.object = object;
  e.type = type != nullptr ? arena_.copy(type) : nullptr;
  if (deleter != nullptr) deletion_list_.push_back({object, deleter});
  return &e;
}

// An existing name keeps its entry: the caller's object is neither stored nor taken over, and its
// deleter is not run.
NamedObjEntry* NameSpace::enter(const char* name, void* object, const char* type,
                                ObjDeleter deleter) {
  if (NamedObjEntry* old = lookup(name)) {
    std::cerr << "Duplicate definition of " << name << "\n";
    return old;
  }
  return add(name, object, type, deleter);
}

// Replaces the object of an existing name in place. If the space owned the old object, that object
// is destroyed unless it is the very object being entered again. Its ownership record is then
// taken over by the new object or dropped when no deleter is given. For example, entering X again
// with the same pointer and a deleter keeps one record. The type is replaced too, and null clears
// it.
NamedObjEntry* NameSpace::re_enter(const char* name, void* object, const char* type,
                                   ObjDeleter deleter) {
  NamedObjEntry* e = lookup(name);
  if (e == nullptr) return add(name, object, type, deleter);
  auto owned = std::find_if(deletion_list_.begin(), deletion_list_.end(),
                            [e](const Owned& o) { return o.object == e->object; });
  if (owned != deletion_list_.end()) {
    // Re-registering the very same object must not destroy it.
    if (owned->object != object) owned->deleter(owned->object);
    if (deleter != nullptr) {
      *owned = {object, deleter};
    } else {
      deletion_list_.erase(owned);
    }
  } else if (deleter != nullptr) {
    deletion_list_.push_back({object, deleter});
  }
  e->object = object;
  e->type = type != nullptr ? arena_.copy(type) : nullptr;
  return e;
}

// ---- Free functions ----

NamedObjEntry* register_named_obj(const char* name, void* object, const char* type,
                                  ObjDeleter deleter) {
  const char* local = nullptr;
  NameSpace* ns = NameSpace::getNameSpace(name, local);
  // An unknown space is reported by getNameSpace and nothing is registered.
  return ns != nullptr ? ns->enter(local, object, type, deleter) : nullptr;
}

// The stored type is checked by substring: the expected type need only occur within it, so
// "RSTree" is accepted for "RSTree*". A mismatch prints its own message and returns null without
// the not-found report.
void* get_named_obj(const char* name, const char* type, int report) {
  const char* local = nullptr;
  NameSpace* ns = NameSpace::getNameSpace(name, local);
  const NamedObjEntry* e = ns != nullptr ? ns->lookup(local) : nullptr;
  void* result = nullptr;
  if (e != nullptr && type != nullptr && e->type != nullptr) {
    if (std::strstr(e->type, type) == nullptr) {
      std::cerr << "The named object '" << name << "' is of the type '" << e->type
                << "', not the expected type '" << type << "'.\n";
      return nullptr;
    }
    result = e->object;
  }
  if (report != 0 && result == nullptr) {
    std::cerr << "The named object '" << or_nil(name) << "' (type=" << (type ? type : "")
              << ") is not found\n";
  }
  return result;
}

// Reads the value given for `key` as a name and resolves it, reporting a failed lookup.
void* get_object_by_name_func(IRSlist* args, const char* key, const char* type) {
  const char* text = nullptr;
  if (args == nullptr || !args->get_arg_val(key, text, true)) return nullptr;
  return get_named_obj(text, type, 1);
}

// Searches every space in list order, newest first, and gives the stored name of the first entry
// holding the object, or null.
const char* get_name(const void* object) {
  for (const NameSpace* ns : NameSpace::NameSpaces) {
    if (const NamedObjEntry* e = ns->entry_of(object)) return e->name;
  }
  return nullptr;
}

// Takes ownership of macro: it is deleted when there is no current space, no name, or the macro
// table refuses the name, so an earlier definition wins.
void defmacro(const char* name, Macro* macro) {
  NameSpace* ns = NameSpace::theCurrentNameSpace;
  if (ns == nullptr || name == nullptr) {
    delete macro;
    return;
  }
  macro->name(name);
  if (!ns->macros().enter(name, macro)) delete macro;
}

// Only the current space's macros are searched.
const char* getmacro(const char* name, IRSlist* args) {
  NameSpace* ns = NameSpace::theCurrentNameSpace;
  if (ns == nullptr || name == nullptr) return nullptr;
  auto* macro = static_cast<Macro*>(ns->macros().lookup(name));
  return macro != nullptr ? macro->instantiate(name, args) : nullptr;
}

// Finds the space case-insensitively or creates it at the front of the list, then makes it
// current.
NameSpace* set_current_name_space(const char* name) {
  NameSpace* ns = NameSpace::find(name);
  if (ns == nullptr) {
    ns = new NameSpace(name, kNewNameSpaceSize);
    NameSpace::NameSpaces.insert(NameSpace::NameSpaces.begin(), ns);
  }
  NameSpace::theCurrentNameSpace = ns;
  return ns;
}

// Clears the factory's removable prototypes first, then destroys every space (which, with
// SKIP_DELETING_NAME_SPACE set, parks their contents instead) and leaves no current space; a later
// set_current_name_space creates spaces anew.
void delete_all_name_spaces() {
  ObjFactory::the_factory.removeNonConstEntries();
  for (NameSpace* ns : NameSpace::NameSpaces) delete ns;
  NameSpace::NameSpaces.clear();
  NameSpace::theCurrentNameSpace = nullptr;
}

// ---- Commands ----

namespace {

// Deletes every space and the factory's removable prototypes, whatever the arguments.
void* delete_name_space_cmd(IRSlist* /*args*/) {
  delete_all_name_spaces();
  return nullptr;
}

void* set_current_name_space_cmd(IRSlist* args) {
  const char* name = args->get_val();
  // Without a name, STD is made current, created again if it was deleted.
  set_current_name_space(name != nullptr ? name : "STD");
  return nullptr;
}

void* skip_deleting_name_space_cmd(IRSlist* args) {
  // Any nonzero value keeps contents alive on deletion; 0 makes deletion destroy them.
  SKIP_DELETING_NAME_SPACE = static_cast<int>(args->get_long_val());
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"delete-name-space", delete_name_space_cmd, "(delete-name-space <NAME>)"},
    {"set-current-name-space", set_current_name_space_cmd, "(set-current-name-space <NAME>)"},
    {"skip-deleting-name-space", skip_deleting_name_space_cmd, "(skip-deleting-name-space [0|1])"},
};

}  // namespace

void namedobj_init() {
  // Runs once; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  set_current_name_space("STD");
  enter_commands(kCommands);
}

}  // namespace lorvan
