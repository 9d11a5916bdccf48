// Expression kinds over parse items, for the conditions of a grammar
// (relation, completeness and root conditions; input "PItem*"):
//
//   (pitem-low [E]) (pitem-high [E]) (pitem-length [E])     "int"
//   (pitem-attvec [E])                                      "AttVec*"
//   (pitem-modifier [E]) (pitem-head-child [E])             "PItem*"
//   (pitem-modifiee [E])                                    "PItem*"
//   (pitem-deprel [E])                                      "DepRel*"
//   (deprel-type [E])          input "DepRel*"              "char*"
//   (get-modifier-by-type TYPE [E])                         "PItem*"
//   (get-modifier :cond C [E])                              "PItem*"
//   (pitem-add-weight W)       adds W to the item's weight; the item
//   (head-first) (head-last)   1 or 0: no pre- / post-modifier attached
//   (set-trace-att-of-pred)    records the item's modifier in the trace of
//                              its first pending movement; the item
//   (node-name)                input "AttVec*": its node name   "char*"
//
// The first group are conversions: with an inner expression E the result
// is E evaluated on the converted value.  Every kind gives null for a null
// input and, after the two-line message, for an input of another type.
//
// Evaluation allocates nothing (conditions run for every candidate merge
// of the chart); set-trace-att-of-pred adds one trace entry.
//
// Ownership: expressions own their inner expressions and, for node-name,
// the buffer of the result (valid until its next evaluation).  Items,
// relations and vectors belong to the parser.  Not thread-safe.
#ifndef LORVAN_PARSER_PITEM_EXPS_H_
#define LORVAN_PARSER_PITEM_EXPS_H_

#include <memory>
#include <string>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

// The base of the conversions of this module: a null input gives null
// (the inner expression is not asked).
class NullSafeAdaptor : public LAdaptor {
 public:
  NullSafeAdaptor(const char* input_type, const char* conversion_type);
  void* eval(void* input, int type) override;
};

// A conversion by a plain function of the (non-null) input.
class ItemConversion : public NullSafeAdaptor {
 public:
  using Func = void* (*)(void* input);

  // `name` must outlive the expression (a string literal).
  ItemConversion(const char* name, Func func, const char* input_type,
                 const char* conversion_type);
  const char* type_name() const override { return name_; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ItemConversion>(*this);
  }
  void* convert(void* input) override { return func_(input); }

 private:
  const char* name_;
  Func func_;
};

// (get-modifier-by-type TYPE [E]): from the item along head() links while
// the item has a relation, the modifier of the first item whose relation
// type is exactly TYPE; null otherwise.
class GetModifierByType : public NullSafeAdaptor {
 public:
  GetModifierByType();
  const char* type_name() const override { return "get-modifier-by-type"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<GetModifierByType>(*this);
  }
  // TYPE, then the optional inner expression.  A missing TYPE is reported.
  void init(IRSlist* args) override;
  void* convert(void* input) override;

 private:
  int type_id_ = -1;  // DepRel::type_id_of(TYPE)
  bool has_type_ = false;
};

// (get-modifier :cond C [E]): null for an item without modifier; else,
// from the item along head() links, the first modifier for which C
// (evaluated on it as "PItem*") is true; null without C.
class GetModifier : public NullSafeAdaptor {
 public:
  GetModifier();
  const char* type_name() const override { return "get-modifier"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<GetModifier>(*this);
  }
  // :cond and its expression, then the optional inner expression.
  void init(IRSlist* args) override;
  void* convert(void* input) override;

 private:
  SubExp cond_;
};

// (pitem-add-weight W): adds the real number W to the item's weight.
class PItemAddWeight : public LExp {
 public:
  PItemAddWeight();
  const char* type_name() const override { return "pitem-add-weight"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<PItemAddWeight>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  float weight_ = 0.0f;
};

// (node-name): the node name of the input vector (see node_name() in
// builtin_atts.h) in the expression's own buffer; null when it has none.
class NodeName : public LExp {
 public:
  NodeName();
  NodeName(const NodeName& other);
  const char* type_name() const override { return "node-name"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<NodeName>(*this); }
  void* eval(void* input, int type) override;

 private:
  std::string name_;
};

// Registers every kind above.  Runs once.
void pitem_exps_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_PITEM_EXPS_H_
