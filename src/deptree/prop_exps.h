// Kinds that read and change the properties of a dependency node (input
// type "RSTree*"; each gives the node, or null for a null node) and add
// relation records to a structure.
//
//   (set-prop ENTRY ...)         adds one entry per ENTRY, written
//                                (PROPERTY VALUE [WEIGHT]) as
//                                FieldInstantiator reads it, to the node
//   (del-prop NAME)              removes every entry of NAME from the node
//   (get-prop NAME [E])          the value of the node's first NAME entry,
//   (get-prop (NAME VALUE) [E])  or of its first NAME entry holding VALUE
//                                (read by NAME's value type), or null; with
//                                E, E on it (typed as NAME's values)
//   (add-to-dep-prop-list NAME E)
//                                when E gives a text, appends a copy of it
//                                (in the node's Deps) to the node's NAME
//                                list, made empty (weight 0) when the node
//                                has none; null when E gives null.  NAME
//                                must hold lists of strings (StrListValue)
//   (add-rel-to-deps E)          input a tree match: the record E (a
//                                make-rel) makes goes to the assertions of
//                                the Deps of the match's root node, which
//                                owns it from then on; gives the record
//
// Argument expressions are evaluated on the input with its type.  Values
// of another type than the property's are refused (reported), so a value
// is never copied or freed as what it is not; add-rel-to-deps takes only
// make-rel, whose records nobody else owns.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_PROP_EXPS_H_
#define LORVAN_DEPTREE_PROP_EXPS_H_

#include <memory>
#include <vector>

#include "deptree/field_instantiator.h"
#include "expr/lexp.h"

namespace lorvan {

class SetProp : public LExp {
 public:
  SetProp();
  const char* type_name() const override { return "set-prop"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<SetProp>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::vector<FieldInstantiator> entries_;
};

class DelProp : public LExp {
 public:
  DelProp();
  const char* type_name() const override { return "del-prop"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<DelProp>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  int id_ = 0;
};

class GetProp : public LExp {
 public:
  GetProp();
  GetProp(const GetProp& other);
  GetProp& operator=(const GetProp&) = delete;
  ~GetProp() override;
  const char* type_name() const override { return "get-prop"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<GetProp>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // The value of the entry asked for, or null.
  void* find(const PropList& props) const;

  int id_ = 0;
  void* value_ = nullptr;  // made by the property's value type, owned
  bool by_value_ = false;
  SubExp inner_;
};

class AddToDepPropList : public LExp {
 public:
  AddToDepPropList();
  const char* type_name() const override { return "add-to-dep-prop-list"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<AddToDepPropList>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  int id_ = 0;
  SubExp text_;
};

class AddRelToDeps : public LExp {
 public:
  AddRelToDeps();
  const char* type_name() const override { return "add-rel-to-deps"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<AddRelToDeps>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp rel_;
};

// Registers the kinds above.
void prop_exps_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_PROP_EXPS_H_
