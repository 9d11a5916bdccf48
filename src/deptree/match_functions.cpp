/*
 * Implements the tree-rule action functions declared in the header and registers them as
 * expression kinds. Each function receives opaque values: the match, nodes recovered through
 * DepTree::cast, an optional output stream, an attribute set and condition expressions that the
 * function evaluates itself. The printing and text functions only read a node's Deps (its words,
 * spans, attribute vectors and packed form). invert-dep and the set-* functions change nodes in
 * place, and invert-dep also cooperates with the rule walk held in TreeRule::the_iterator.
 * match_functions_init hands every kind to LExp::exp_proto.
 */
#include "deptree/match_functions.h"

#include <climits>
#include <iostream>
#include <memory>
#include <vector>

#include "binio.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "deptree/tree_rule.h"
#include "expr/marg_exp.h"
#include "expr/text_operand.h"
#include "lbitset.h"
#include "strbufs.h"

namespace lorvan {

namespace {

DepTree* node_of(void* v) { return DepTree::cast(v); }
DepTree* match_root(void* match) { return DepTree::cast(match_root_node(match)); }
std::ostream& stream_of(void* v) {
  // A null stream means standard output, so any printing function can be called without a stream.
  return v != nullptr ? *static_cast<std::ostream*>(v) : std::cout;
}
const LBitSet* atts_of(void* v) { return static_cast<const LBitSet*>(v); }
// Texts go back to the expression layer as void*, so the const is cast away to fit that return
// type.
void* text(const char* s) { return const_cast<char*>(s); }
const char* or_empty(const char* s) { return s != nullptr ? s : ""; }

// The start and end of `node`'s subtree span; lo > hi when it has no word.
void subtree_span(const DepTree& node, int& lo, int& hi) {
  // Starting from the extreme ints lets a subtree with no word leave lo > hi, so loops from lo to
  // hi then run zero times.
  lo = INT_MAX;
  hi = INT_MIN;
  node.getSubTreeSpan(lo, hi);
}

// Whether both nodes are there and belong to the same structure.
bool same_structure(const DepTree* a, const DepTree* b) {
  // Comparing the Deps pointers tells whether both nodes come from the same sentence structure.
  return a != nullptr && b != nullptr && a->deps() == b->deps();
}

// A node's word for print-context: its root, its words for a root that
// begins with '~', "unknown" without root.
const char* context_word(const DepTree* n) {
  const char* root = n != nullptr ? n->root() : nullptr;
  if (root == nullptr) return "unknown";
  return root[0] == '~' ? n->words() : root;
}

const char* rel_or_unknown(const DepTree& n) { return n.rel() != nullptr ? n.rel() : "unknown"; }

void print_vector(std::ostream& out, const DepTree* n, const LBitSet* atts) {
  if (n != nullptr && n->attvec() != nullptr) n->attvec()->print(out, atts, 1);
}

// A null condition counts as not holding; only whether the condition's value is non-null matters.
bool holds(void* cond, void* value, int type) {
  return cond != nullptr && static_cast<LExp*>(cond)->eval(value, type) != nullptr;
}

// Whether `c`'s span lies inside `n`'s: words `n` has absorbed.
bool absorbed(const DepTree& n, const DepTree& c) {
  // A node with low < 0 has absorbed nothing. Example: n spanning 2..4 absorbs c spanning 3..3 but
  // not c spanning 4..5.
  return n.low() >= 0 && c.low() >= n.low() && c.high() <= n.high();
}

// Shared by the set-* functions: the member pointer picks the DepTree setter, and NODE is given
// back, or null without a node.
void* set_text_field(void* node, void* value, void (DepTree::*field)(const char*)) {
  DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  (n->*field)(static_cast<const char*>(value));
  return node;
}

void* set_position(void* node, void* value, void (DepTree::*field)(int)) {
  DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  (n->*field)(static_cast<int>(value_to_int(value)));
  return node;
}

}  // namespace

// ---- invert-dep ----

void* invert_dep(void* match, void* node) {
  DepTree* c = node_of(node);
  DepTree* m = match_root(match);
  if (c == nullptr) return nullptr;
  // Both refusals come before anything is changed, so the tree is left as it was.
  if (c == m) {
    std::cerr << "The dependency relationship between the root node of a tree match and its "
                 "parent cannot be inverted\n";
    return nullptr;
  }
  DepTree* p = c->parent();
  // A node without a governor has nothing to swap with and gives null without a message.
  if (p == nullptr) return nullptr;
  DepTree* gp = p->parent();
  if (gp == nullptr) {
    std::cerr << "The dependency relationship between a node and the top of its tree cannot be "
                 "inverted\n";
    return nullptr;
  }
  // c takes over p's relation, because it now hangs where p hung.
  c->rel(p->rel());
  p->insert_in_front(c);  // c takes p's place among p's siblings
  // The after-head flag is recomputed against gp, which is now c's governor.
  c->after_head(after_head_flag(*gp, *c));
  TreeIterator* walk = TreeRule::the_iterator;
  // When p is the match root and is the node the rule walk stands on, the walk removes it itself
  // so that it can go on past it. Otherwise p is just detached. Either way p is then free to go
  // under c.
  if (p == m && walk != nullptr && walk->current() == m) {
    walk->remove_current();  // the walk goes on without m
  } else {
    p->detach();
  }
  // ord_insert puts p among c's dependents in sentence order, which completes the swap.
  c->ord_insert(p);
  return DepTree::value(p);
}

// ---- printing ----

void* print_dep_tree(void*, void* node, void* stream) {
  const DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  std::ostream& out = stream_of(stream);
  n->print(out, 0);
  out << '\n';
  return node;
}

void* print_deps(void* match, void* atts, void* stream) {
  DepTree* root = match_root(match);
  if (root == nullptr) return nullptr;
  root->deps()->print(stream_of(stream), atts_of(atts));
  return match;
}

void* save_deps(void* match, void* stream) {
  DepTree* root = match_root(match);
  if (root == nullptr) return nullptr;
  StrBufs packed;
  // The Deps is packed into a buffer first, so that its length can be written before its bytes.
  root->deps()->pack(packed);
  std::ostream& out = stream_of(stream);
  write_long(out, static_cast<std::int32_t>(packed.length()));
  out.write(packed.str(), static_cast<std::streamsize>(packed.length()));
  return match;
}

void* print_sub_deps(void*, void* node, void* atts, void* stream) {
  const DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  std::ostream& out = stream_of(stream);
  int lo;
  int hi;
  subtree_span(*n, lo, hi);
  out << "(\n";
  // One line per position of the subtree span; a subtree with no word prints only the brackets.
  for (int i = lo; i <= hi; ++i) {
    n->deps()->print_word(out, i, atts_of(atts));
    out << '\n';
  }
  out << ")\n";
  return node;
}

void* print_context(void*, void* node, void* stream) {
  const DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  std::ostream& out = stream_of(stream);
  // The node's word is computed once and serves as the dependent in the first line and as the
  // governor in every following line.
  const char* word = context_word(n);
  out << "-----" << rel_or_unknown(*n) << '(' << context_word(n->parent()) << ", " << word << ")\n";
  for (const DepTree* c = n->first(); c != nullptr; c = c->next()) {
    out << rel_or_unknown(*c) << '(' << word << ", " << context_word(c) << ")\n";
  }
  return node;
}

void* get_words(void*, void* first, void* last) {
  DepTree* f = node_of(first);
  const DepTree* l = node_of(last);
  // Gives null when either node is missing or the two nodes belong to different structures,
  // because the span joins positions of a single Deps.
  if (!same_structure(f, l)) return nullptr;
  // The span runs from f's low to l's high. Example: f spanning 3..4 and l spanning 6..8 gives
  // words 3 to 8.
  return text(f->deps()->words(f->low(), l->high()));
}

void* print_words(void* match, void* first, void* last, void* stream) {
  const char* words = static_cast<const char*>(get_words(match, first, last));
  if (words == nullptr) return nullptr;
  stream_of(stream) << words << '\n';
  return first;
}

void* print_rel(void*, void* node, void* atts, void* stream) {
  const DepTree* n = node_of(node);
  const DepTree* p = n != nullptr ? n->parent() : nullptr;
  // Also gives null for the top of a tree, which has no governor to print.
  if (p == nullptr) return nullptr;
  std::ostream& out = stream_of(stream);
  out << or_empty(n->rel()) << '\t' << or_empty(p->root()) << '\t' << or_empty(n->root());
  // Attribute vectors are appended, each after a tab, only when a set is given.
  if (const LBitSet* set = atts_of(atts)) {
    out << '\t';
    print_vector(out, p, set);
    out << '\t';
    print_vector(out, n, set);
  }
  out << '\n';
  return node;
}

void* print_leaf(void*, void* node, void* print_cond, void* stop_cond) {
  DepTree* top = node_of(node);
  if (top == nullptr) return nullptr;
  // An explicit stack replaces recursion. Each frame holds a node, the dependent to visit next,
  // and whether the node has been printed yet.
  struct Frame {
    DepTree* node;
    DepTree* child;  // the next dependent to look at
    bool printed;
  };
  // The print condition runs only for its side effects; its result is ignored.
  auto print = [print_cond](Frame& f) {
    holds(print_cond, DepTree::value(f.node), rstree_type());
    f.printed = true;
  };
  std::vector<Frame> pending{{top, top->first(), false}};
  while (!pending.empty()) {
    Frame& f = pending.back();
    DepTree* c = f.child;
    if (c == nullptr) {
      // A node with a word that was not printed before a later dependent is printed once all its
      // dependents are done.
      if (f.node->pos() >= 0 && !f.printed) print(f);
      pending.pop_back();
      continue;
    }
    f.child = c->next();
    // Absorbed dependents are skipped together with their whole subtrees.
    if (absorbed(*f.node, *c)) continue;
    // The node is printed just before its first dependent with a later position, which keeps word
    // order. Example: a node at 3 with dependents at 1 and 5 gives the order 1, 3, 5.
    if (!f.printed && f.node->pos() >= 0 && f.node->pos() < c->pos()) print(f);
    // A dependent on which STOP holds is neither entered nor printed. A null STOP never holds, so
    // the whole subtree is walked.
    if (!holds(stop_cond, DepTree::value(c), rstree_type())) {
      pending.push_back({c, c->first(), false});
    }
  }
  return node;
}

void* print_attachment_points(void* match) {
  const DepTree* root = match_root(match);
  if (root == nullptr) return nullptr;
  std::cerr << "Attachment points for " << root->words() << '\n';
  for (const TreeMatch* r = as_match(match)->first(); r != nullptr; r = r->next()) {
    if (const DepTree* n = DepTree::cast(r->node())) std::cerr << '\t' << n->words() << '\n';
  }
  return match;
}

// ---- fields ----

void* set_rel(void*, void* node, void* value) { return set_text_field(node, value, &DepTree::rel); }
void* set_root(void*, void* node, void* value) {
  return set_text_field(node, value, &DepTree::root);
}
void* set_cat(void*, void* node, void* value) { return set_text_field(node, value, &DepTree::cat); }
void* set_depnode_low(void*, void* node, void* value) {
  return set_position(node, value, &DepTree::low);
}
void* set_depnode_high(void*, void* node, void* value) {
  return set_position(node, value, &DepTree::high);
}

// ---- words ----

void* pre_head(void*, void* node) {
  DepTree* n = node_of(node);
  if (n == nullptr) return nullptr;
  int lo;
  int hi;
  // The words run from the first position of the subtree to the node's own position, leaving out
  // the dependents after it. Example: a subtree 2..7 with the node at 4 gives words 2 to 4.
  subtree_span(*n, lo, hi);
  return text(n->deps()->words(lo, n->pos()));
}

void* leaf_str(void*, void* first, void* last) {
  DepTree* f = node_of(first);
  const DepTree* l = node_of(last);
  if (!same_structure(f, l)) return nullptr;
  int lo;
  int hi;
  subtree_span(*f, lo, hi);
  int end = l->high();
  // When LAST has no high, the end falls back to its pos, or to the end of its subtree when it has
  // no pos either.
  if (end < 0) {
    int last_lo;
    int last_hi;
    subtree_span(*l, last_lo, last_hi);
    end = l->pos() < 0 ? last_hi : l->pos();
  }
  return text(f->deps()->words(lo, end));
}

void* minimal_across(void* node, void* cond) {
  const DepTree* n = node_of(node);
  const DepTree* g = n != nullptr ? n->parent() : nullptr;
  if (g == nullptr) return int_to_value(0);
  Deps& deps = *n->deps();
  int lo;
  int hi;
  subtree_span(*n, lo, hi);
  // A node whose subtree has no word has no edge to scan from.
  if (lo > hi) return int_to_value(0);
  // The scan goes towards the governor: leftwards when the node lies at or after it, or when the
  // governor has no word. Example: subtree 5..7 with the governor at 2 starts at 4 and goes down.
  const bool leftwards = g->pos() < 0 || n->pos() >= g->pos();
  const int step = leftwards ? -1 : 1;
  // The scan stays within 1..sentleng-1, so position 0 is never tested.
  for (int p = leftwards ? lo - 1 : hi + 1; p > 0 && p < deps.sentleng(); p += step) {
    const DepTree* at = deps.at_pos(p);
    // The scan stops at the first word that stands for an attached node, so only the unattached
    // words before it are tested.
    if (at != nullptr && at->parent() != nullptr) break;
    if (holds(cond, text(deps.word(p)), char_ptr_type())) return int_to_value(1);
  }
  return int_to_value(0);
}

// ---- registration ----

namespace {

constexpr const char* kMatch = "TreeMatch*";
constexpr const char* kNode = "RSTree*";
constexpr const char* kStream = "stream*";
constexpr const char* kSet = "LBitSet*";
constexpr const char* kCond = "LExp*";
constexpr const char* kText = "char*";
constexpr const char* kInt = "int";

// A kind whose arguments must not be declared to give other types than
// their own: a text taken for a node would be followed as a pointer.
template <class Kind, class... Args>
void function_kind(Args&&... args) {
  // Builds the kind, makes its declared argument types binding, and hands ownership to the
  // prototype registry.
  auto kind = std::make_unique<Kind>(std::forward<Args>(args)...);
  kind->require_arg_types();
  LExp::exp_proto(std::move(kind), nullptr, nullptr);
}

}  // namespace

void match_functions_init() {
  // Each call gives the kind's name, its function, the input type, the result type and one type
  // per argument. A null leaves that type undeclared, as for the set-* inputs, which accept any
  // input.
  function_kind<OneArgExp>("invert-dep", invert_dep, kMatch, kNode, kNode);
  function_kind<TwoArgExp>("print-dep-tree", print_dep_tree, kMatch, kNode, kNode, kStream);
  function_kind<TwoArgExp>("print-deps", print_deps, kMatch, nullptr, kSet, kStream);
  function_kind<OneArgExp>("save-deps", save_deps, kMatch, nullptr, kStream);
  function_kind<ThreeArgExp>("print-sub-deps", print_sub_deps, kMatch, kNode, kNode, kSet, kStream);
  function_kind<TwoArgExp>("print-context", print_context, kMatch, kNode, kNode, kStream);
  function_kind<ThreeArgExp>("print-words", print_words, kMatch, kNode, kNode, kNode, kStream);
  function_kind<TwoArgExp>("get-words", get_words, kMatch, kText, kNode, kNode);
  function_kind<ThreeArgExp>("print-rel", print_rel, kMatch, kNode, kNode, kSet, kStream);
  function_kind<ThreeArgExp>("print-leaf", print_leaf, kMatch, kNode, kNode, kCond, kCond);
  function_kind<TwoArgExp>("set-rel", set_rel, nullptr, kNode, kNode, kText);
  function_kind<TwoArgExp>("set-root", set_root, nullptr, kNode, kNode, kText);
  function_kind<TwoArgExp>("set-cat", set_cat, nullptr, kNode, kNode, kText);
  function_kind<TwoArgExp>("set-depnode-low", set_depnode_low, nullptr, kNode, kNode, kInt);
  function_kind<TwoArgExp>("set-depnode-high", set_depnode_high, nullptr, kNode, kNode, kInt);
  function_kind<OneArgExp>("pre-head", pre_head, kMatch, kText, kNode);
  function_kind<OneArgExp>("minimal-across", minimal_across, kNode, kInt, kCond);
  function_kind<ZeroArgExp>("print-attachment-points", print_attachment_points, kMatch, nullptr);
  function_kind<TwoArgExp>("leaf-str", leaf_str, kMatch, kText, kNode, kNode);
}

}  // namespace lorvan
