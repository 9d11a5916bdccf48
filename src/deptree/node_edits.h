// Kinds that change a dependency tree, or walk a sentence, from one node
// (input type "RSTree*"; every argument expression is evaluated on the
// input node with that type, and a null node gives null).
//
//   (expand-node PRED)          the node absorbs the run of dependents on
//                               which PRED holds that reaches up to it from
//                               the left and the run that starts right after
//                               it: its span grows over their subtrees, the
//                               dependents whose spans now lie inside it are
//                               detached, and its root becomes the words of
//                               the new span.  Gives the node
//   (reattach-node E)           moves the node under the node E gives (in
//                               sentence order); gives the node, or null when
//                               nothing changed: E gave null, a node of
//                               another structure, the node itself or one
//                               of its dependents (a cycle is refused)
//   (compatible-modifier A B P) A and B give lists of nodes (the kind list
//                               of node expressions); gives B's list when
//                               every node of it on which P holds has a node
//                               of A's list with the same words (ignoring
//                               case), else null
//   (word-rule N W)             for every word position of the node's
//                               sentence: N on the node standing there, or W
//                               on the word (type "char*") when none does.
//                               Gives the node
//
// E must give nodes, and A and B lists ("Slist*") whose element
// expressions give nodes; others are reported when compiled and left out,
// so no value is ever taken for a node it is not.  Detached nodes stay
// with their Deps, which owns them.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_NODE_EDITS_H_
#define LORVAN_DEPTREE_NODE_EDITS_H_

#include <memory>

#include "expr/lexp.h"

namespace lorvan {

class DepTree;

class ExpandNode : public LExp {
 public:
  ExpandNode();
  const char* type_name() const override { return "expand-node"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ExpandNode>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  bool holds(DepTree* node) const;
  // The first dependent of the run before `node`, and the last of the run
  // after it, on which the predicate holds (null: no run).
  void find_runs(DepTree& node, DepTree*& left, DepTree*& right) const;

  SubExp pred_;
};

class ReattachNode : public LExp {
 public:
  ReattachNode();
  const char* type_name() const override { return "reattach-node"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ReattachNode>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp governor_;
};

class CompatibleModifier : public LExp {
 public:
  const char* type_name() const override { return "compatible-modifier"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CompatibleModifier>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // Whether `e` may give a list of nodes; reports it when not.
  bool gives_node_list(const SubExp& e, const char* what) const;

  SubExp a_;
  SubExp b_;
  SubExp pred_;
};

class WordRule : public LExp {
 public:
  WordRule();
  const char* type_name() const override { return "word-rule"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<WordRule>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp on_node_;
  SubExp on_word_;
};

// Registers the kinds above.
void node_edits_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_NODE_EDITS_H_
