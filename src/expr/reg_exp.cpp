/*
 * Wraps a compiled regexp program together with its pattern text and optional replacement. reset
 * compiles the pattern, match and exact_match run the program on a text, and substitute builds the
 * replaced text through regsub.
 */
#include "expr/reg_exp.h"

#include <cstring>

namespace lorvan {

RegExp::RegExp(const char* pattern, bool anchored, const char* replacement) {
  reset(pattern, anchored);
  if (replacement != nullptr) replacement_ = replacement;
}

RegExp::RegExp(const RegExp& other) : pattern_(other.pattern_), replacement_(other.replacement_) {
  // pattern_ already carries any added '^', so compiling it as stored gives the same program.
  if (other.has_program()) prog_.reset(regcomp(pattern_.c_str()));
}

RegExp& RegExp::operator=(const RegExp& other) {
  // Builds a complete copy first, then move-assigns it.
  if (this != &other) *this = RegExp(other);
  return *this;
}

void RegExp::reset(const char* pattern, bool anchored) {
  prog_.reset();
  pattern_.clear();
  if (pattern == nullptr) return;
  if (anchored && pattern[0] != '^') pattern_ = "^";
  pattern_ += pattern;
  prog_.reset(regcomp(pattern_.c_str()));
}

int RegExp::match(const char* text) {
  if (text == nullptr || prog_ == nullptr || regexec(prog_.get(), text) == 0) return -1;
  // An empty match at the very start gives 0, which still counts as a match.
  return static_cast<int>(prog_->endp[0] - text);
}

bool RegExp::exact_match(const char* text) {
  const int end = match(text);
  // Requiring end > 0 means an empty text never matches exactly.
  return end > 0 && static_cast<std::size_t>(end) == std::strlen(text);
}

bool RegExp::substitute(const char* text, std::string& out, bool global) {
  if (text == nullptr || prog_ == nullptr || !replacement_) return false;
  const bool repeat = global && pattern_[0] != '^';
  const char* rest = text;
  while (regexec(prog_.get(), rest) != 0) {
    const char* start = prog_->startp[0];
    const char* end = prog_->endp[0];
    out.append(rest, start);
    regsub(prog_.get(), replacement_->c_str(), out);
    rest = end;
    if (!repeat) break;
    if (start == end) {
      if (*rest == '\0') break;
      out.push_back(*rest++);
    }
  }
  out.append(rest);
  return true;
}

}  // namespace lorvan
