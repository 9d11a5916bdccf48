// PItemDcmp: one way of making a parse item -- the step that refers to a
// part of the item (its head part, a modifier attached to it, or the
// lexical item itself) with the relation of the step, and the ways of
// making the rest of the item.  PItemWays sums up such ways: the ways of
// making one item together with the items packed behind it, of which the
// forest keeps the cheapest, their number of analyses and the cost of the
// plain copies met on the way.  PItemDcmpIterator holds the analysis
// chosen from a node's decompositions: one decomposition per level,
// deepest first.
//
// A forest makes each step and each sum once and shares them: the same
// head part is reached from every item grown from it, and an item's sum is
// made from the sum of the items packed behind it.
//
// Ownership: steps and sums are owned by their forest's DcmpTable (a
// node's root decomposition by its node); a step points to its sum, the
// item, the relation and the forest node without owning them.  The
// iterator points into decompositions owned elsewhere.
#ifndef LORVAN_PARSER_PITEM_DCMP_H_
#define LORVAN_PARSER_PITEM_DCMP_H_

#include <vector>

namespace lorvan {

class DepRel;
class PItem;
class PItemDcmp;
class TNode;

// The ways of making an item and the items packed behind it: the cheapest
// (of equal ones the first made), the summed cost of the plain copies met
// on the way, which the users add to their own, and the number of
// analyses of all the ways.
struct PItemWays {
  PItemDcmp* best = nullptr;
  float copy_cost = 0.0f;
  double analyses = 0.0;
};

class PItemDcmp {
 public:
  // A decomposition referring to `item` through `rel` (either may be
  // null); `head` is 1 when the item is the head part (or the lexical
  // item), 0 for an attached modifier.
  PItemDcmp(int head, PItem* item, DepRel* rel, TNode* node)
      : head_(head), item_(item), rel_(rel), node_(node) {}
  PItemDcmp(const PItemDcmp&) = delete;
  PItemDcmp& operator=(const PItemDcmp&) = delete;

  int head() const { return head_; }
  PItem* pitem() const { return item_; }
  DepRel* rel() const { return rel_; }
  TNode* tnode() const { return node_; }

  // The weight of the best analysis below and including this step, and
  // the weight of the step itself.
  float weight() const { return weight_; }
  void weight(float w) { weight_ = w; }
  float extra_weight() const { return extra_weight_; }
  void extra_weight(float w) { extra_weight_ = w; }

  // Makes `ways` this step's alternatives: their plain-copy cost and the
  // best one's weight join this step's weight (and the copy cost its
  // extra weight).
  void alternatives(const PItemWays* ways);
  // The cheapest alternative, or null.
  PItemDcmp* best() const { return ways_ != nullptr ? ways_->best : nullptr; }

  // The number of analyses, as counted by count_analyses().
  double analyses() const { return analyses_; }
  // Counts the analyses once the alternatives and the node referred to
  // are complete: the alternatives' number (1 without any), times the
  // number of the node referred to unless that node is `owner` (a lexical
  // item's step refers to its own node).
  void count_analyses(const TNode* owner);

 private:
  int head_;
  PItem* item_;
  DepRel* rel_;
  TNode* node_;
  float weight_ = 0.0f;
  float extra_weight_ = 0.0f;
  const PItemWays* ways_ = nullptr;
  double analyses_ = 1.0;
};

// Ascending order of weight (strict less-than).
bool cmp_PItemDcmp(const PItemDcmp& a, const PItemDcmp& b);

class PItemDcmpIterator {
 public:
  // Chooses the best analysis below `root`: at every level the cheapest
  // alternative, descending into its alternatives.
  void reset(const PItemDcmp& root);
  // The chosen decompositions, deepest first; empty when there is no
  // analysis.
  const std::vector<PItemDcmp*>& singles() const { return path_; }
  bool empty() const { return path_.empty(); }

 private:
  std::vector<PItemDcmp*> path_;
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_PITEM_DCMP_H_
