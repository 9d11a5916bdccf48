// CompleteArgExp<N>: a function-backed expression kind (FixedArgExp<N>)
// whose N arguments must all be written.  One that is short of arguments
// is reported when compiled -- "<usage> is missing an argument" -- and
// then gives null without calling its function, so an action that would
// act on every candidate for want of a condition does nothing instead.
//
//   LExp::exp_proto(std::make_unique<CompleteArgExp<3>>(
//                       "(delete-if LOW HIGH COND)", "delete-if", del_if,
//                       "Match*", nullptr, "int", "int", "LExp*"),
//                   nullptr, nullptr);
//
// Ownership: `usage` must outlive the expression (a literal).  Not
// thread-safe.
#ifndef LORVAN_LEXICAL_COMPLETE_ARG_EXP_H_
#define LORVAN_LEXICAL_COMPLETE_ARG_EXP_H_

#include <iostream>
#include <memory>

#include "command/irslist.h"
#include "expr/marg_exp.h"

namespace lorvan {

template <int N>
class CompleteArgExp : public FixedArgExp<N> {
 public:
  template <class... TypeNames>
  CompleteArgExp(const char* usage, const char* name, typename FixedArgExp<N>::Func func,
                 const char* input_type, const char* output_type, TypeNames... arg_type_names)
      : FixedArgExp<N>(name, func, input_type, output_type, arg_type_names...), usage_(usage) {}

  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CompleteArgExp>(*this);
  }
  void init(IRSlist* args) override {
    int count = 0;
    for (IRSlist* e = args->first(); e != nullptr; e = e->next()) ++count;
    complete_ = count >= N;
    if (!complete_) std::cerr << usage_ << " is missing an argument\n";
    FixedArgExp<N>::init(args);
  }
  void* eval(void* input, int type) override {
    return complete_ ? FixedArgExp<N>::eval(input, type) : nullptr;
  }

 private:
  const char* usage_;
  bool complete_ = false;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_COMPLETE_ARG_EXP_H_
