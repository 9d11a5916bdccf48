// WeightMemo: the triple weights (head item, modifier item, relation type)
// already computed for the current sentence.  Many analyses attach the
// same modifier to the same head word under the same type; each such
// triple is weighed once per sentence and read back afterwards.
//
// Keys are the pointers themselves: the items of a sentence and the type
// texts they lead to do not change once its chart is made, and clear()
// forgets every triple before the next sentence reuses the items.  The
// slots carry the sentence stamp they were written under, so clear() only
// moves to a new stamp; the table doubles while it fills up and is kept
// for the sentences after, so a steady stream of sentences allocates
// nothing here.
//
// Ownership: owned by its parser; owns nothing the keys point to.
#ifndef LORVAN_PARSER_WEIGHT_MEMO_H_
#define LORVAN_PARSER_WEIGHT_MEMO_H_

#include <cstddef>
#include <vector>

namespace lorvan {

class PItem;

class WeightMemo {
 public:
  WeightMemo();
  WeightMemo(const WeightMemo&) = delete;
  WeightMemo& operator=(const WeightMemo&) = delete;

  // The weight stored for the triple since the last clear(), or null.
  const float* find(const PItem* head, const PItem* modifier, const char* type) const;
  // Stores the weight of a triple that find() does not know.
  void store(const PItem* head, const PItem* modifier, const char* type, float weight);
  // Forgets every triple.
  void clear();

 private:
  struct Slot {
    const PItem* head = nullptr;
    const PItem* modifier = nullptr;
    const char* type = nullptr;
    float weight = 0.0f;
    unsigned stamp = 0;  // the sentence written under; 0: never written
  };

  // The slot of the triple, or the empty slot where it belongs.
  std::size_t probe(const PItem* head, const PItem* modifier, const char* type) const;
  bool holds(const Slot& s, const PItem* head, const PItem* modifier, const char* type) const {
    return s.stamp == stamp_ && s.head == head && s.modifier == modifier && s.type == type;
  }
  void grow();

  std::vector<Slot> slots_;  // a power of two of them
  std::size_t used_ = 0;     // slots written under the current stamp
  unsigned stamp_ = 1;
};

}  // namespace lorvan

#endif  // LORVAN_PARSER_WEIGHT_MEMO_H_
