/*
 * Builds the node-accessor kinds: each DepTreeComponent pairs a kind name with a plain function
 * that extracts one part of a node and the part's type id, and dep_tree_component_init registers
 * one prototype per kind. When evaluated, convert casts the input to a DepTree and calls the
 * stored function. Texts point into the node's Deps, and integers are wrapped with int_to_value.
 */
#include "deptree/dep_tree_component.h"

#include <cstdlib>
#include <string>

#include "deptree/dep_exp_types.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "expr/text_operand.h"

namespace lorvan {

namespace {

// Hands a text out as the untyped value the expression language carries.
void* text(const char* s) { return const_cast<char*>(s); }

// Both ends must be positive, so the top node (low and high -1) gives no word or label.
bool positive_span(const DepTree& n) { return n.low() > 0 && n.high() > 0; }

// The node's place in the sentence: pos, or low for a node without word.
int place(const DepTree& n) { return n.pos() >= 0 ? n.pos() : n.low(); }

void* deps_of(DepTree& n) { return n.deps(); }
void* rel_of(DepTree& n) { return text(n.rel()); }
void* cat_of(DepTree& n) { return text(n.cat()); }
void* root_of(DepTree& n) { return text(n.root()); }

void* word_of(DepTree& n) {
  return positive_span(n) ? text(n.deps()->words(n.low(), n.high())) : nullptr;
}

void* label_of(DepTree& n) { return positive_span(n) ? text(n.name()) : nullptr; }
void* minp_of(DepTree& n) { return text(n.deps()->words(n.low(), n.high())); }
void* maxp_of(DepTree& n) { return text(n.maxp()); }
void* attvec_of(DepTree& n) { return n.attvec(); }
void* antecedent_of(DepTree& n) { return DepTree::value(n.antecedent()); }
void* low_of(DepTree& n) { return int_to_value(n.low()); }
void* high_of(DepTree& n) { return int_to_value(n.high()); }
void* pos_of(DepTree& n) { return int_to_value(place(n)); }

// A node at 7 under a parent at 3 gives 4; a missing parent, or one with no place at all, such as
// the top node, gives 0 rather than a distance.
void* dist_to_parent(DepTree& n) {
  const DepTree* p = n.parent();
  if (p == nullptr || place(*p) < 0) return int_to_value(0);
  return int_to_value(std::abs(place(n) - place(*p)));
}

// low > 1 keeps the lookup at position 1 or later, so the first word has nothing before it.
void* word_before(DepTree& n) { return n.low() > 1 ? text(n.deps()->word(n.low() - 1)) : nullptr; }

void* word_after(DepTree& n) {
  // A high of -1 makes next 0, which the lower bound rejects; the upper bound stops past the last
  // word.
  const int next = n.high() + 1;
  return next >= 1 && next < n.deps()->sentleng() ? text(n.deps()->word(next)) : nullptr;
}

void* spaces_before(DepTree& n) {
  Deps& deps = *n.deps();
  if (n.empty_span()) return nullptr;
  if (n.low() == n.high()) return text(deps.space(n.low()));
  // For span 2..4 with spaces " ", "" and "  " this gives " |  ": the first space as it is, the
  // empty one skipped.
  std::string spaces = deps.space(n.low());
  for (int i = n.low() + 1; i <= n.high(); ++i) {
    const char* s = deps.space(i);
    if (s[0] != '\0') spaces.append("|").append(s);
  }
  // Copied into the node's Deps so that the returned pointer outlives the local std::string.
  return text(deps.dup_str(spaces.c_str()));
}

void* before_parent(DepTree& n) {
  const DepTree* p = n.parent();
  // Positions are compared only when both are real words; otherwise the result is null.
  const bool before = p != nullptr && n.pos() >= 0 && p->pos() >= 0 && n.pos() < p->pos();
  return before ? DepTree::value(&n) : nullptr;
}

void component(const char* name, DepTreeComponent::Part part, int type) {
  LExp::exp_proto(std::make_unique<DepTreeComponent>(name, part, type), nullptr, nullptr);
}

}  // namespace

DepTreeComponent::DepTreeComponent(const char* name, Part part, int part_type)
    : LAdaptor(part_type), name_(name), part_(part) {
  set_input_type(rstree_type());
}

void* DepTreeComponent::convert(void* input) {
  DepTree* node = DepTree::cast(input);
  return node != nullptr ? part_(*node) : nullptr;
}

void dep_tree_component_init() {
  const int str = char_ptr_type();
  const int num = int_type();
  const int node = rstree_type();
  component("deps", deps_of, deps_type());
  component("rel", rel_of, str);
  component("cat", cat_of, str);
  component("node2root", root_of, str);
  component("node2word", word_of, str);
  component("node2label", label_of, str);
  component("node2minp", minp_of, str);
  component("node2maxp", maxp_of, str);
  component("node2attvec", attvec_of, attvec_type());
  component("node2antecedent", antecedent_of, node);
  component("node2ante", antecedent_of, node);
  component("depnode-low", low_of, num);
  component("depnode-high", high_of, num);
  component("depnode-pos", pos_of, num);
  component("dist-to-parent", dist_to_parent, num);
  component("word-before", word_before, str);
  component("word-after", word_after, str);
  component("spaces-before", spaces_before, str);
  component("before-parent", before_parent, node);
}

}  // namespace lorvan
