// The expression kind that feeds the words of an analysed sentence to the
// proximity-feature extractor (proxy_fts.h):
//
//   (assert-adj-words-in-deps [:cond C] [:exclude X] [:surface]
//                             :db DB [:rel R] [:middle-cond E]
//                             [:window-size N] [:directional])
//
// Input "RSTree*", a node of a dependency structure.  With :surface the
// sentence's surface words are used.  Otherwise the nodes of the input's
// subtree (post-order) give their roots at their word positions, except
// that a node for which C is false (C on the node, "RSTree*"), or whose
// root satisfies X ("char*"), leaves its position out; positions no node
// gives take the surface word unless X holds for it.  The words, in
// sentence order, go to the extractor.  Result 0.
//
// Ownership: the expression owns its conditions, its extractor and the
// scratch lists it reuses from one evaluation to the next.  Not
// thread-safe.
#ifndef LORVAN_PARSER_ADJ_WORDS_EXP_H_
#define LORVAN_PARSER_ADJ_WORDS_EXP_H_

#include <memory>
#include <vector>

#include "expr/lexp.h"
#include "parser/proxy_fts.h"

namespace lorvan {

class DepTree;

class AssertAdjWordsInDeps : public LExp {
 public:
  AssertAdjWordsInDeps();
  const char* type_name() const override { return "assert-adj-words-in-deps"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<AssertAdjWordsInDeps>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // Fills slots_ from the roots of `top`'s subtree.
  void fill_from_tree(DepTree* top);
  // Whether X holds for `word`.
  bool excluded(const char* word) const;

  SubExp cond_;
  SubExp exclude_;
  bool surface_ = false;
  ProxyFts fts_;
  std::vector<const char*> slots_;  // by word position; null: not given
  std::vector<const char*> words_;
};

// Registers assert-adj-words-in-deps.  Runs once.
void adj_words_exp_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_ADJ_WORDS_EXP_H_
