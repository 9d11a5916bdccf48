#include "parser/dcmp_table.h"

#include "parser/parse_forest.h"
#include "parser/pitem.h"
#include "parser/tnode.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

const PItemWays& no_ways() {
  static const PItemWays none;
  return none;
}

}  // namespace

const PItemWays& DcmpTable::ways(PItem* item) {
  // The members of the chain from `item` on that are not summed yet, the
  // last one first: each sum is made from the sum of the items behind it.
  // Requests made while summing stack theirs above these.
  const std::size_t base = pending_.size();
  for (PItem* x = item; x != nullptr && !sums_.contains(x); x = x->eq_pitem()) {
    pending_.push_back(x);
  }
  while (pending_.size() > base) {
    PItem* x = pending_.back();
    pending_.pop_back();
    sum_up(x);
  }
  return summed(item);
}

void DcmpTable::reserve(std::size_t items) {
  step_of_.reserve(items);
  sums_.reserve(items);
}

void DcmpTable::sum_up(PItem* x) {
  // The step of a lexical item refers to the item's node, whose
  // decomposition is the item's sum: making the node first makes the sum.
  if (x->head() == nullptr && forest_.find(x) == nullptr) {
    forest_.trace(x);
    return;
  }
  auto [at, fresh] = sums_.try_emplace(x);
  if (!fresh) return;
  const PItemWays own = own_ways(x);
  const PItemWays& rest = x->eq_pitem() != nullptr ? summed(x->eq_pitem()) : no_ways();
  PItemWays& sum = at->second.ways;
  // Of equal ways the first made wins.
  sum.best = own.best != nullptr && (rest.best == nullptr || !cmp_PItemDcmp(*rest.best, *own.best))
                 ? own.best
                 : rest.best;
  sum.copy_cost = own.copy_cost + rest.copy_cost;
  sum.analyses = own.analyses + rest.analyses;
  at->second.done = true;
}

PItemWays DcmpTable::own_ways(PItem* x) {
  PItem* h = x->head();
  if (h == nullptr || x->modifier() != nullptr || x->deprel() != nullptr) {
    PItemDcmp* s = step(x);
    return {s, 0.0f, s->analyses()};
  }
  // A plain copy: its cost joins the ways of its head.
  const PItemWays& of_head = ways(h);
  return {of_head.best, (x->weight() - h->weight()) + of_head.copy_cost, of_head.analyses};
}

const PItemWays& DcmpTable::summed(const PItem* x) const {
  auto found = sums_.find(x);
  return found != sums_.end() && found->second.done ? found->second.ways : no_ways();
}

PItemDcmp* DcmpTable::step(PItem* x) {
  if (auto found = step_of_.find(x); found != step_of_.end()) return found->second;
  PItem* h = x->head();
  PItem* m = x->modifier();
  if (m != nullptr) {
    // A merge: the step attaches m; its alternatives make the head part.
    PItemDcmp* e = make_step(x, 0, m, x->deprel(), forest_.trace(m));
    e->alternatives(&ways(h));
    const float g = merge_weight(x);
    e->extra_weight(g);
    e->weight(g + e->tnode()->w() + (e->best() != nullptr ? e->best()->weight() : 0.0f));
    e->count_analyses(nullptr);
    return e;
  }
  if (h != nullptr) {
    // A projection through a head or subclass relation.
    PItemDcmp* e = make_step(x, 1, h, x->deprel(), forest_.trace(h));
    e->extra_weight(x->weight() - h->weight());
    e->weight(e->tnode()->w() + e->extra_weight());
    e->count_analyses(nullptr);
    return e;
  }
  // An item made from a lexical item refers to its own node; making that
  // node may already have made the step.
  TNode* own = forest_.trace(x);
  if (auto found = step_of_.find(x); found != step_of_.end()) return found->second;
  PItemDcmp* e = make_step(x, 1, x, nullptr, own);
  e->extra_weight(x->weight());
  e->weight(x->weight());
  e->count_analyses(own);
  return e;
}

PItemDcmp* DcmpTable::make_step(PItem* x, int head, PItem* part, DepRel* rel, TNode* node) {
  PItemDcmp& e = steps_.emplace_back(head, part, rel, node);
  step_of_.emplace(x, &e);
  return &e;
}

float DcmpTable::merge_weight(PItem* x) const {
  VanticParser* parser = forest_.parser();
  return parser != nullptr ? parser->get_weight(x) : 0.0f;
}

}  // namespace lorvan
