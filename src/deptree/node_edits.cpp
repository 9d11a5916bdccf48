/*
 * Implements the four tree-editing kinds declared in the header as LExp subclasses, which
 * node_edits_init registers. Each init compiles its argument list into SubExps. Where a value will
 * later be taken as a node or a list of nodes, init checks the expression's declared result type
 * and drops the expression when it does not fit. Each eval first rejects an unexpected input type.
 * It then evaluates the sub-expressions on the input: expand-node, reattach-node and word-rule
 * cast that input to a DepTree and edit or walk it.
 */
#include "deptree/node_edits.h"

#include <algorithm>
#include <climits>
#include <iostream>

#include "command/arg_types.h"
#include "deptree/dep_exp_types.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "expr/comp_exp.h"
#include "expr/text_operand.h"
#include "slist.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

// The span of `node`'s whole subtree; lo > hi when it covers no word.
void subtree_span(const DepTree& node, int& lo, int& hi) {
  // Starting from the extreme ints makes a subtree with no word leave lo > hi.
  lo = INT_MAX;
  hi = INT_MIN;
  node.getSubTreeSpan(lo, hi);
}

bool span_within(const DepTree& n, int lo, int hi) {
  // A node with an empty span never counts as inside, so it is never detached.
  return !n.empty_span() && lo <= n.low() && n.high() <= hi;
}

// Whether some node of `list` has the words `words`, ignoring case.
bool has_same_words(const Slist& list, const char* words) {
  for (void* v : list) {
    const DepTree* n = DepTree::cast(v);
    // strcasecmp makes the comparison ignore case.
    if (n != nullptr && strcasecmp(n->words(), words) == 0) return true;
  }
  return false;
}

}  // namespace

// ---- expand-node ----

ExpandNode::ExpandNode() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void ExpandNode::init(IRSlist* args) {
  std::vector<SubExp> exps = compile_each(args);
  // Only the first argument is used. Without one, pred_ stays empty and eval returns the node
  // unchanged.
  if (!exps.empty()) pred_ = std::move(exps[0]);
}

bool ExpandNode::holds(DepTree* node) const {
  return pred_.eval(DepTree::value(node), rstree_type()) != nullptr;
}

void ExpandNode::find_runs(DepTree& node, DepTree*& left, DepTree*& right) const {
  left = right = nullptr;
  for (DepTree* c = node.first(); c != nullptr; c = c->next()) {
    if (holds(c)) {
      // Example: dependents A before the head (holds), B before (fails), C before (holds), D after
      // (holds), E after (fails), F after (holds) give left C and right D. B restarts the left
      // run, and E ends the search.
      if (!c->after_head() && left == nullptr) left = c;
      if (c->after_head()) right = c;
    } else {
      // A failing dependent after the head, or a failing one with an empty span, ends the search,
      // so the right run must begin right after the head. A failing one before the head restarts
      // the left run, so that run must reach the head.
      if (c->after_head() || c->empty_span()) break;
      left = nullptr;
    }
  }
}

void* ExpandNode::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr || !pred_) return input;
  DepTree* left;
  DepTree* right;
  find_runs(*node, left, right);
  int lo = node->low();
  int hi = node->high();
  int span_lo;
  int span_hi;
  // The new span is the node's own span, widened to the start of the left run's subtree and the
  // end of the right run's. Example: node 4..4, left subtree 2..3 and right subtree 5..6 give
  // 2..6.
  if (left != nullptr) {
    subtree_span(*left, span_lo, span_hi);
    lo = std::min(lo, span_lo);
  }
  if (right != nullptr) {
    subtree_span(*right, span_lo, span_hi);
    hi = std::max(hi, span_hi);
  }
  // next is read before detaching, since detach unlinks c from its siblings. Every dependent now
  // lying inside the span is removed, including the run members themselves.
  for (DepTree* c = node->first(); c != nullptr;) {
    DepTree* next = c->next();
    if (span_within(*c, lo, hi)) c->detach();
    c = next;
  }
  // The root and the bounds are rewritten only when the span actually changed.
  if (lo != node->low() || hi != node->high()) {
    node->root(node->deps()->words(lo, hi));
    node->low(lo);
    node->high(hi);
  }
  return input;
}

// ---- reattach-node ----

ReattachNode::ReattachNode() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void ReattachNode::init(IRSlist* args) {
  std::vector<SubExp> exps = compile_each(args);
  if (!exps.empty()) governor_ = std::move(exps[0]);
  // A governor expression that cannot give a node is dropped at compile time rather than having
  // its value taken as a node.
  if (!gives_type(governor_, rstree_type(), type_name(), "the new governor")) governor_ = SubExp();
}

void* ReattachNode::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  DepTree* gov = DepTree::cast(governor_.eval(input, rstree_type()));
  // A governor from another structure is refused before anything changes.
  if (gov == nullptr || gov->deps() != node->deps()) return nullptr;
  // ord_insert reports whether the move took place; when it did not, the result is null.
  return gov->ord_insert(node) ? input : nullptr;
}

// ---- compatible-modifier ----

bool CompatibleModifier::gives_node_list(const SubExp& e, const char* what) const {
  if (!e) return false;
  if (e.output_type() != slist_type()) {
    std::cerr << "In (" << type_name() << " ...) " << what << " must return "
              << arg_type_label(slist_type()) << ", not " << arg_type_label(e.output_type())
              << "\n";
    return false;
  }
  // A list form must have every element give a node. Any other expression that gives a list is
  // accepted on its declared type alone.
  const auto* form = dynamic_cast<const CompExp*>(e.get());
  if (form == nullptr) return true;
  return std::all_of(form->exps().begin(), form->exps().end(), [&](const SubExp& element) {
    return gives_type(element, rstree_type(), type_name(), "every element of a list");
  });
}

void CompatibleModifier::init(IRSlist* args) {
  std::vector<SubExp> exps = compile_each(args);
  // Padding to three leaves missing arguments as empty expressions.
  exps.resize(3);
  a_ = std::move(exps[0]);
  b_ = std::move(exps[1]);
  pred_ = std::move(exps[2]);
  if (!gives_node_list(a_, "the first argument")) a_ = SubExp();
  if (!gives_node_list(b_, "the second argument")) b_ = SubExp();
}

void* CompatibleModifier::eval(void* input, int type) {
  if (!valid_arg_type(type) || !a_ || !b_) return nullptr;
  // B is evaluated before A; a null from either gives null.
  auto* b = static_cast<Slist*>(b_.eval(input, type));
  auto* a = static_cast<Slist*>(a_.eval(input, type));
  if (a == nullptr || b == nullptr) return nullptr;
  for (void* v : *b) {
    DepTree* n = DepTree::cast(v);
    // Nodes on which P fails are not checked, so when none pass, B's list is returned as it is.
    if (n == nullptr || pred_.eval(v, rstree_type()) == nullptr) continue;
    // A single node with no node of the same words in A rejects the whole list.
    if (!has_same_words(*a, n->words())) return nullptr;
  }
  return b;
}

// ---- word-rule ----

WordRule::WordRule() {
  set_input_type(rstree_type());
  set_output_type(rstree_type());
}

void WordRule::init(IRSlist* args) {
  std::vector<SubExp> exps = compile_each(args);
  exps.resize(2);
  on_node_ = std::move(exps[0]);
  on_word_ = std::move(exps[1]);
}

void* WordRule::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  DepTree* node = DepTree::cast(input);
  if (node == nullptr) return nullptr;
  Deps& deps = *node->deps();
  // Position 0 is skipped. Example: sentleng 4 visits positions 1, 2 and 3.
  for (int i = 1; i < deps.sentleng(); ++i) {
    if (DepTree* at = deps.at_pos(i)) {
      on_node_.eval(DepTree::value(at), rstree_type());
    } else {
      on_word_.eval(const_cast<char*>(deps.word(i)), char_ptr_type());
    }
  }
  return input;
}

void node_edits_init() {
  LExp::exp_proto(std::make_unique<ExpandNode>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ReattachNode>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CompatibleModifier>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<WordRule>(), nullptr, nullptr);
}

}  // namespace lorvan
