/*
 * Implements the node-navigation kinds and registers one prototype of each. RelStep finds the
 * related node and leaves any further expression to LAdaptor. NodeSearch gives the first node of
 * its walk on which the predicate gives non-null, and DepName joins the categories of governor and
 * node with the relation.
 */
#include "deptree/node_navigation.h"

#include <string>
#include <unordered_set>

#include "command/irslist.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "expr/text_operand.h"
#include "strfuncs.h"

namespace lorvan {

// ---- get-child, get-parent ----

RelStep::RelStep(Way way) : LAdaptor(rstree_type()), way_(way) { set_input_type(rstree_type()); }

const char* RelStep::type_name() const { return way_ == Way::kChild ? "get-child" : "get-parent"; }

// REL is taken only from a leading atom; with none, or with a list first, has_rel_ stays false and
// convert gives null for every node.
void RelStep::init(IRSlist* args) {
  if (args->first() != nullptr && !args->first()->is_list()) {
    const char* rel = args->get_val();
    has_rel_ = rel != nullptr;
    if (has_rel_) rel_ = rel;
  }
  LAdaptor::init(args);
}

void* RelStep::convert(void* input) {
  DepTree* node = DepTree::cast(input);
  if (node == nullptr || !has_rel_) return nullptr;
  if (way_ == Way::kChild) return DepTree::value(node->getChildByRel(rel_.c_str()));
  // For get-parent the test is on the node's own relation, compared ignoring case, so a node whose
  // relation is "SUBJ" answers (get-parent subj) with its governor.
  const bool related = node->rel() != nullptr && strcasecmp(node->rel(), rel_.c_str()) == 0;
  return related ? DepTree::value(node->parent()) : nullptr;
}

// ---- get-antecedent, find-first-node ----

NodeSearch::NodeSearch(Walk walk) : walk_(walk) {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

const char* NodeSearch::type_name() const {
  return walk_ == Walk::kAntecedents ? "get-antecedent" : "find-first-node";
}

void NodeSearch::init(IRSlist* args) {
  if (args->first() != nullptr) pred_ = LExp::get_exp(args->first());
}

bool NodeSearch::holds(DepTree* node) const {
  return pred_.eval(DepTree::value(node), rstree_type()) != nullptr;
}

// The seen set stops a circular chain: for A -> B -> A the walk tests A and B, then insert fails
// on A and the search gives null.
DepTree* NodeSearch::first_antecedent(DepTree* node) const {
  std::unordered_set<const DepTree*> seen;
  for (DepTree* n = node; n != nullptr && seen.insert(n).second; n = n->antecedent()) {
    if (holds(n)) return n;
  }
  return nullptr;
}

DepTree* NodeSearch::first_in_tree(DepTree* node) const {
  auto* root = static_cast<DepTree*>(node->RSTree::root());
  for (DepTree* n = root; n != nullptr; n = next_in_subtree(n, root)) {
    if (holds(n)) return n;
  }
  return nullptr;
}

void* NodeSearch::eval(void* input, int type) {
  // Without a predicate the kind gives null for every input.
  if (!valid_arg_type(type) || !pred_) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  return DepTree::value(walk_ == Walk::kAntecedents ? first_antecedent(node) : first_in_tree(node));
}

// ---- dep-name, r-dep-name ----

DepName::DepName(bool reverse) : reverse_(reverse) {
  set_input_type(rstree_type());
  set_output_type(char_ptr_type());
}

void* DepName::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr || node->parent() == nullptr || node->rel() == nullptr) return nullptr;
  // Each side gets its own buffer for major_cat, and its result is copied into a string before the
  // other side is built.
  std::string gov_buffer;
  std::string dep_buffer;
  const std::string gov = node->parent()->major_cat(gov_buffer);
  const std::string dep = node->major_cat(dep_buffer);
  const std::string name =
      reverse_ ? dep + ":r_" + node->rel() + ":" + gov : gov + ":" + node->rel() + ":" + dep;
  // The name is copied into the node's Deps, so the text returned outlives this call's local
  // string.
  return const_cast<char*>(node->deps()->dup_str(name.c_str()));
}

void node_navigation_init() {
  LExp::exp_proto(std::make_unique<RelStep>(RelStep::Way::kChild), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<RelStep>(RelStep::Way::kParent), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<NodeSearch>(NodeSearch::Walk::kAntecedents), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<NodeSearch>(NodeSearch::Walk::kWholeTree), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<DepName>(false), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<DepName>(true), nullptr, nullptr);
}

}  // namespace lorvan
