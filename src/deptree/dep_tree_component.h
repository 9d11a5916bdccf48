// DepTreeComponent: the node accessors of the expression language -- kinds
// that turn a dependency node (input type "RSTree*") into one of its parts.
// Each is an LAdaptor: with an argument expression, that expression gets
// the part (with the accessor's conversion type) and gives the result.  A
// null node gives null (or 0).
//
//   (deps)             "Deps*"   the node's structure
//   (rel)              "char*"   the relation
//   (cat)              "char*"   the category, "U" without one
//   (node2root)        "char*"   the root
//   (node2word)        "char*"   the words low..high, when both are positive
//   (node2label)       "char*"   the name, when low and high are positive
//   (node2minp)        "char*"   the words low..high
//   (node2maxp)        "char*"   the words of the whole subtree's span
//   (node2attvec)      "AttVec*" the attribute vector
//   (node2antecedent), (node2ante)
//                      "RSTree*" the antecedent
//   (depnode-low), (depnode-high)
//                      "int"     low, high
//   (depnode-pos)      "int"     pos, or low when pos is negative
//   (dist-to-parent)   "int"     the distance between the node's position
//                                and its parent's (each pos, or low when
//                                pos is negative); 0 without a parent
//   (word-before)      "char*"   the word at low - 1, when low > 1
//   (word-after)       "char*"   the word at high + 1, when there is one
//   (spaces-before)    "char*"   the white space before a one-word node's
//                                word; for a longer span the spaces before
//                                each of its words, with "|" before every
//                                non-empty one but the first
//   (before-parent)    "RSTree*" the node, when it and its parent have
//                                positions (pos >= 0) and it comes first
//
// Texts live in the node's Deps and stay valid as long as it does.
// A component holds no state of its own; copies are independent.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_DEP_TREE_COMPONENT_H_
#define LORVAN_DEPTREE_DEP_TREE_COMPONENT_H_

#include <memory>

#include "expr/ladaptor.h"

namespace lorvan {

class DepTree;

class DepTreeComponent : public LAdaptor {
 public:
  // The part of a (non-null) node.
  using Part = void* (*)(DepTree& node);

  // The kind `name` (a literal, not copied) whose parts have the type id
  // `part_type`.
  DepTreeComponent(const char* name, Part part, int part_type);

  const char* type_name() const override { return name_; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<DepTreeComponent>(*this);
  }
  void* convert(void* input) override;

 private:
  const char* name_;
  Part part_;
};

// Registers every accessor above as an expression kind.
void dep_tree_component_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEP_TREE_COMPONENT_H_
