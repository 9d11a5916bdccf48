/*
 * Decodes UTF-8 one character at a time and classifies code points. char_length checks the lead
 * byte and each continuation byte and falls back to a single byte for anything malformed;
 * code_point decodes with that length, so a malformed byte yields its own value. The classifiers
 * test fixed code point ranges, and is_punctuation_word steps through a word with char_length.
 */
#include "lexical/char_kinds.h"

namespace lorvan {
namespace {

bool in(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Continuation bytes have the bit pattern 10xxxxxx.
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length a lead byte announces: 1 for ASCII and for bytes that lead no
// sequence.
std::size_t announced_length(unsigned char b) {
  if (b < 0xC2) return 1;  // ASCII, continuation bytes, overlong leads
  if (b < 0xE0) return 2;
  if (b < 0xF0) return 3;
  if (b < 0xF5) return 4;
  // Bytes from 0xF5 up would encode values beyond U+10FFFF, so they stand alone.
  return 1;
}

}  // namespace

std::size_t char_length(std::string_view text, std::size_t i) {
  if (i >= text.size()) return 0;
  const std::size_t n = announced_length(static_cast<unsigned char>(text[i]));
  // A truncated sequence is one byte; for example, "\xE2\x82" at i=0 announces 3 bytes but only 2
  // remain, so the length is 1.
  if (n == 1 || i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if (!is_continuation(static_cast<unsigned char>(text[i + k]))) return 1;
  }
  return n;
}

char32_t code_point(std::string_view text, std::size_t i) {
  const std::size_t n = char_length(text, i);
  if (n == 0) return 0;
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (n == 1) return b0;
  // Indexed by length, this keeps the payload bits of the lead byte: 5, 4 or 3 bits. Example: C3
  // A9 gives (0xC3 & 0x1F) = 3, then (3 << 6) | 0x29 = U+00E9.
  static constexpr unsigned char kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t c = b0 & kLeadMask[n];
  for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return c;
}

bool is_white_code(char32_t c) {
  if (c < 0x80) return c == ' ' || in(c, 0x09, 0x0D) || in(c, 0x1C, 0x1F);
  return c == 0x85 || c == 0xA0 || c == 0x1680 || in(c, 0x2000, 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_punct_code(char32_t c) {
  if (c < 0x80) return in(c, 0x21, 0x2F) || in(c, 0x3A, 0x40) || in(c, 0x5B, 0x60) || in(c, 0x7B, 0x7E);
  if (in(c, 0xA1, 0xBF)) return c != 0xAA && c != 0xB2 && c != 0xB3 && c != 0xB5 && c != 0xB9 && c != 0xBA;
  return c == 0xD7 || c == 0xF7 || in(c, 0x2010, 0x2027) || in(c, 0x2030, 0x205E) ||
         in(c, 0x20A0, 0x20CF) || in(c, 0x2100, 0x214F) || in(c, 0x2190, 0x2BFF) ||
         in(c, 0x3001, 0x303F) || in(c, 0xFE30, 0xFE4F) || in(c, 0xFF01, 0xFF0F) ||
         in(c, 0xFF1A, 0xFF20) || in(c, 0xFF3B, 0xFF40) || in(c, 0xFF5B, 0xFF65) ||
         in(c, 0x1F000, 0x1FAFF);
}

bool is_punctuation_word(std::string_view word) {
  if (word.empty()) return false;
  // char_length is at least 1 inside the word, so the loop always advances and ends.
  for (std::size_t i = 0; i < word.size(); i += char_length(word, i)) {
    if (!is_punct_at(word, i)) return false;
  }
  return true;
}

}  // namespace lorvan
