// Expression kinds of lexical-rule actions and preconditions that work on
// the analyzer or on a single item rather than on the match:
//
//   (register-name LIST)    input an item: records its root with its
//                           attribute-vector meaning in the antecedent
//                           list LIST (found when compiled); the item
//   (set-mixed-case [V])    input the analyzer: without V its mixed-case
//                           flag; with V (0 when it begins with '0', else
//                           1) sets the flag and gives the analyzer
//   (is-mixed-case)         input the analyzer: the analyzer when its
//                           mixed-case flag is set, else null
//   (segment-with-unigram)  input the analyzer: keeps one cheapest
//                           segmentation (pickLexItemsWithUnigrams); 0
//
// Ownership: register-name points at its list, a named object that
// outlives it.  Not thread-safe.
#ifndef LORVAN_LEXICAL_ANALYZER_EXPS_H_
#define LORVAN_LEXICAL_ANALYZER_EXPS_H_

#include <memory>

#include "expr/lexp.h"

namespace lorvan {

class AntecedentList;

class RegisterName : public LExp {
 public:
  RegisterName();
  const char* type_name() const override { return "register-name"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<RegisterName>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  AntecedentList* list_ = nullptr;
};

// The base of the kinds whose input is the analyzer.
class AnalyzerExp : public LExp {
 public:
  AnalyzerExp();
};

class SetMixedCase : public AnalyzerExp {
 public:
  const char* type_name() const override { return "set-mixed-case"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<SetMixedCase>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  int value_ = -1;  // -1: only read the flag
};

class IsMixedCase : public AnalyzerExp {
 public:
  const char* type_name() const override { return "is-mixed-case"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IsMixedCase>(*this); }
  void* eval(void* input, int type) override;
};

class SegmentWithUnigram : public AnalyzerExp {
 public:
  const char* type_name() const override { return "segment-with-unigram"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<SegmentWithUnigram>(*this);
  }
  void* eval(void* input, int type) override;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_ANALYZER_EXPS_H_
