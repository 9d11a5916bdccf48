// DcmpTable: the decompositions of a forest's items -- for every item the
// one step that makes it (a merge, a projection or a lexical item) and,
// for every item reached as a head part, the list of the ways of making it
// and the items packed behind it.  Each is made once, on first request,
// and shared by every node and step that reaches it, so the forest grows
// with the chart rather than with the number of analyses.
//
// Ownership: owned by its forest; owns every step and list it made and
// points to the forest (for nodes and weights) and to the parser's items.
#ifndef LORVAN_PARSER_DCMP_TABLE_H_
#define LORVAN_PARSER_DCMP_TABLE_H_

#include <cstddef>
#include <deque>
#include <unordered_map>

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

  // The ways of making `item` and every item packed behind it, cheapest
  // first.  A list requested again while it is being made (a chart whose
  // items derive from themselves) is empty there.
  const PItemDcmpList& ways(PItem* item);

  // The steps made plus the entries of all lists: the table's size.
  std::size_t size() const { return steps_.size() + entries_; }

 private:
  struct Entry {
    PItemDcmpList list;
    bool done = false;
  };

  // Adds the ways x contributes: its own step, or, for a plain copy, its
  // cost and the ways of its head.
  void add_ways(PItemDcmpList& list, PItem* x);
  // The step that makes x (x has a modifier, a relation or no head).
  PItemDcmp* step(PItem* x);
  PItemDcmp* make_step(PItem* x, int head, PItem* part, DepRel* rel, TNode* node);
  float merge_weight(PItem* x) const;

  ParseForest& forest_;
  std::deque<PItemDcmp> steps_;
  std::unordered_map<const PItem*, PItemDcmp*> step_of_;
  std::unordered_map<const PItem*, Entry> lists_;
  std::size_t entries_ = 0;
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_DCMP_TABLE_H_
