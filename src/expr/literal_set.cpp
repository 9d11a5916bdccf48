#include "expr/literal_set.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace lorvan {

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kMeta = "^$.[()|?+*\\";

bool is_meta(char c) { return std::strchr(kMeta, c) != nullptr; }

bool is_ascii_alnum(char c) {
  return static_cast<unsigned char>(c) < 128 && std::isalnum(static_cast<unsigned char>(c));
}

// Every string of `left` followed by every string of `right`; false when
// there would be more than kMaxStrings.
bool extend(Strings& left, const Strings& right) {
  if (left.size() * right.size() > LiteralSet::kMaxStrings) return false;
  Strings product;
  product.reserve(left.size() * right.size());
  for (const std::string& a : left) {
    for (const std::string& b : right) product.push_back(a + b);
  }
  left = std::move(product);
  return true;
}

// The bytes of the class after '[' (p just behind it), each a string of
// one byte; p ends behind the ']'.
bool parse_class(const char*& p, Strings& out) {
  std::string bytes;
  if (*p == '^') return false;
  if (*p == ']' || *p == '-') bytes += *p++;
  while (*p != '\0' && *p != ']') {
    if (*p != '-') {
      bytes += *p++;
      continue;
    }
    ++p;
    if (*p == ']') {
      bytes += '-';
      continue;
    }
    const char from = p[-2];
    const char to = *p;
    if (!is_ascii_alnum(from) || !is_ascii_alnum(to) || from > to) return false;
    for (char c = from + 1; c <= to; ++c) bytes += c;
    ++p;
  }
  if (*p != ']') return false;
  ++p;
  std::sort(bytes.begin(), bytes.end());
  bytes.erase(std::unique(bytes.begin(), bytes.end()), bytes.end());
  out.clear();
  for (char c : bytes) out.emplace_back(1, c);
  return true;
}

// A run of ordinary bytes and classes up to a byte it cannot take; its
// strings in `out` ({""} for an empty run).
bool parse_run(const char*& p, Strings& out) {
  out.assign(1, std::string());
  Strings unit;
  for (;;) {
    if (*p == '[') {
      ++p;
      if (!parse_class(p, unit)) return false;
    } else if (*p == '\\' && p[1] != '\0') {
      unit.assign(1, std::string(1, p[1]));
      p += 2;
    } else if (*p != '\0' && !is_meta(*p)) {
      unit.assign(1, std::string(1, *p++));
    } else {
      return true;
    }
    if (!extend(out, unit)) return false;
  }
}

// The alternatives of a group after '(' (p just behind it); p ends behind
// the ')'.
bool parse_group(const char*& p, Strings& out) {
  out.clear();
  Strings alternative;
  for (;;) {
    const char* start = p;
    if (!parse_run(p, alternative) || p == start) return false;
    out.insert(out.end(), alternative.begin(), alternative.end());
    if (out.size() > LiteralSet::kMaxStrings) return false;
    if (*p == ')') {
      ++p;
      return true;
    }
    if (*p != '|') return false;
    ++p;
  }
}

}  // namespace

std::optional<LiteralSet> LiteralSet::of(const char* pattern) {
  if (pattern == nullptr) return std::nullopt;
  const char* p = pattern;
  if (*p == '^') ++p;
  const bool suffix = p[0] == '.' && p[1] == '*';
  if (suffix) p += 2;
  const char* start = p;
  Strings strings;
  Strings part;
  if (!parse_run(p, strings)) return std::nullopt;
  if (*p == '(') {
    ++p;
    if (!parse_group(p, part) || !extend(strings, part)) return std::nullopt;
    if (!parse_run(p, part) || !extend(strings, part)) return std::nullopt;
  }
  if (p == start) return std::nullopt;
  LiteralSet set;
  if (p[0] == '$' && p[1] == '\0') {
    set.whole_ = true;
    ++p;
  }
  if (*p != '\0' || (suffix && !set.whole_)) return std::nullopt;
  set.suffix_ = suffix;
  std::sort(strings.begin(), strings.end());
  strings.erase(std::unique(strings.begin(), strings.end()), strings.end());
  for (const std::string& s : strings) set.lengths_.push_back(s.size());
  std::sort(set.lengths_.begin(), set.lengths_.end());
  set.lengths_.erase(std::unique(set.lengths_.begin(), set.lengths_.end()), set.lengths_.end());
  set.strings_ = std::move(strings);
  return set;
}

// The sets are small: a scan that compares lengths and first bytes before
// anything else beats a binary search of whole strings.
bool LiteralSet::contains(std::string_view text) const {
  return std::any_of(strings_.begin(), strings_.end(), [text](const std::string& s) {
    return s.size() == text.size() && s[0] == text[0] &&
           std::memcmp(s.data(), text.data(), text.size()) == 0;
  });
}

bool LiteralSet::ends_with_one(const char* text) const {
  const std::size_t length = std::strlen(text);
  for (std::size_t l : lengths_) {
    if (l > length) return false;
    if (contains(std::string_view(text + length - l, l))) return true;
  }
  return false;
}

bool LiteralSet::matches(const char* text) const {
  if (text == nullptr) return false;
  const std::size_t longest = lengths_.back();
  const std::size_t length = strnlen(text, longest + 1);
  if (suffix_) return ends_with_one(text);
  if (whole_) return length <= longest && contains(std::string_view(text, length));
  for (std::size_t l : lengths_) {
    if (l > length) return false;
    if (contains(std::string_view(text, l))) return true;
  }
  return false;
}

}  // namespace lorvan
