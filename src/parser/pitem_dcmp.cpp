/*
 * Keeps a decomposition's weight and analysis count in step with its alternatives, and picks the
 * best analysis path.
 */
#include "parser/pitem_dcmp.h"

#include <algorithm>

#include "parser/tnode.h"

namespace lorvan {

bool cmp_PItemDcmp(const PItemDcmp& a, const PItemDcmp& b) { return a.weight() < b.weight(); }

void PItemDcmp::alternatives(const PItemWays* ways) {
  ways_ = ways;
  if (ways == nullptr) return;
  extra_weight_ += ways->copy_cost;
  weight_ += ways->copy_cost;
  // E.g. a step of weight 1.5 with copy cost 0.5 and a best alternative of 3 ends at 5.
  if (const PItemDcmp* b = best()) weight_ += b->weight();
}

void PItemDcmp::count_analyses(const TNode* owner) {
  analyses_ = best() != nullptr ? ways_->analyses : 1.0;
  if (node_ != nullptr && node_ != owner) analyses_ *= node_->analyses();
}

void PItemDcmpIterator::reset(const PItemDcmp& root) {
  path_.clear();
  for (PItemDcmp* d = root.best(); d != nullptr; d = d->best()) path_.push_back(d);
  // The walk starts below the root, so the root itself is not on the path.
  std::reverse(path_.begin(), path_.end());
}

}  // namespace lorvan
