// LiteralSet: the strings a simple pattern can match, for testing a text
// without running the regular-expression matcher.
//
// A pattern is simple when, after an optional leading '^', it is a sequence
// of ordinary bytes, escaped bytes ("\."), bracket classes and at most one
// parenthesised group of alternatives, each alternative again a sequence of
// those, optionally followed by a final '$'; or when it is ".*" followed by
// such a sequence and '$':
//
//   (VERB|AUX)$       {"VERB", "AUX"}, whole text
//   [Aa]s$            {"As", "as"}, whole text
//   [0-9$]            eleven one-byte strings, as a prefix
//   .*(ed|ing)$       {"ed", "ing"}, as a suffix
//
// A class lists bytes and ranges ("[A-Za-z]"); a ']' or '-' first, or a '-'
// last, stands for itself (a backslash there too, as for the matcher).
// Other repetitions and '.', negated classes, empty alternatives and nested
// groups make a pattern not simple, and so does one that stands for more
// than kMaxStrings strings.
//
// LiteralSet::of(pattern) gives the set, or nothing for a pattern that is
// not simple.  matches(text) answers as the pattern anchored at the start
// does (RegExp(pattern, true, nullptr).match(text) >= 0): with the final '$'
// the text must be one of the strings, without it one of them must begin
// the text, and after ".*" one of them must end it.  Matching is
// case-sensitive, as the matcher's is.  matches() allocates nothing.
#ifndef LORVAN_EXPR_LITERAL_SET_H_
#define LORVAN_EXPR_LITERAL_SET_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lorvan {

class LiteralSet {
 public:
  static constexpr std::size_t kMaxStrings = 64;

  static std::optional<LiteralSet> of(const char* pattern);

  bool matches(const char* text) const;

 private:
  LiteralSet() = default;
  bool contains(std::string_view text) const;
  bool ends_with_one(const char* text) const;

  std::vector<std::string> strings_;  // without duplicates, none empty
  std::vector<std::size_t> lengths_;  // the lengths of strings_, ascending, distinct
  bool whole_ = false;                // the pattern ends with '$'
  bool suffix_ = false;               // the pattern starts with ".*"
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_LITERAL_SET_H_
