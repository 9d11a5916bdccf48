// str-sim: how alike two texts are, as an integer 0 .. (above) 1000.
//
//   (str-sim (ident) (str walked))   on walking gives 444
//
// Both operands are evaluated on the input.  Two null texts score 1000, one
// null text 0.  When either text is shorter than 4 bytes the score is 1000
// for texts equal regardless of case, else 0.  Otherwise each text becomes
// a weighted key set: each of its overlapping three-byte sequences, lowered,
// weighs 1 (repeats add up), and each maximal run of bytes that are not
// punctuation, as written, weighs its length.  With f the sum, over the keys
// the two sets share, of the smaller weight, and n_a, n_b the numbers of
// three-byte sequences, the score is 1000 * 2f / (n_a + n_b), truncated.
// A text therefore scores above 1000 with itself.
//
// The key sets are built in scratch buffers of the expression, reused from
// one evaluation to the next, so evaluation is not thread-safe.
// Expressions own their operands.
#ifndef LORVAN_EXPR_STR_SIM_H_
#define LORVAN_EXPR_STR_SIM_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/binary_func.h"

namespace lorvan {

class StrSim : public BinaryFunc {
 public:
  StrSim();
  const char* type_name() const override { return "str-sim"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StrSim>(*this); }
  void* eval(void* input, int type) override;

 private:
  // The score of two texts, as above.
  long similarity(const char* a, const char* b);

  struct Key {
    std::string_view text;
    long weight;
  };
  // The weighted keys of one text, sorted by text with equal keys merged.
  // The lowered sequences live in `lowered`.
  struct KeySet {
    std::string lowered;
    std::vector<Key> keys;
    void build(std::string_view text);
  };
  // The sum over the shared keys of the smaller weight.
  static long shared_weight(const KeySet& a, const KeySet& b);

  KeySet a_;
  KeySet b_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_STR_SIM_H_
