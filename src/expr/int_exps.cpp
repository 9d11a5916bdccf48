/*
 * Implements the integer kinds: operands are truncated to 32 bits and combined in unsigned
 * arithmetic, so sums and differences wrap instead of overflowing.
 */
#include "expr/int_exps.h"

#include "expr/text_operand.h"

namespace lorvan {

namespace {

std::int32_t as_int32(const void* value) { return static_cast<std::int32_t>(value_to_int(value)); }

// Two's-complement sum without signed overflow.
std::int32_t wrapping_sum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

IntEq::IntEq() { set_output_type(int_type()); }

void* IntEq::eval(void* input, int type) {
  if (input == nullptr || !first_ || !second_) return nullptr;
  return int_to_value(
      apply(as_int32(first_.eval(input, type)), as_int32(second_.eval(input, type))));
}

std::int32_t IntDiff::apply(std::int32_t a, std::int32_t b) const {
  // Subtracts by adding the unsigned negation. For a = 5 and b = 3, 0u - 3 is 0xFFFFFFFD, which
  // reads back as -3, and 5 + -3 gives 2.
  return wrapping_sum(a, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(b)));
}

std::int32_t IntSum::apply(std::int32_t a, std::int32_t b) const { return wrapping_sum(a, b); }

IntStep::IntStep(std::int32_t step) : LAdaptor(int_type()), step_(step) {}

void* IntStep::convert(void* input) { return int_to_value(wrapping_sum(as_int32(input), step_)); }

}  // namespace lorvan
