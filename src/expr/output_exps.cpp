/*
 * Implements the writing expressions: print-str and its subclasses pad and flush-output find their
 * target through an optional stream sub-expression and fall back to standard output. write-to-file
 * writes its input into a file whose name a sub-expression gives.
 */
#include "expr/output_exps.h"

#include <fstream>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/text_operand.h"

namespace lorvan {

namespace {

bool gives_stream(int t) {
  // The ids are looked up once; -1, an untyped result, also counts as a stream.
  static const int stream = arg_type_id("stream*");
  static const int ostream = arg_type_id("ostream*");
  return t == -1 || t == stream || t == ostream;
}

// The text of the keyword argument `key`, removed from `args`; "" without.
std::string take_text(IRSlist* args, const char* key) {
  const char* text = args->remove_val(key, true);
  return text != nullptr ? text : "";
}

}  // namespace

PrintStr::PrintStr() { set_output_type(int_type()); }

void PrintStr::init(IRSlist* args) {
  // The keyword arguments come off first, so the first remaining element is the stream expression
  // when it is a list.
  prefix_ = take_text(args, ":prefix");
  suffix_ = take_text(args, ":suffix");
  if (args->first() != nullptr && args->first()->is_list()) stream_ = LExp::get_exp(args->first());
}

std::ostream* PrintStr::stream(void* input, int type) const {
  // Checking the output type first keeps a value that is not a stream from being cast.
  if (!stream_ || !gives_stream(stream_.output_type())) return nullptr;
  return static_cast<std::ostream*>(stream_.eval(input, type));
}

void* PrintStr::eval(void* input, int type) {
  if (!valid_arg_type(type)) return nullptr;
  std::ostream* out = stream(input, type);
  std::ostream& to = out != nullptr ? *out : std::cout;
  to << prefix_ << (input != nullptr ? static_cast<const char*>(input) : "(null)");
  // Standard output is flushed here only when a stream expression exists but gave no stream.
  if (out == nullptr && has_stream_exp()) to.flush();
  to << suffix_;
  return nullptr;
}

PadStr::PadStr() {
  set_input_type(-1);
  set_output_type(-1);
}

void PadStr::init(IRSlist* args) {
  // TEXT is taken before PrintStr::init so that the stream list is the first element there.
  if (const char* text = args->get_val()) text_ = text;
  PrintStr::init(args);
}

void* PadStr::eval(void* input, int type) {
  if (std::ostream* out = stream(input, type)) {
    *out << text_;
  } else {
    std::cout << text_ << std::flush;
  }
  return input;
}

FlushOutput::FlushOutput() {
  set_input_type(-1);
  set_output_type(-1);
}

void* FlushOutput::eval(void* input, int type) {
  std::ostream* out = stream(input, type);
  (out != nullptr ? *out : std::cout).flush();
  return input;
}

WriteToFile::WriteToFile() { set_output_type(char_ptr_type()); }

void WriteToFile::init(IRSlist* args) {
  // :mode is removed and dropped so that the file-name expression comes first.
  args->remove_arg(":mode", true);
  file_name_ = LExp::get_exp(args->first());
}

void* WriteToFile::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const char* name = operand_text(file_name_, input, type);
  if (name == nullptr) return nullptr;
  std::ofstream file(name, std::ios::out | std::ios::trunc);
  file << static_cast<const char*>(input);
  file.flush();
  return input;
}

}  // namespace lorvan
