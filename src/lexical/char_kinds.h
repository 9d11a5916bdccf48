// Character kinds of running text read as UTF-8: where a character ends,
// which code point it is, and whether it is white space, punctuation (or a
// symbol) or a letter.  Used where text is split into words and where
// words are told apart from punctuation.
//
// A byte that does not begin a well-formed UTF-8 sequence (a stray
// continuation byte, a truncated sequence) is a character of one byte and
// counts as a letter, so no input is ever dropped or misread as white
// space.  Stateless; thread-safe.
#ifndef LORVAN_LEXICAL_CHAR_KINDS_H_
#define LORVAN_LEXICAL_CHAR_KINDS_H_

#include <cstddef>
#include <string_view>

namespace lorvan {

// The length in bytes of the character that begins at `i` (1..4, never
// past the end of `text`); 0 when `i` is at or past the end.
std::size_t char_length(std::string_view text, std::size_t i);

// The code point of the character at `i` (its byte value for a malformed
// one); 0 past the end.
char32_t code_point(std::string_view text, std::size_t i);

// White space: the ASCII controls \t \n \v \f \r and 0x1c-0x1f, the blank,
// U+0085, the no-break space U+00A0, U+1680, U+2000-U+200A, U+2028,
// U+2029, U+202F, U+205F and U+3000.
bool is_white_code(char32_t c);
// Punctuation and symbols: ASCII punctuation, Latin-1 signs (U+00A1-U+00BF
// other than the ordinal indicators and superscripts, U+00D7, U+00F7), the
// general punctuation, currency, arrow, mathematical, technical, box,
// shape and dingbat blocks (U+2010-U+2BFF), CJK and full-width
// punctuation, and emoji (U+1F000-U+1FAFF).
bool is_punct_code(char32_t c);

// The kinds of the character at `i`.
inline bool is_white_at(std::string_view text, std::size_t i) {
  return i < text.size() && is_white_code(code_point(text, i));
}
inline bool is_punct_at(std::string_view text, std::size_t i) {
  return i < text.size() && is_punct_code(code_point(text, i));
}
// A letter or digit: neither white nor punctuation.
inline bool is_letter_at(std::string_view text, std::size_t i) {
  if (i >= text.size()) return false;
  const char32_t c = code_point(text, i);
  return !is_white_code(c) && !is_punct_code(c);
}

// Whether every character of `word` is punctuation (false for "").
bool is_punctuation_word(std::string_view word);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_CHAR_KINDS_H_
