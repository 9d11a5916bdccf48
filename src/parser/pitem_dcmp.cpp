#include "parser/pitem_dcmp.h"

#include <algorithm>

#include "parser/tnode.h"

namespace lorvan {

namespace {

const std::vector<PItemDcmp*>& no_alternatives() {
  static const std::vector<PItemDcmp*> none;
  return none;
}

}  // namespace

bool cmp_PItemDcmp(const PItemDcmp& a, const PItemDcmp& b) { return a.weight() < b.weight(); }

const std::vector<PItemDcmp*>& PItemDcmp::alternatives() const {
  return alternatives_ != nullptr ? alternatives_->ways : no_alternatives();
}

void PItemDcmp::alternatives(const PItemDcmpList* list) {
  alternatives_ = list;
  if (list == nullptr) return;
  extra_weight_ += list->copy_cost;
  weight_ += list->copy_cost;
  if (const PItemDcmp* b = best()) weight_ += b->weight();
}

PItemDcmp* PItemDcmp::best() const {
  const std::vector<PItemDcmp*>& ways = alternatives();
  return ways.empty() ? nullptr : ways.front();
}

void PItemDcmp::count_analyses(const TNode* owner) {
  analyses_ = alternatives().empty() ? 1.0 : alternatives_->analyses;
  if (node_ != nullptr && node_ != owner) analyses_ *= node_->analyses();
}

void PItemDcmpIterator::reset(const PItemDcmp& root) {
  path_.clear();
  for (PItemDcmp* d = root.best(); d != nullptr; d = d->best()) path_.push_back(d);
  std::reverse(path_.begin(), path_.end());
}

}  // namespace lorvan
