#include "lexical/word_splitter.h"

#include <algorithm>

#include "lexical/char_kinds.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// The longest name an e-mail address may have before its "@".
constexpr std::size_t kMaxEmailName = 64;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool ci_starts_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_iequal(text.substr(0, prefix.size()), prefix);
}
bool ci_ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && ascii_iequal(text.substr(text.size() - suffix.size()), suffix);
}

// Keeps a list of texts longest first, so that the first match is the
// longest.
void insert_by_length(std::vector<std::string>& list, std::string_view text) {
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const std::string& s) { return s.size() < text.size(); });
  list.emplace(at, text);
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

// "U.S", "a.m", "e.g": single letters with a full stop between each two.
bool is_spelled_with_stops(std::string_view w) {
  if (w.size() < 3 || w.size() % 2 == 0) return false;
  for (std::size_t k = 0; k < w.size(); ++k) {
    if (k % 2 == 0 ? !is_ascii_letter(w[k]) : w[k] != '.') return false;
  }
  return true;
}

bool is_apostrophe(std::string_view text, std::size_t i) {
  const char32_t c = code_point(text, i);
  return c == '\'' || c == 0x2019;
}

// Characters that may end a web address only when something follows them.
bool trails_url(std::string_view text, std::size_t i) {
  const char32_t c = code_point(text, i);
  if (c < 0x80) return c != '/' && c != '#' && c != '=' && c != '-' && c != '_' && is_punct_code(c);
  return is_punct_code(c);
}

// The start of the character that ends just before `j` (j > 0).
std::size_t char_before(std::string_view text, std::size_t j) {
  std::size_t k = j - 1;
  while (k > 0 && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80 && j - k < 4) --k;
  return char_length(text, k) == j - k ? k : j - 1;
}

}  // namespace

std::size_t WordSplitter::CiHash::operator()(std::string_view s) const {
  std::size_t h = 14695981039346656037ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(ascii_lower(c))) * 1099511628211ull;
  return h;
}

bool WordSplitter::CiEqual::operator()(std::string_view a, std::string_view b) const {
  return ascii_iequal(a, b);
}

// ---- Configuration ----

void WordSplitter::add_clitic(std::string_view clitic) {
  if (!clitic.empty()) insert_by_length(clitics_, clitic);
}

bool WordSplitter::add_split(std::string_view word, const std::vector<std::string_view>& parts) {
  std::string joined;
  std::vector<std::size_t> lengths;
  for (std::string_view p : parts) {
    if (p.empty()) return false;
    joined += p;
    lengths.push_back(p.size());
  }
  if (lengths.size() < 2 || !ascii_iequal(joined, word)) return false;
  splits_.insert_or_assign(std::string(word), std::move(lengths));
  return true;
}

void WordSplitter::add_whole(std::string_view token) {
  if (!token.empty()) insert_by_length(whole_, token);
}

void WordSplitter::add_prefix(std::string_view prefix) {
  if (!prefix.empty()) prefixes_.emplace(prefix);
}

void WordSplitter::add_abbreviation(std::string_view word) {
  if (!word.empty()) abbreviations_.emplace(word);
}

void WordSplitter::add_number_suffix(std::string_view letters) {
  if (!letters.empty()) number_suffixes_.emplace(letters);
}

void WordSplitter::add_url_start(std::string_view start) {
  if (!start.empty()) url_starts_.emplace_back(start);
}

// ---- Splitting ----

void WordSplitter::split(std::string_view text, std::vector<Span>& out) const {
  std::size_t last_chunk = text.size();
  for (std::size_t i = 0; i < text.size(); i += char_length(text, i)) {
    if (!is_white_at(text, i) && (i == 0 || is_white_at(text, char_before(text, i)))) last_chunk = i;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_white_at(text, i)) {
      i += char_length(text, i);
      continue;
    }
    Chunk c{text, i, i, i == last_chunk, i};
    while (c.end < text.size() && !is_white_at(text, c.end)) {
      const std::size_t len = char_length(text, c.end);
      if (is_letter_at(text, c.end)) c.after_last_letter = c.end + len;
      c.end += len;
    }
    split_chunk(c, out);
    i = c.end;
  }
}

void WordSplitter::split_chunk(const Chunk& c, std::vector<Span>& out) const {
  for (std::size_t i = c.begin; i < c.end;) {
    const std::size_t j = word_end(c, i);
    emit(c.text, i, j, out);
    i = j;
  }
}

std::size_t WordSplitter::word_end(const Chunk& c, std::size_t i) const {
  if (std::size_t j = url_end(c, i); j > i) return j;
  if (std::size_t j = whole_end(c, i, whole_); j > i) return j;
  if (std::size_t j = whole_end(c, i, clitics_); j > i) return j;
  const std::string_view t = c.text;
  const bool tag = (t[i] == '@' || t[i] == '#') && i == c.begin && is_letter_at(t, i + 1);
  if (tag || is_letter_at(t, i)) return letters_end(c, tag ? i + 1 : i);
  const char32_t mark = code_point(t, i);
  const bool sentence_mark = mark == '.' || mark == '!' || mark == '?';
  std::size_t j = i + char_length(t, i);
  while (j < c.end) {
    const char32_t next = code_point(t, j);
    if (sentence_mark ? next != '.' && next != '!' && next != '?' : next != mark) break;
    j += char_length(t, j);
  }
  return j;
}

// A web address runs to the chunk's end, less the punctuation that trails
// it; an e-mail address is name@domain.top.  0 when neither starts at i.
std::size_t WordSplitter::url_end(const Chunk& c, std::size_t i) const {
  const std::string_view rest = c.text.substr(i, c.end - i);
  for (const std::string& start : url_starts_) {
    if (!ci_starts_with(rest, start) || rest.size() == start.size()) continue;
    std::size_t j = c.end;
    while (j > i + start.size() && trails_url(c.text, char_before(c.text, j))) j = char_before(c.text, j);
    return j;
  }
  if (!is_letter_at(c.text, i) || static_cast<unsigned char>(c.text[i]) >= 0x80) return 0;
  // The name before "@": at most kMaxEmailName characters.
  auto name_char = [](char ch) {
    return is_ascii_letter(ch) || is_digit(ch) || std::string_view("._%+-").find(ch) != std::string_view::npos;
  };
  std::size_t at = 0;
  while (at < rest.size() && at <= kMaxEmailName && name_char(rest[at])) ++at;
  if (at == 0 || at > kMaxEmailName || at == rest.size() || rest[at] != '@') return 0;
  std::size_t j = at + 1;
  int labels = 0;
  while (true) {
    const std::size_t label = j;
    while (j < rest.size() && (is_ascii_letter(rest[j]) || is_digit(rest[j]) || rest[j] == '-')) ++j;
    if (j == label) return 0;
    ++labels;
    if (j + 1 < rest.size() && rest[j] == '.' && (is_ascii_letter(rest[j + 1]) || is_digit(rest[j + 1]))) {
      ++j;
      continue;
    }
    break;
  }
  return labels >= 2 ? i + j : 0;
}

// The longest token of `tokens` at i that does not run into a letter (a
// token ending in a letter, such as ":D" or "'s", must not be followed by
// one).
std::size_t WordSplitter::whole_end(const Chunk& c, std::size_t i,
                                    const std::vector<std::string>& tokens) const {
  const std::string_view rest = c.text.substr(i, c.end - i);
  for (const std::string& w : tokens) {
    if (!ci_starts_with(rest, w)) continue;
    const std::size_t j = i + w.size();
    if (j == c.end || !is_letter_at(c.text, j) || !is_letter_at(w, char_before(w, w.size()))) return j;
  }
  return 0;
}

std::size_t WordSplitter::letters_end(const Chunk& c, std::size_t i) const {
  const std::string_view t = c.text;
  std::size_t j = i + char_length(t, i);
  while (j < c.end) {
    if (is_letter_at(t, j)) {
      j += char_length(t, j);
      continue;
    }
    const char ch = t[j];
    const std::size_t len = char_length(t, j);
    const bool letter_next = is_letter_at(t, j + len);
    const bool digits_around = is_digit(t[j - 1]) && j + 1 < c.end && is_digit(t[j + 1]);
    if (ch == '-' && letter_next) {
      const std::size_t h = hyphen_end(c, i, j);
      if (h == j) break;
      j = h;
    } else if ((ch == '.' || std::string_view("&_@=+").find(ch) != std::string_view::npos) && letter_next) {
      j += 1;
    } else if (is_apostrophe(t, j) && letter_next) {
      j += len;
    } else if ((ch == ',' || ch == ':' || ch == '/') && digits_around) {
      j += 1;
    } else {
      break;
    }
  }
  j = number_end(c, i, j);
  if (keeps_full_stop(c, i, j)) ++j;
  return j;
}

// At the hyphen `hyphen` of the word begun at i: after a listed prefix the
// word runs on past it; in digit groups (a telephone number or date of
// three or more groups, or two groups ending in four digits after a group
// that is not a year) it runs to the end of the groups.  Otherwise the
// word ends at the hyphen.
std::size_t WordSplitter::hyphen_end(const Chunk& c, std::size_t i, std::size_t hyphen) const {
  const std::string_view t = c.text;
  if (prefixes_.find(t.substr(i, hyphen - i)) != prefixes_.end()) return hyphen + 1;
  if (!all_digits(t.substr(i, hyphen - i))) return hyphen;
  std::size_t j = hyphen;
  int groups = 1;
  std::size_t last_group = 0;
  while (j + 1 < c.end && t[j] == '-' && is_digit(t[j + 1])) {
    const std::size_t start = ++j;
    while (j < c.end && is_digit(t[j])) ++j;
    last_group = j - start;
    ++groups;
  }
  if (j < c.end && is_letter_at(t, j)) return hyphen;
  const bool phone = groups == 2 && last_group == 4 && hyphen - i != 4;
  return groups >= 3 || phone ? j : hyphen;
}

// Digits followed by letters end before the letters unless those are a
// number suffix or one capital letter.
std::size_t WordSplitter::number_end(const Chunk& c, std::size_t i, std::size_t j) const {
  const std::string_view w = c.text.substr(i, j - i);
  std::size_t k = 0;
  while (k < w.size() && is_digit(w[k])) ++k;
  if (k == 0 || k == w.size()) return j;
  const std::string_view letters = w.substr(k);
  if (!std::all_of(letters.begin(), letters.end(), is_ascii_letter)) return j;
  if (number_suffixes_.find(letters) != number_suffixes_.end()) return j;
  if (letters.size() == 1 && is_ascii_upper(letters[0])) return j;
  return i + k;
}

// Whether the full stop at j stays on the word [i, j): after an
// abbreviation, a single letter or letters spelled with stops, unless it
// ends the sentence (nothing but punctuation follows it in the last
// chunk).  The first stop of an ellipsis never does.
bool WordSplitter::keeps_full_stop(const Chunk& c, std::size_t i, std::size_t j) const {
  const std::string_view t = c.text;
  if (j >= c.end || t[j] != '.' || (j + 1 < c.end && t[j + 1] == '.')) return false;
  const std::string_view w = t.substr(i, j - i);
  const bool abbreviation = abbreviations_.find(w) != abbreviations_.end() ||
                            (w.size() == 1 && is_ascii_letter(w[0])) || is_spelled_with_stops(w);
  if (!abbreviation) return false;
  return !c.last || c.after_last_letter > j;
}

void WordSplitter::emit(std::string_view text, std::size_t i, std::size_t j,
                        std::vector<Span>& out) const {
  const std::string_view w = text.substr(i, j - i);
  if (auto s = splits_.find(w); s != splits_.end()) {
    for (std::size_t len : s->second) {
      out.push_back({i, i + len});
      i += len;
    }
    return;
  }
  for (const std::string& clitic : clitics_) {
    if (w.size() <= clitic.size() || !ci_ends_with(w, clitic)) continue;
    const std::size_t cut = j - clitic.size();
    const std::size_t before = char_before(text, cut);
    if (before < i || !is_letter_at(text, before) || is_digit(text[before])) continue;
    out.push_back({i, cut});
    out.push_back({cut, j});
    return;
  }
  out.push_back({i, j});
}

void delWordSplitter(void* splitter) { delete static_cast<WordSplitter*>(splitter); }

}  // namespace lorvan
