/*
 * Cached type ids and the guarded reading of an operand's text.
 */
#include "expr/text_operand.h"

#include "command/arg_types.h"

namespace lorvan {

int char_ptr_type() {
  static const int id = arg_type_id("char*");
  return id;
}

int int_type() {
  static const int id = arg_type_id("int");
  return id;
}

const char* operand_text(const SubExp& operand, void* input, int type) {
  // Returns null before evaluating when the operand is absent or not text-typed.
  if (!operand || !gives_text(operand.output_type())) return nullptr;
  return static_cast<const char*>(operand.eval(input, type));
}

}  // namespace lorvan
