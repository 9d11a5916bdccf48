// (node-features): the context features of a dependency node (input type
// "RSTree*"), as a list of (name, value) pairs (output type
// "NodeFeatures*"):
//
//   ("POS", category)   always ("U" without a category); then, unless the
//                       node's span is empty, around the words the node
//                       stands for (pos widened by its word span,
//                       DepTree::getWordSpan):
//   ("l", w) ("ll", w)  the two words before them, "<s>" for the sentence
//                       start (only "l" when the first of them is word 1)
//   ("r", w) ("rr", w)  the two words after them, "</s>" for the sentence
//                       end (only "r" when the last is the last word)
//
// The list belongs to the expression and is refilled at every evaluation;
// its texts live in the node's Deps.  A null node gives null.
// Not thread-safe (the list is refilled in place); the program is
// single-threaded.
#ifndef LORVAN_DEPTREE_NODE_FEATURES_H_
#define LORVAN_DEPTREE_NODE_FEATURES_H_

#include <memory>
#include <utility>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class DepTree;

// The value of node-features.
using FeaturePairs = std::vector<std::pair<const char*, const char*>>;

// The pairs of `node`, replacing the contents of `out`.
void node_features(const DepTree& node, FeaturePairs& out);

class NodeFeatures : public LExp {
 public:
  NodeFeatures();
  const char* type_name() const override { return "node-features"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<NodeFeatures>(*this); }
  void* eval(void* input, int type) override;

 private:
  FeaturePairs pairs_;
};

// Runs once: registers node-features.
void depft_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_NODE_FEATURES_H_
