// CollectedItems: lexical items gathered before the lattice is changed
// (deleting while walking a position list would skip items), or the values
// of several expressions gathered before they are combined.
//
//   CollectedItems doomed;
//   for (LexItem* i : *a->bucket(p)) if (test(i)) doomed.add(i);
//   for (LexItem* i : doomed.items()) a->del(i);
//
// All collections share one process-wide vector used as a stack: each takes
// the part above where the stack stood when it was made and gives it back
// when destroyed, so a condition evaluated while collecting may collect in
// turn, and after the first sentences collecting allocates nothing.
// Collections must be destroyed in the reverse order of making (automatic
// variables are).  Not thread-safe (nothing in the program is).
#ifndef LORVAN_LEXICAL_COLLECTED_ITEMS_H_
#define LORVAN_LEXICAL_COLLECTED_ITEMS_H_

#include <cstddef>
#include <span>
#include <vector>

namespace lorvan {

class LexItem;

class CollectedItems {
 public:
  CollectedItems() : base_(stack().size()) {}
  CollectedItems(const CollectedItems&) = delete;
  CollectedItems& operator=(const CollectedItems&) = delete;
  ~CollectedItems() { stack().resize(base_); }

  void add(LexItem* item) { stack().push_back(item); }
  // What was added, in order; valid until the next add().
  std::span<LexItem* const> items() const {
    return {stack().data() + base_, stack().size() - base_};
  }
  bool empty() const { return stack().size() == base_; }

 private:
  static std::vector<LexItem*>& stack() {
    static std::vector<LexItem*> items;
    return items;
  }
  std::size_t base_;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_COLLECTED_ITEMS_H_
