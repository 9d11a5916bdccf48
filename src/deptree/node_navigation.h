// Navigation from a dependency node (input type "RSTree*"); every argument
// expression is evaluated on the input node with that type, and a null
// node gives null.
//
//   (get-child REL [E])        the first dependent whose relation is REL
//                              (ignoring case), or null; with E, E on it
//   (get-parent REL [E])       the governor, when the node's own relation
//                              is REL (ignoring case), or null; with E, E
//                              on it
//   (get-antecedent PRED)      the first of the node, its antecedent, that
//                              one's antecedent, ... on which PRED holds;
//                              null at the end of the chain or when a node
//                              comes round again
//   (find-first-node PRED)     the first node of the node's whole tree
//                              (from its root, pre-order) on which PRED
//                              holds, or null
//   (dep-name)                 "V:subj:N": the major category of the
//                              governor, the relation and the major
//                              category of the node; null without governor
//                              or relation
//   (r-dep-name)               "N:r_subj:V": the node's major category,
//                              "r_" and the relation, the governor's
//
// Kinds that give nodes declare the output type "RSTree*"; dep-name and
// r-dep-name give texts ("char*") kept in the node's Deps.  Walks are
// iterative; an antecedent chain that runs in a circle ends.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_NODE_NAVIGATION_H_
#define LORVAN_DEPTREE_NODE_NAVIGATION_H_

#include <memory>
#include <string>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

class DepTree;

// get-child and get-parent: a step to a node related by a relation name,
// an LAdaptor whose conversion type is "RSTree*".
class RelStep : public LAdaptor {
 public:
  enum class Way { kChild, kParent };

  explicit RelStep(Way way);
  const char* type_name() const override;
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RelStep>(*this); }
  // A leading atom is REL; the next argument, if any, is E.
  void init(IRSlist* args) override;
  void* convert(void* input) override;

 private:
  Way way_;
  std::string rel_;
  bool has_rel_ = false;
};

// get-antecedent and find-first-node: the first node of a walk on which a
// predicate holds.
class NodeSearch : public LExp {
 public:
  enum class Walk { kAntecedents, kWholeTree };

  explicit NodeSearch(Walk walk);
  const char* type_name() const override;
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<NodeSearch>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  bool holds(DepTree* node) const;
  DepTree* first_antecedent(DepTree* node) const;
  DepTree* first_in_tree(DepTree* node) const;

  Walk walk_;
  SubExp pred_;
};

// dep-name and r-dep-name.
class DepName : public LExp {
 public:
  explicit DepName(bool reverse);
  const char* type_name() const override { return reverse_ ? "r-dep-name" : "dep-name"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<DepName>(*this); }
  void* eval(void* input, int type) override;

 private:
  bool reverse_;
};

// Registers the kinds above.
void node_navigation_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_NODE_NAVIGATION_H_
