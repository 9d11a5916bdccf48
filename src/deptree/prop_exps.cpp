/*
 * Implements the property kinds and add-rel-to-deps and registers a prototype of each. Each kind
 * reads its arguments once in init, through take_property where a name is needed. On evaluation
 * each works on the DepTree input, or, for add-rel-to-deps, on a tree match's root.
 */
#include "deptree/prop_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "deptree/builtin_val_types.h"
#include "deptree/dep_exp_types.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "deptree/trel.h"
#include "deptree/trel_exps.h"
#include "deptree/val_type.h"
#include "expr/text_operand.h"

namespace lorvan {

namespace {

int str_list_type() {
  static const int id = arg_type_id("TSlist<const char*>*");
  return id;
}

// Takes a leading atom of `args` as a property name; its id, or 0 (with a
// message) when there is none.
int take_property(IRSlist* args, const char* kind) {
  const char* name =
      args->first() != nullptr && !args->first()->is_list() ? args->get_val() : nullptr;
  if (name == nullptr) std::cerr << "(" << kind << " ...): the attribute name is missing\n";
  return ValType::get_id(name);
}

}  // namespace

// ---- set-prop ----

SetProp::SetProp() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void SetProp::init(IRSlist* args) { FieldInstantiator::init_array(entries_, args); }

void* SetProp::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  // The entries read in init are added to the node's properties, with the input and its type
  // passed on to them.
  add_entries(*node->props(), entries_, input, type);
  return input;
}

// ---- del-prop ----

DelProp::DelProp() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void DelProp::init(IRSlist* args) { id_ = take_property(args, type_name()); }

void* DelProp::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  // The properties are only touched when prop_list shows the node already has some.
  if (id_ != 0 && node->prop_list() != nullptr) node->props()->del_prop(id_);
  return input;
}

// ---- get-prop ----

GetProp::GetProp() { set_input_type(rstree_type()); }

GetProp::GetProp(const GetProp& other)
    : LExp(other), id_(other.id_), by_value_(other.by_value_), inner_(other.inner_) {
  // The copy gets its own value made by the property's value type, so each copy's destructor frees
  // only its own.
  ValType* vt = ValType::val_type(id_);
  value_ = vt != nullptr && other.value_ != nullptr ? vt->copy_val(other.value_) : other.value_;
}

GetProp::~GetProp() {
  if (ValType* vt = ValType::val_type(id_); vt != nullptr && value_ != nullptr) vt->del(value_);
}

void GetProp::init(IRSlist* args) {
  IRSlist* first = args->first();
  if (first != nullptr && first->is_list()) {
    // (NAME VALUE): the value is read by the property's value type.
    std::unique_ptr<IRSlist> pair(args->remove_first());
    id_ = take_property(pair.get(), type_name());
    ValType* vt = ValType::val_type(id_);
    if (vt != nullptr) value_ = vt->make_val(pair.get());
    by_value_ = true;
  } else {
    id_ = take_property(args, type_name());
  }
  // The output type is E's when there is E, otherwise the property's value type id, or -1 when the
  // property has no value type.
  const int value_type = ValType::val_type(id_) != nullptr ? ValType::type_id(id_) : -1;
  if (args->first() != nullptr) inner_ = LExp::get_exp(args->first());
  set_output_type(inner_ ? inner_->output_type() : value_type);
}

void* GetProp::find(const PropList& props) const {
  if (!by_value_) return props.get_val(id_);
  int pos;
  // search sets pos to the matching entry when it finds one with this id and value.
  return props.search(PropVal(id_, value_, 0), pos) != 0 ? props[pos].value : nullptr;
}

void* GetProp::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  const DepTree* node = DepTree::cast(input);
  const PropList* props = node != nullptr ? node->prop_list() : nullptr;
  void* value = props != nullptr && id_ != 0 ? find(*props) : nullptr;
  if (!inner_) return value;
  const int value_type = ValType::val_type(id_) != nullptr ? ValType::type_id(id_) : -1;
  // E runs even when no value was found, so it then sees null typed as the property's values.
  return inner_.eval(value, value_type);
}

// ---- add-to-dep-prop-list ----

AddToDepPropList::AddToDepPropList() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void AddToDepPropList::init(IRSlist* args) {
  id_ = take_property(args, type_name());
  if (args->first() != nullptr) text_ = LExp::get_exp(args->first());
  // A text expression of another output type is reported by gives_type and dropped.
  if (!gives_type(text_, char_ptr_type(), type_name(), "the text")) text_ = SubExp();
}

void* AddToDepPropList::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  const auto* text = static_cast<const char*>(text_.eval(input, type));
  if (text == nullptr) return nullptr;
  // The property's type is checked on every evaluation, after the text, so a wrong property is
  // reported only when E gives a text.
  if (ValType::val_type(id_) == nullptr || ValType::type_id(id_) != str_list_type()) {
    std::cerr << "add-to-dep-prop-list: the attribute "
              << (ValType::name(id_) != nullptr ? ValType::name(id_) : "()")
              << " does not hold lists of strings\n";
    return nullptr;
  }
  PropList& props = *node->props();
  // A node without the list first gets an entry holding an empty list with weight 0; the list is
  // then read back from the properties and the copied text appended.
  if (props.get_val(id_) == nullptr) {
    StrListValue::List empty;
    props.add_propval(PropVal(id_, &empty, 0));
  }
  auto* list = static_cast<StrListValue::List*>(props.get_val(id_));
  list->append(node->deps()->dup_str(text));
  return input;
}

// ---- add-rel-to-deps ----

AddRelToDeps::AddRelToDeps() { set_input_type(tree_match_type()); }

void AddRelToDeps::init(IRSlist* args) {
  if (args->first() != nullptr) rel_ = LExp::get_exp(args->first());
  // Only a make-rel is accepted; anything else is reported and dropped, so eval then gives null.
  if (rel_ && dynamic_cast<const MakeRel*>(rel_.get()) == nullptr) {
    std::cerr << "In (add-rel-to-deps <lexp>) <lexp> must be a make-rel, not " << rel_->type_name()
              << "\n";
    rel_ = SubExp();
  }
  set_output_type(trel_type_id());
}

void* AddRelToDeps::eval(void* input, int type) {
  if (!valid_arg_type(type) || !rel_) return nullptr;
  DepTree* root = DepTree::cast(match_root_node(input));
  if (root == nullptr) return nullptr;
  // The address is kept before the record is moved into the Deps, which owns it from then on.
  std::unique_ptr<TRel> rel(static_cast<TRel*>(rel_.eval(input, type)));
  TRel* added = rel.get();
  root->deps()->add_rel(std::move(rel));
  return added;
}

void prop_exps_init() {
  LExp::exp_proto(std::make_unique<SetProp>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<DelProp>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<GetProp>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<AddToDepPropList>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<AddRelToDeps>(), nullptr, nullptr);
}

}  // namespace lorvan
