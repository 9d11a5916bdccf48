// ParseBudget: the most work the chart of one sentence may take -- the
// parse items made by combining items (the seeds, one per lexical item,
// are bounded by the lexical lattice and are not counted) -- and whether
// the current sentence has spent it.  A spent budget is reported once per
// sentence on standard error; the chart then stops growing and the parser
// reads the cheapest cover of what was built.  Everything else a parse
// builds is bounded through the items: the forest holds at most one node,
// one step and one sum per item, and the cover of the roots is linear in
// the words once a sentence is long.
//
// Set by the parser keyword :max-items.  Not thread-safe, like the parser
// that owns it.
#ifndef LORVAN_PARSER_PARSE_BUDGET_H_
#define LORVAN_PARSER_PARSE_BUDGET_H_

namespace lorvan {

class ParseBudget {
 public:
  // Far above what any sentence of ordinary text needs.
  static constexpr long kDefaultItems = 40000;

  long max_items() const { return max_items_; }
  // A limit below 1 is refused (false) and changes nothing.
  bool max_items(long n);

  // True when `made` combined items leave nothing of the budget; the first
  // time in a sentence prints one line naming `parser` on standard error.
  bool spent(long made, const char* parser);
  // Whether the current sentence has spent its budget.
  bool was_spent() const { return was_spent_; }
  // Starts a new sentence.
  void restart() { was_spent_ = false; }

 private:
  long max_items_ = kDefaultItems;
  bool was_spent_ = false;
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_PARSE_BUDGET_H_
