// RegExp: a compiled regular expression (regexp.h) with an optional
// replacement text, as the expression language and the commands that take
// patterns use it.
//
//   RegExp words("[a-z]+", true, nullptr);   // anchored at the start
//   words.match("abc1")        -> 3 (end of the first match), -1: none
//   words.exact_match("abc")   -> true
//   RegExp sub("a", false, "<&>");
//   sub.substitute("banana", out, true)      // out += "b<a>n<a>n<a>"
//
// A null pattern gives a RegExp without a program, which matches nothing.
// A malformed pattern ends the program through regerror(), as every pattern
// of the engine does.
//
// Ownership: a RegExp owns its program, its pattern text and its
// replacement.  Copying recompiles the pattern, so a copy is complete and
// independent (compiling a pattern that compiled before cannot fail).
// Not thread-safe: matching writes the sub-match slots of the program.
#ifndef LORVAN_EXPR_REG_EXP_H_
#define LORVAN_EXPR_REG_EXP_H_

#include <optional>
#include <string>

#include "regexp.h"

namespace lorvan {

class RegExp {
 public:
  RegExp() = default;
  // reset(pattern, anchored) and a copy of `replacement` (null: none).
  RegExp(const char* pattern, bool anchored, const char* replacement);
  RegExp(const RegExp& other);
  RegExp& operator=(const RegExp& other);
  RegExp(RegExp&&) noexcept = default;
  RegExp& operator=(RegExp&&) noexcept = default;
  ~RegExp() = default;

  // Drops the old program and compiles `pattern` (null: no program).  With
  // `anchored` set, a pattern that does not begin with '^' is compiled as
  // "^" + pattern, so that it only matches at the start of a text.
  void reset(const char* pattern, bool anchored);

  bool has_program() const { return prog_ != nullptr; }

  // The number of bytes from the start of `text` to the end of the first
  // match; -1 when there is no match, no text or no program.
  int match(const char* text);
  // Whether match(text) is positive and equal to the length of `text`.
  bool exact_match(const char* text);

  // Appends to `out` the text with the first match (every match when
  // `global`) replaced by the expansion of the replacement (regsub: "&" and
  // "\0" the match, "\1".."\9" its groups).  Returns false, appending
  // nothing, when the text, the program or the replacement is missing.
  //
  // A global substitution goes on after each match in the rest of the text.
  // After an empty match the byte at that place is copied unchanged and the
  // search resumes behind it, so a pattern that can match the empty string
  // ends too ("x*" with "-" on "ab" gives "-a-b-").  A pattern that begins
  // with '^' can only match at the start of the text, so it is replaced
  // once even when `global` is set.
  bool substitute(const char* text, std::string& out, bool global);

 private:
  std::string pattern_;  // as compiled (with the added '^' when anchored)
  RegexpPtr prog_;
  std::optional<std::string> replacement_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_REG_EXP_H_
