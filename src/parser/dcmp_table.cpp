#include "parser/dcmp_table.h"

#include <algorithm>

#include "parser/parse_forest.h"
#include "parser/pitem.h"
#include "parser/tnode.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

const PItemDcmpList& no_ways() {
  static const PItemDcmpList none;
  return none;
}

}  // namespace

const PItemDcmpList& DcmpTable::ways(PItem* item) {
  // The step of a lexical item refers to the item's node, whose
  // decomposition is this very list: making the node first makes the list.
  if (item->head() == nullptr && forest_.find(item) == nullptr) forest_.trace(item);
  auto [at, fresh] = lists_.try_emplace(item);
  Entry& entry = at->second;
  if (!fresh) return entry.done ? entry.list : no_ways();
  PItemDcmpList list;
  for (PItem* x = item; x != nullptr; x = x->eq_pitem()) add_ways(list, x);
  std::stable_sort(list.ways.begin(), list.ways.end(),
                   [](const PItemDcmp* a, const PItemDcmp* b) { return cmp_PItemDcmp(*a, *b); });
  for (const PItemDcmp* d : list.ways) list.analyses += d->analyses();
  entries_ += list.ways.size();
  entry.list = std::move(list);
  entry.done = true;
  return entry.list;
}

void DcmpTable::add_ways(PItemDcmpList& list, PItem* x) {
  PItem* h = x->head();
  if (h == nullptr || x->modifier() != nullptr || x->deprel() != nullptr) {
    list.ways.push_back(step(x));
    return;
  }
  // A plain copy: its cost joins the list, its head's ways are its own.
  const PItemDcmpList& of_head = ways(h);
  list.copy_cost += (x->weight() - h->weight()) + of_head.copy_cost;
  list.ways.insert(list.ways.end(), of_head.ways.begin(), of_head.ways.end());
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
