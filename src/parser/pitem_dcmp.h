// PItemDcmp: one way of making a parse item -- the step that refers to a
// part of the item (its head part, a modifier attached to it, or the
// lexical item itself) with the relation of the step, and the alternative
// ways of making the rest of the item, cheapest first.  PItemDcmpList is
// such a list of alternatives: the ways of making one item together with
// its packed alternatives.  PItemDcmpIterator holds the analysis chosen
// from a node's decompositions: one decomposition per level, deepest first.
//
// A forest makes each step and each list once and shares them: the same
// head part is reached from every item grown from it, so a step points to
// its list of alternatives instead of owning a copy.
//
// Ownership: steps and lists are owned by their forest's DcmpTable (a
// node's root decomposition by its node); a step points to its list, the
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

// The ways of making an item and its packed alternatives, cheapest first
// (equal weights in the order they were made), and the summed cost of the
// plain copies met on the way, which the list's users add to their own.
struct PItemDcmpList {
  std::vector<PItemDcmp*> ways;
  float copy_cost = 0.0f;
  // The number of analyses: the sum over the ways.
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

  // The alternatives, cheapest first; empty without any.
  const std::vector<PItemDcmp*>& alternatives() const;
  // Makes `list` this step's alternatives: its plain-copy cost and its
  // best weight join this step's weight (and the copy cost its extra
  // weight).
  void alternatives(const PItemDcmpList* list);
  // The cheapest alternative, or null.
  PItemDcmp* best() const;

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
  const PItemDcmpList* alternatives_ = nullptr;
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
