#include "parser/tnode.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "deptree/deps.h"
#include "parser/builtin_atts.h"
#include "parser/chart_printer.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/parser_weights.h"
#include "parser/pitem.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

// The antecedents of `item` and of its alternatives, each once.
std::vector<PItem*> antecedents_of(PItem* item) {
  std::vector<PItem*> out;
  for (PItem* x = item; x != nullptr; x = x->eq_pitem()) {
    PItem* a = find_antecedent(x);
    if (a != nullptr && std::find(out.begin(), out.end(), a) == out.end()) out.push_back(a);
  }
  return out;
}

bool span_contains(const PItem* outer, const PItem* inner) {
  return outer->low() <= inner->low() && inner->high() <= outer->high();
}

// Whether the head tree of step `d` stands for the item `x` itself.  It
// does not when x has no word of its own (no lexical item, not
// prepositional) and was projected through a relation other than a
// subcategory or subclass link: x then gets a node of its own.
bool head_stands_for_item(const PItem* x, const PItemDcmp& d) {
  const BuiltinAtts& atts = builtin_atts();
  if (x->defined(atts.lexitem) || (atts.cat_p != 0 && x->val_is(atts.cat, atts.cat_p))) return true;
  if (d.rel() == nullptr) return true;
  const char* type = d.rel()->type();
  return type != nullptr &&
         (lorvan::strcasecmp(type, "subcat") == 0 || lorvan::strcasecmp(type, "subclass") == 0);
}

// Dependents that fill an argument of x's "args" take the argument's role
// as their relation.
void relabel_arguments(const PItem* x, const std::vector<std::pair<DepTree*, int>>& arg_index) {
  for (const auto& [tree, k] : arg_index) {
    if (const char* role = arg_role(x, k)) tree->rel(role);
  }
}

}  // namespace

TNode::TNode(ParseForest* forest, PItem* item)
    : forest_(forest), category_(item->location()), item_(item), dcmp_(1, item, nullptr, nullptr) {}

void TNode::decompose() {
  dcmp_.alternatives(&forest_->dcmps().ways(item_));
  dcmp_.count_analyses(this);
  analyses_ = dcmp_.analyses();
  w_ = dcmp_.weight();
}

void TNode::iter_reset() {
  if (iterated_) return;
  iterated_ = true;
  iterator_.reset(dcmp_);
  for (const PItemDcmp* d : iterator_.singles()) {
    if (d->tnode() != nullptr && d->tnode() != this) d->tnode()->iter_reset();
  }
}

DepTree* TNode::get_deps(Deps& deps, Associations& associations) {
  if (iter_finished()) return nullptr;
  PItem* x = item_;
  const std::vector<PItem*> antecedents = antecedents_of(x);
  DepTree* head = nullptr;
  DepTree* result = nullptr;
  std::vector<DepTree*> dependents;
  std::vector<std::pair<DepTree*, int>> arg_index;
  for (const PItemDcmp* d : iterator_.singles()) {
    if (d->tnode() == nullptr || d->tnode() == this) {
      const LexItem* l = d->pitem()->lexitem();
      head = result = l != nullptr ? make_dep_node(deps, l) : make_dep_node(deps, d->pitem());
      continue;
    }
    DepTree* t = d->tnode()->get_deps(deps, associations);
    if (t == nullptr) continue;
    if (const DepRel* r = d->rel()) {
      t->rel(r->type());
      arg_index.emplace_back(t, r->position() - 1);
    }
    if (d->head() == 0) {
      dependents.push_back(t);
    } else {
      head = t;
      if (head_stands_for_item(x, *d)) result = t;
    }
    for (PItem* a : antecedents) {
      if (span_contains(a, d->pitem()) && a->unifiable(d->pitem()->attvec())) {
        associations.emplace_back(t, x);
      }
    }
    t->weight(t->weight() + d->extra_weight());
  }
  if (head != nullptr && result == nullptr) {
    result = make_dep_node(deps, x);
    result->low(x->low());
    result->high(x->low() - 1);
    deps.name_node(result);
    dependents.push_back(head);
  }
  if (result == nullptr) return nullptr;
  for (auto it = dependents.rbegin(); it != dependents.rend(); ++it) result->ord_insert(*it);
  relabel_arguments(x, arg_index);
  result->unify(x->attvec());
  return result;
}

void TNode::print(std::ostream& out, int depth) const {
  for (int i = 0; i < depth; ++i) out << "  ";
  out << (category_ != nullptr ? category_->name() : "") << ": (" << analyses_ << ")"
      << " w=" << w_ << "\n";
  print_pitem(out, item_);
  out << "\n";
}

}  // namespace lorvan
