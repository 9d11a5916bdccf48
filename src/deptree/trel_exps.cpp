/*
 * Implements make-rel and add-propvals, which both pass their entries to add_entries. That
 * function makes each entry on the kind's input and checks its value against its property before
 * adding it. The id of the type "TRel*" is looked up on first use and kept in a function-local
 * static.
 */
#include "deptree/trel_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "deptree/trel.h"
#include "deptree/val_type.h"

namespace lorvan {

namespace {

int trel_type() {
  static const int id = arg_type_id("TRel*");
  return id;
}

}  // namespace

void add_entries(PropList& list, const std::vector<FieldInstantiator>& entries, void* input,
                 int type) {
  for (const FieldInstantiator& e : entries) {
    const PropVal entry = e.make(input, type);
    if (e.value_fits(entry.id)) {
      list.add_propval(entry);
    } else {
      std::cerr << "The value of the attribute " << ValType::name(entry.id) << " is of the type "
                << arg_type_label(e.value_type()) << ", not "
                << arg_type_label(ValType::type_id(entry.id)) << "; it is left out\n";
    }
  }
}

// ---- make-rel ----

MakeRel::MakeRel() { set_output_type(trel_type()); }

void MakeRel::init(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "make-rel: the relation has no name\n";
    return;
  }
  name_ = ValType::name(ValType::get_id(name));
  FieldInstantiator::init_array(entries_, args);
}

void* MakeRel::eval(void* input, int type) {
  if (name_ == nullptr) return nullptr;
  // Entries whose values do not fit are left out, so the record may end up with fewer entries than
  // entries_ holds.
  auto* rel = new TRel(name_, 0, static_cast<int>(entries_.size()));
  add_entries(*rel, entries_, input, type);
  return rel;
}

// ---- add-propvals ----

AddPropVals::AddPropVals() { set_output_type(trel_type()); }

void AddPropVals::init(IRSlist* args) {
  // The list expression is the first element; it is taken out and freed at the end of init once
  // compiled, so init_array reads only the entries.
  std::unique_ptr<IRSlist> list_arg(args->remove_first());
  list_exp_ = LExp::get_exp(list_arg.get());
  FieldInstantiator::init_array(entries_, args);
}

void* AddPropVals::eval(void* input, int type) {
  if (input == nullptr) return nullptr;
  void* result = list_exp_.eval(input, type);
  if (result == nullptr) return nullptr;
  // A record travels as a TRel*, other lists as themselves.
  PropList* list = list_exp_.output_type() == trel_type() ? static_cast<TRel*>(result)
                                                           : static_cast<PropList*>(result);
  add_entries(*list, entries_, input, type);
  // The same list that list_exp_ yielded is returned, now holding the added entries.
  return result;
}

}  // namespace lorvan
