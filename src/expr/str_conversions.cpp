/*
 * Implements text adaptors: StrAdaptor passes null through and hands each text to the subclass's
 * convert_text. The result either lives in the adaptor's buffer_ until its next conversion or
 * points into the input itself. Int2Str and Ent2Str write an int or a pointer value into a fixed
 * text_ array that each call overwrites.
 */
#include "expr/str_conversions.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "command/irslist.h"
#include "expr/text_operand.h"
#include "lexicon/porter.h"
#include "strbufs.h"

namespace lorvan {

StrAdaptor::StrAdaptor() : LAdaptor(char_ptr_type()) { set_input_type(char_ptr_type()); }

void* StrAdaptor::convert(void* input) {
  if (input == nullptr) return nullptr;
  return const_cast<char*>(convert_text(static_cast<const char*>(input)));
}

const char* InverseStr::convert_text(const char* text) {
  buffer_.assign(text);
  std::reverse(buffer_.begin(), buffer_.end());
  return buffer_.c_str();
}

const char* StemWord::convert_text(const char* text) {
  buffer_.assign(text);
  // When Stem returns 0, the unchanged input is given instead of the buffer.
  return Stem(buffer_) != 0 ? buffer_.c_str() : text;
}

const char* LastWord::convert_text(const char* text) {
  const char* word = text;
  // The result points into the input just past the last blank: "a b" gives "b", and "a b " gives
  // "".
  for (const char* p = text; *p != '\0'; ++p) {
    if (std::strchr(" \t\n\r", *p) != nullptr) word = p + 1;
  }
  return word;
}

const char* HTMLEscape::convert_text(const char* text) {
  buffer_ = StrBufs::quote_for_html(text);
  return buffer_.c_str();
}

const char* QuoteWhite::convert_text(const char* text) {
  const char* quoted = StrBufs::quote_white(text);
  // When quote_white gives back the input itself, nothing is copied.
  if (quoted == text) return text;
  buffer_.assign(quoted);
  return buffer_.c_str();
}

const char* RemovePunc::convert_text(const char* text) {
  buffer_.clear();
  for (const char* p = text; *p != '\0'; ++p) {
    // An apostrophe after kept bytes ends the word ("don't" gives "don"); a leading one is dropped
    // as punctuation.
    if (*p == '\'' && !buffer_.empty()) break;
    if (*p != '-' && std::ispunct(static_cast<unsigned char>(*p))) continue;
    buffer_.push_back(*p);
  }
  return buffer_.c_str();
}

void RemoveChar::init(IRSlist* args) {
  IRSlist* first = args->first();
  // A leading atom names the bytes to drop; the rest of the arguments go to StrAdaptor::init.
  if (first != nullptr && !first->is_list()) dropped_.init(args->get_val());
  StrAdaptor::init(args);
}

const char* RemoveChar::convert_text(const char* text) {
  buffer_.clear();
  for (const char* p = text; *p != '\0'; ++p) {
    if (!dropped_.includes(*p)) buffer_.push_back(*p);
  }
  return buffer_.c_str();
}

Int2Str::Int2Str() : LAdaptor(char_ptr_type()) { set_input_type(int_type()); }

void* Int2Str::convert(void* input) {
  std::snprintf(text_, sizeof text_, "%d", static_cast<int>(value_to_int(input)));
  return text_;
}

Ent2Str::Ent2Str() : LAdaptor(char_ptr_type()) {}

void* Ent2Str::convert(void* input) {
  // Lowercase hex without a prefix: 0x1a2b gives "1a2b".
  std::snprintf(text_, sizeof text_, "%" PRIxPTR, reinterpret_cast<std::uintptr_t>(input));
  return text_;
}

}  // namespace lorvan
