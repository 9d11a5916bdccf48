/*
 * Evaluates format by clearing one reused buffer and appending each stored item in order: a
 * literal as is, an int-typed sub-expression as decimal digits, and any other sub-expression as
 * its text.
 */
#include "expr/format_str.h"

#include <charconv>

#include "command/irslist.h"
#include "expr/text_operand.h"

namespace lorvan {

FormatStr::FormatStr() { set_output_type(char_ptr_type()); }

void FormatStr::init(IRSlist* args) {
  for (IRSlist* a = args->first(); a != nullptr; a = a->next()) {
    if (!a->is_list()) {
      if (a->val() != nullptr) items_.push_back(Item{a->val(), {}});
    } else if (std::unique_ptr<LExp> e = LExp::get_exp(a)) {
      // A list that fails to compile is dropped, not kept as an empty item.
      items_.push_back(Item{"", std::move(e)});
    }
  }
}

void FormatStr::append(const Item& item, void* input, int type) {
  if (!item.exp) {
    buffer_ += item.literal;
  } else if (item.exp.output_type() == int_type()) {
    // Room for any 64-bit long with its sign.
    char digits[24];
    const long n = value_to_int(item.exp.eval(input, type));
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  } else if (const char* text = operand_text(item.exp, input, type)) {
    buffer_ += text;
  }
}

void* FormatStr::eval(void* input, int type) {
  buffer_.clear();
  for (const Item& item : items_) append(item, input, type);
  return buffer_.data();
}

}  // namespace lorvan
