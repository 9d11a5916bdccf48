// Integer kinds.  Values are the operands' results taken as signed 32-bit
// integers; sums and differences wrap around.
//
//   (int-eq <e1> <e2>)    1 when the values are equal, else 0
//   (int-gt <e1> <e2>)    1 when the value of e1 is greater, else 0
//   (int-diff <e1> <e2>)  e1 - e2
//   (int-sum <e1> <e2>)   e1 + e2
//   (+1 [<e>]) (-1 [<e>]) the input plus / minus 1 (null counts as 0); with
//                         an inner expression, that expression receives it
//
// The two-operand kinds evaluate their operands on the input and give 0
// when the input is null or an operand is missing.  Any input; output type
// "int".  Expressions own their operands.  Evaluation keeps no state, so it
// is as thread-safe as the operands are.
#ifndef LORVAN_EXPR_INT_EXPS_H_
#define LORVAN_EXPR_INT_EXPS_H_

#include <cstdint>
#include <memory>

#include "expr/binary_func.h"
#include "expr/ladaptor.h"

namespace lorvan {

// The base of the two-operand kinds, and itself int-eq.
class IntEq : public BinaryFunc {
 public:
  IntEq();
  const char* type_name() const override { return "int-eq"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IntEq>(*this); }
  void* eval(void* input, int type) override;

 protected:
  // The result for the operand values a and b.
  virtual std::int32_t apply(std::int32_t a, std::int32_t b) const { return a == b; }
};

class IntGt : public IntEq {
 public:
  const char* type_name() const override { return "int-gt"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IntGt>(*this); }

 protected:
  std::int32_t apply(std::int32_t a, std::int32_t b) const override { return a > b; }
};

class IntDiff : public IntEq {
 public:
  const char* type_name() const override { return "int-diff"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IntDiff>(*this); }

 protected:
  std::int32_t apply(std::int32_t a, std::int32_t b) const override;
};

class IntSum : public IntEq {
 public:
  const char* type_name() const override { return "int-sum"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IntSum>(*this); }

 protected:
  std::int32_t apply(std::int32_t a, std::int32_t b) const override;
};

// The base of +1 and -1: adds a fixed step to the input.
class IntStep : public LAdaptor {
 public:
  void* convert(void* input) override;

 protected:
  explicit IntStep(std::int32_t step);

 private:
  std::int32_t step_;
};

class PlusOne : public IntStep {
 public:
  PlusOne() : IntStep(1) {}
  const char* type_name() const override { return "+1"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<PlusOne>(*this); }
};

class MinusOne : public IntStep {
 public:
  MinusOne() : IntStep(-1) {}
  const char* type_name() const override { return "-1"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MinusOne>(*this); }
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_INT_EXPS_H_
