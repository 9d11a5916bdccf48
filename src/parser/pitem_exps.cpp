/*
 * Registers expression kinds that read or change parse items, for use inside grammar conditions.
 * Plain converting functions are listed in a table, and pitem_exps_init wraps each one in an
 * ItemConversion. The checks that take no argument go in a second table and are wrapped as
 * ZeroArgExp. Kinds that need arguments or state (get-modifier-by-type, get-modifier,
 * pitem-add-weight, node-name) are separate classes. Items form chains through head(): an item
 * with a modifier was built from a head part plus that modifier, so the helpers walk head() links
 * from the outermost item down. NullSafeAdaptor filters out null inputs before any conversion
 * runs.
 */
#include "parser/pitem_exps.h"

#include <cstring>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/marg_exp.h"
#include "features/avlist.h"
#include "features/traceatt.h"
#include "parser/builtin_atts.h"
#include "parser/dep_rel.h"
#include "parser/parser_weights.h"
#include "parser/pitem.h"

namespace lorvan {

namespace {

// Capacity reserved for each NodeName's result string, in both the constructor and the copy
// constructor, so typical names fit without the string growing.
constexpr std::size_t kNodeNameBuffer = 128;

// Expression values travel as void*, so these two helpers convert between that opaque value and
// PItem*; item_value hands a modifier to a sub-condition.
PItem* as_item(void* v) { return static_cast<PItem*>(v); }
void* item_value(PItem* item) { return item; }

void* pitem_low(void* v) { return int_to_value(as_item(v)->low()); }
void* pitem_high(void* v) { return int_to_value(as_item(v)->high()); }
// Yields 0 for a one-word item; for an item spanning words 3 to 5 it yields 2.
void* pitem_length(void* v) { return int_to_value(as_item(v)->high() - as_item(v)->low()); }
// Returns the address of the vector held inside the item, so the result lives only as long as the
// item does.
void* pitem_attvec(void* v) { return &as_item(v)->attvec(); }
void* pitem_modifier(void* v) { return as_item(v)->modifier(); }
void* pitem_deprel(void* v) { return as_item(v)->deprel(); }

// The const_cast only fits the void* value type; the type string still belongs to the relation.
void* deprel_type(void* v) { return const_cast<char*>(static_cast<DepRel*>(v)->type()); }

void* pitem_head_child(void* v) {
  // Follows head() only while the current item has a modifier, so it stops at the first item built
  // without one. Every item with a modifier must have a non-null head, because head() is followed
  // without a check.
  PItem* item = as_item(v);
  while (item->modifier() != nullptr) item = item->head();
  return item;
}

void* pitem_modifiee(void* v) {
  PItem* item = as_item(v);
  // Goes up a single head link, unlike pitem_head_child, which goes all the way down.
  return item->modifier() != nullptr ? item->head() : item;
}

// 1 when no item on the chain of heads starts before its head part.
void* head_first(void* v) {
  // A null input gives null, not 0, so the condition fails rather than reporting a position.
  if (v == nullptr) return nullptr;
  for (const PItem* x = as_item(v); x->head() != nullptr; x = x->head()) {
    // Example: a head part spanning words 4 to 6 inside an item spanning 2 to 6 gives 2 < 4, so
    // something was attached in front and the result is 0.
    if (x->low() < x->head()->low()) return int_to_value(0);
  }
  return int_to_value(1);
}

// 1 when no head on the chain ends before the item it belongs to.
void* head_last(void* v) {
  if (v == nullptr) return nullptr;
  for (const PItem* x = as_item(v); x->head() != nullptr; x = x->head()) {
    // Example: a head part ending at word 6 inside an item ending at word 8 gives 6 < 8, so a
    // post-modifier exists and the result is 0.
    if (x->head()->high() < x->high()) return int_to_value(0);
  }
  return int_to_value(1);
}

// The item's modifier joins the trace of its first pending movement, under
// the role of that trace's first entry.  The trace value is shared by every
// item that holds the movement, and all of them are meant to see the entry.
void* set_trace_att_of_pred(void* v) {
  PItem* item = as_item(v);
  if (item == nullptr) return nullptr;
  const AVList* moves = item->move_list();
  // With no pending movement the item is returned unchanged, which counts as success.
  if (moves == nullptr || moves->empty()) return item;
  // Only the first movement is used. The const is cast away because the entry is pushed into the
  // trace that all holders share.
  auto* trace = const_cast<TraceVal*>(trace_val(*(*moves)[0]));
  if (trace == nullptr) {
    // When there is no trace, the item's span and attribute vector are printed to stderr as a
    // diagnostic, and the item is still returned.
    std::cerr << item->low() << " " << item->high() << " ";
    item->attvec().print(std::cerr);
    std::cerr << "\n";
    return item;
  }
  // An empty trace gives a null role, so the first entry pushed into a trace carries no role name.
  const char* role = trace->empty() ? nullptr : trace->list().front().name;
  trace->push({role, item->modifier()});
  return item;
}

// One row per conversion: the name it is registered under, the function, the names of the input
// and output arg types, and the help text.
struct Conversion {
  const char* name;
  ItemConversion::Func func;
  const char* input_type;
  const char* output_type;
  const char* help;
};

// Every name in this table is a string literal, which meets ItemConversion's rule that the name
// must outlive the expression. All nine names also appear in the side-effect-free list at the end
// of pitem_exps_init.
const Conversion kConversions[] = {
    {"pitem-low", pitem_low, "PItem*", "int",
     "(pitem-low [<lexp>])\n    the first word position of the input item"},
    {"pitem-high", pitem_high, "PItem*", "int",
     "(pitem-high [<lexp>])\n    the last word position of the input item"},
    {"pitem-length", pitem_length, "PItem*", "int",
     "(pitem-length [<lexp>])\n    the last minus the first word position of the input item "
     "(0 for one word)"},
    {"pitem-attvec", pitem_attvec, "PItem*", "AttVec*",
     "(pitem-attvec) converts a PItem to its attribute value vector"},
    {"pitem-modifier", pitem_modifier, "PItem*", "PItem*",
     "(pitem-modifier) converts a PItem to its modifier"},
    {"pitem-deprel", pitem_deprel, "PItem*", "DepRel*",
     "(pitem-deprel) converts a PItem to its deprel"},
    {"deprel-type", deprel_type, "DepRel*", "char*",
     "(deprel-type [<lexp>])\n    the type name of the input relation"},
    {"pitem-head-child", pitem_head_child, "PItem*", "PItem*",
     "(pitem-head-child [<lexp>])\n    the item at the bottom of the input item's heads: its "
     "head part before any modifier was attached"},
    {"pitem-modifiee", pitem_modifiee, "PItem*", "PItem*",
     "(pitem-modifiee [<lexp>])\n    the head the input item's modifier was attached to; the "
     "item itself when it has no modifier"},
};

// One row per argument-less kind. Each row is wrapped as a ZeroArgExp with input "PItem*"; these
// functions check for null themselves.
struct PlainKind {
  const char* name;
  void* (*func)(void*);
  const char* help;
};

// Only head-first and head-last are declared side-effect free, because set-trace-att-of-pred
// writes into a shared trace.
const PlainKind kPlainKinds[] = {
    {"head-first", head_first,
     "(head-first)\n    1 when no pre-modifier is attached to the input item, else 0"},
    {"head-last", head_last,
     "(head-last)\n    1 when no post-modifier is attached to the input item, else 0"},
    {"set-trace-att-of-pred", set_trace_att_of_pred,
     "(set-trace-att-of-pred)\n    adds the input item's modifier to the trace of its first "
     "pending movement (printing the item when that movement has no trace); returns the item"},
};

}  // namespace

// ---- Conversions ----

NullSafeAdaptor::NullSafeAdaptor(const char* input_type, const char* conversion_type)
    : LAdaptor(arg_type_id(conversion_type)) {
  // The input type is set apart from the conversion type given to LAdaptor, so the value to
  // convert and the converted value can be of different types.
  set_input_type(arg_type_id(input_type));
}

void* NullSafeAdaptor::eval(void* input, int type) {
  // A null input never reaches LAdaptor::eval, so the convert functions and any inner expression
  // never see null; this is why pitem_low and the functions like it do no null checks.
  return input != nullptr ? LAdaptor::eval(input, type) : nullptr;
}

// Only the name pointer is stored; the string is not copied.
ItemConversion::ItemConversion(const char* name, Func func, const char* input_type,
                               const char* conversion_type)
    : NullSafeAdaptor(input_type, conversion_type), name_(name), func_(func) {}

GetModifierByType::GetModifierByType() : NullSafeAdaptor("PItem*", "PItem*") {}

void GetModifierByType::init(IRSlist* args) {
  // TYPE is taken only from an atom in first position. The type name is turned into an id once
  // here, so convert compares integers.
  if (args->first() != nullptr && !args->first()->is_list()) {
    const char* type = args->get_val();
    has_type_ = type != nullptr;
    if (has_type_) type_id_ = DepRel::type_id_of(type);
  }
  // A missing TYPE is reported, but LAdaptor::init still runs, so an inner expression is still
  // read; convert then always returns null.
  if (!has_type_) std::cerr << "(get-modifier-by-type TYPE [<lexp>]) needs a TYPE\n";
  LAdaptor::init(args);
}

void* GetModifierByType::convert(void* input) {
  if (!has_type_) return nullptr;
  // The walk stops at the first item with no relation, even if heads further up have relations.
  // Example: when the item's own relation differs from TYPE and its head's relation matches, the
  // head's modifier is returned.
  for (PItem* x = as_item(input); x != nullptr && x->deprel() != nullptr; x = x->head()) {
    if (x->deprel()->type_id() == type_id_) return x->modifier();
  }
  return nullptr;
}

GetModifier::GetModifier() : NullSafeAdaptor("PItem*", "PItem*") {}

void GetModifier::init(IRSlist* args) {
  // :cond is taken out of args before LAdaptor::init runs, so the argument that remains first is
  // read as the inner expression.
  if (std::unique_ptr<IRSlist> cond = args->remove_arg(":cond", true)) {
    cond_ = LExp::get_exp(cond.get());
  }
  LAdaptor::init(args);
}

void* GetModifier::convert(void* input) {
  PItem* item = as_item(input);
  // An item with no modifier of its own gives null at once, even when its heads have modifiers; a
  // missing condition also gives null.
  if (item->modifier() == nullptr || !cond_) return nullptr;
  const int type = input_type();
  // The walk starts at the item itself, so its own modifier is tested before those of its heads.
  // The condition is evaluated with the adaptor's input type "PItem*".
  for (PItem* x = item; x != nullptr; x = x->head()) {
    PItem* m = x->modifier();
    if (m != nullptr && cond_->eval(item_value(m), type) != nullptr) return m;
  }
  return nullptr;
}

// ---- Weight and node name ----

PItemAddWeight::PItemAddWeight() { set_input_type(arg_type_id("PItem*")); }

void PItemAddWeight::init(IRSlist* args) {
  // With no number given, weight_ stays 0, so eval adds nothing but still returns the item.
  if (args->first() == nullptr || args->first()->is_list()) {
    std::cerr << "(pitem-add-weight W) needs a number W\n";
    return;
  }
  weight_ = args->get_float_val();
}

void* PItemAddWeight::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  // This changes the item in place, which is why pitem-add-weight is left out of the
  // side-effect-free list. Returning the same non-null input lets the expression count as true
  // inside a condition.
  as_item(input)->add_weight(weight_);
  return input;
}

NodeName::NodeName() {
  set_input_type(arg_type_id("AttVec*"));
  set_output_type(arg_type_id("char*"));
  name_.reserve(kNodeNameBuffer);
}

// The base class is copied, but the buffer contents are not, so each copy writes its names into
// its own string.
NodeName::NodeName(const NodeName& other) : LExp(other) { name_.reserve(kNodeNameBuffer); }

void* NodeName::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  if (!node_name(*static_cast<const AttVec*>(input), name_)) return nullptr;
  // The pointer refers to name_, so it stays valid only until this expression is evaluated again;
  // when node_name fails, the result is null.
  return name_.data();
}

void pitem_exps_init() {
  // The static flag makes later calls return at once, so no kind is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  for (const Conversion& c : kConversions) {
    LExp::exp_proto(
        std::make_unique<ItemConversion>(c.name, c.func, c.input_type, c.output_type), nullptr,
        c.help);
  }
  LExp::exp_proto(std::make_unique<GetModifierByType>(), nullptr,
                  "(get-modifier-by-type TYPE [<lexp>])\n    the modifier attached to the input "
                  "item, or to one of its heads, through the nearest relation of type TYPE");
  LExp::exp_proto(std::make_unique<GetModifier>(), nullptr,
                  "(get-modifier :cond <lexp-cond> [<lexp>])\n    the nearest modifier attached "
                  "to the input item or to one of its heads that satisfies <lexp-cond>");
  LExp::exp_proto(std::make_unique<PItemAddWeight>(), nullptr,
                  "(pitem-add-weight W)\n    adds the number W to the weight of the input item; "
                  "returns the item");
  for (const PlainKind& k : kPlainKinds) {
    LExp::exp_proto(std::make_unique<ZeroArgExp>(k.name, k.func, "PItem*", nullptr), nullptr,
                    k.help);
  }
  LExp::exp_proto(std::make_unique<NodeName>(), nullptr,
                  "(node-name)\n    the category name of the input attribute vector: its node "
                  "value, or its category joined with those of its arguments (V_N_C)");
  // Kinds that change an item or write a result buffer (pitem-add-weight, set-trace-att-of-pred,
  // node-name) are left out of this list.
  LExp::declare_side_effect_free({"pitem-low", "pitem-high", "pitem-length", "pitem-attvec",
                                  "pitem-modifier", "pitem-deprel", "deprel-type",
                                  "pitem-head-child", "pitem-modifiee", "get-modifier-by-type",
                                  "get-modifier", "head-first", "head-last"});
}

}  // namespace lorvan
