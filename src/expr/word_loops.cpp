/*
 * Implements exist-word and all-words on top of LoopOnStr: init takes an optional leading atom as
 * the delimiters and then the test, and tally cuts the input in buffer_ and counts pieces and
 * passes, which each eval turns into its result.
 */
#include "expr/word_loops.h"

#include "command/irslist.h"
#include "expr/text_operand.h"

namespace lorvan {

LoopOnStr::LoopOnStr() : delimiters_(" \t\n\r") {}

void LoopOnStr::init(IRSlist* args) {
  IRSlist* first = args->first();
  // Only an atom with a value is read as delimiters; a list in that place is taken as the test
  // itself.
  if (first != nullptr && !first->is_list() && first->val() != nullptr) {
    delimiters_.init(args->get_val());
  }
  test_ = LExp::get_exp(args->first());
}

// Delimiters become NUL bytes, so "a  b" becomes a\0\0b: pieces start at 0 and 3, and the empty
// one at 2 is skipped.
LoopOnStr::Tally LoopOnStr::tally(const char* text, int type, bool stop_at_pass) {
  buffer_.assign(text);
  for (char& c : buffer_) {
    if (delimiters_.includes(c)) c = '\0';
  }
  Tally t;
  for (std::size_t i = 0; i < buffer_.size();
       i += std::char_traits<char>::length(&buffer_[i]) + 1) {
    if (buffer_[i] == '\0') continue;
    ++t.pieces;
    if (test_.eval(&buffer_[i], type) == nullptr) continue;
    ++t.passed;
    if (stop_at_pass) break;
  }
  return t;
}

ExistWord::ExistWord() { set_output_type(int_type()); }

void* ExistWord::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || !has_test()) return nullptr;
  return int_to_value(tally(static_cast<const char*>(input), type, true).passed > 0);
}

AllWords::AllWords() { set_output_type(char_ptr_type()); }

void* AllWords::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || !has_test()) return nullptr;
  const Tally t = tally(static_cast<const char*>(input), type, false);
  return t.passed == t.pieces ? input : nullptr;
}

}  // namespace lorvan
