// DcmpTable: the decompositions of a forest's items -- for every item the
// one step that makes it (a merge, a projection or a lexical item) and,
// for every item of a packed chain that is reached, the sum of the ways of
// making it and the items packed behind it.  Each is made once, on first
// request, and shared by every node and step that reaches it, so the
// forest grows with the chart rather than with the number of analyses.
//
// Ownership: owned by its forest; owns every step and sum it made and
// points to the forest (for nodes and weights) and to the parser's items.
#ifndef LORVAN_PARSER_DCMP_TABLE_H_
#define LORVAN_PARSER_DCMP_TABLE_H_

#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "parser/pitem_dcmp.h"

namespace lorvan {

class DepRel;
class ParseForest;
class PItem;

class DcmpTable {
 public:
  explicit DcmpTable(ParseForest& forest) : forest_(forest) {}
  DcmpTable(const DcmpTable&) = delete;
  DcmpTable& operator=(const DcmpTable&) = delete;

  // The ways of making `item` and every item packed behind it.  Ways
  // requested again while they are being summed (a chart whose items
  // derive from themselves) are none there.
  const PItemWays& ways(PItem* item);

  // Makes room for the decompositions of `items` items.
  void reserve(std::size_t items);

  // The steps and sums made: the table's size.
  std::size_t size() const { return steps_.size() + sums_.size(); }

 private:
  struct Sum {
    PItemWays ways;
    bool done = false;
  };

  // Sums up the ways of x from its own and those of the items behind it,
  // which are summed already.
  void sum_up(PItem* x);
  // The ways x adds itself: its step, or, for a plain copy, its cost and
  // the ways of its head.
  PItemWays own_ways(PItem* x);
  // The finished sum of x, or none.
  const PItemWays& summed(const PItem* x) const;
  // The step that makes x (x has a modifier, a relation or no head).
  PItemDcmp* step(PItem* x);
  PItemDcmp* make_step(PItem* x, int head, PItem* part, DepRel* rel, TNode* node);
  float merge_weight(PItem* x) const;

  ParseForest& forest_;
  std::deque<PItemDcmp> steps_;
  std::unordered_map<const PItem*, PItemDcmp*> step_of_;
  std::unordered_map<const PItem*, Sum> sums_;
  std::vector<PItem*> pending_;  // chain members waiting to be summed
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_DCMP_TABLE_H_
