/*
 * Text tests that return int values through int_to_value, or, for remove-prefix, a pointer into
 * the input. StrEq evaluates both operands on the input through operand_text and passes the two
 * texts to the virtual test(), so StrStr and StrPrefix override only test() and share init, eval
 * and the case flag.
 */
#include "expr/str_preds.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "command/irslist.h"
#include "expr/text_operand.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

bool same_letter(char a, char b) { return ascii_lower(a) == ascii_lower(b); }

bool equal_text(const char* a, const char* b, bool case_sensitive) {
  // strcasecmp runs only when case is ignored; an exact match passes either way.
  return std::strcmp(a, b) == 0 || (!case_sensitive && lorvan::strcasecmp(a, b) == 0);
}

}  // namespace

CharPred::CharPred() { set_input_type(char_ptr_type()); }

StrIs::StrIs() { set_output_type(int_type()); }

void StrIs::init(IRSlist* args) {
  case_sensitive_ = args->remove_flag(":case-sensitive");
  if (const char* text = args->get_val()) text_ = text;
}

void* StrIs::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || !text_) return nullptr;
  return int_to_value(equal_text(static_cast<const char*>(input), text_->c_str(), case_sensitive_));
}

StrEq::StrEq() { set_output_type(int_type()); }

void StrEq::init(IRSlist* args) {
  case_sensitive_ = args->remove_flag(":case-sensitive");
  BinaryFunc::init(args);
}

void* StrEq::eval(void* input, int type) {
  const char* a = operand_text(first_, input, type);
  const char* b = operand_text(second_, input, type);
  // A null operand text gives 0 without calling test().
  return int_to_value(a != nullptr && b != nullptr && test(a, b));
}

bool StrEq::test(const char* a, const char* b) const { return equal_text(a, b, case_sensitive_); }

bool StrStr::test(const char* a, const char* b) const {
  if (case_sensitive()) return std::strstr(a, b) != nullptr;
  const std::string_view text(a), part(b);
  // The empty part is checked first because std::search on an empty text returns end, so (strstr
  // "" "") would otherwise give 0 while std::strstr finds it.
  return part.empty() ||
         std::search(text.begin(), text.end(), part.begin(), part.end(), same_letter) != text.end();
}

bool StrPrefix::test(const char* a, const char* b) const {
  const std::string_view prefix(a), text(b);
  // Here a is the prefix and b the text; the size check keeps std::equal within the text.
  if (prefix.size() > text.size()) return false;
  if (case_sensitive()) return text.starts_with(prefix);
  return std::equal(prefix.begin(), prefix.end(), text.begin(), same_letter);
}

NullStr::NullStr() { set_output_type(int_type()); }

void* NullStr::eval(void* input, int type) {
  if (input == nullptr) return int_to_value(1);
  return int_to_value(gives_text(type) && *static_cast<const char*>(input) == '\0');
}

RemovePrefix::RemovePrefix() { set_output_type(char_ptr_type()); }

void RemovePrefix::init(IRSlist* args) { prefix_ = LExp::get_exp(args->first()); }

void* RemovePrefix::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const char* prefix = operand_text(prefix_, input, type);
  if (prefix == nullptr) return nullptr;
  char* text = static_cast<char*>(input);
  const std::size_t n = std::strlen(prefix);
  // strncmp with n = 0 matches, so an empty prefix returns the input; input "unhappy" with prefix
  // "un" gives "happy".
  return std::strncmp(text, prefix, n) == 0 ? text + n : nullptr;
}

}  // namespace lorvan
