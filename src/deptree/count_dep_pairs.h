// (count-dep-pairs [:is-freq-pair E] [:is-freq-word E] [:unrelated-pos E]
//                  [:get-pos E] [:pos-only] [:root])
// compiles its options and evaluates to 0 with no other effect.  Without
// :is-freq-word the word test is (in top15k.txt :hashsize 20011), which
// reads the word list top15k.txt from the search path when there is one.
//
// The compiled options are owned by the expression and copied with it.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_COUNT_DEP_PAIRS_H_
#define LORVAN_DEPTREE_COUNT_DEP_PAIRS_H_

#include <memory>

#include "expr/lexp.h"

namespace lorvan {

class CountDepPairs : public LExp {
 public:
  CountDepPairs();
  const char* type_name() const override { return "count-dep-pairs"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CountDepPairs>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void*, int) override { return nullptr; }

 private:
  SubExp is_freq_pair_;
  SubExp is_freq_word_;
  SubExp unrelated_pos_;
  SubExp get_pos_;
  bool pos_only_ = false;
  bool root_ = false;
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_COUNT_DEP_PAIRS_H_
