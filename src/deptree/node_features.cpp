/*
 * Computes a node's category and the words around it as name/value pairs. It also wraps this as
 * the node-features expression, whose result points at a vector the expression owns and refills on
 * every evaluation.
 */
#include "deptree/node_features.h"

#include "command/arg_types.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"

namespace lorvan {

void node_features(const DepTree& node, FeaturePairs& out) {
  out.clear();
  out.emplace_back("POS", node.cat());
  if (node.empty_span()) return;
  const Deps& deps = *node.deps();
  const int n = deps.sentleng();
  int left;
  int right;
  node.getWordSpan(left, right);
  // start and end are the first and last positions the node covers. Example: pos 3 with one word
  // to the left and none to the right gives 2..3, so l is word 1 and ll is <s>. With sentleng 6, r
  // and rr are then words 4 and 5.
  const int start = node.pos() - left;
  const int end = node.pos() + right;
  if (start >= 2) {
    out.emplace_back("l", deps.word(start - 1));
    out.emplace_back("ll", start == 2 ? "<s>" : deps.word(start - 2));
  } else {
    out.emplace_back("l", "<s>");
  }
  if (end + 2 < n) {
    out.emplace_back("r", deps.word(end + 1));
    out.emplace_back("rr", deps.word(end + 2));
  } else if (end + 1 < n) {
    out.emplace_back("r", deps.word(end + 1));
    out.emplace_back("rr", "</s>");
  } else {
    out.emplace_back("r", "</s>");
  }
}

NodeFeatures::NodeFeatures() {
  set_input_type(rstree_type());
  set_output_type(arg_type_id("NodeFeatures*"));
}

void* NodeFeatures::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  const DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  node_features(*node, pairs_);
  return &pairs_;
}

void depft_init() {
  // The static flag makes repeated calls register the kind only once.
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<NodeFeatures>(), nullptr, nullptr);
}

}  // namespace lorvan
