/*
 * Aligns the words of two structures by their text. search_word follows consecutive words through
 * a string, and the constructor searches both ways at each step and keeps the nearer match.
 */
#include "deptree/word_mappings.h"

#include <algorithm>
#include <string_view>

#include "deptree/deps.h"

namespace lorvan {

bool search_word(const Deps& deps, const char* text, int& from, int& to) {
  const int n = deps.sentleng();
  std::string_view rest = text != nullptr ? text : "";
  bool begun = false;
  for (int p = std::max(from, 1);; ++p) {
    if (p >= n) {
      from = to = n;
      return false;
    }
    const std::string_view word = deps.word(p);
    // A word may be found anywhere in the rest, so text between the matched words is passed over.
    const std::size_t at = rest.find(word);
    if (at == std::string_view::npos) {
      if (!begun) continue;
      to = p - 1;
      return true;
    }
    if (!begun) {
      from = p;
      begun = true;
    }
    if (at + word.size() == rest.size()) {
      to = p;
      return true;
    }
    rest.remove_prefix(at + word.size());
  }
}

WordMappings::WordMappings(const Deps& key, const Deps& answer) {
  const int key_count = key.sentleng();
  const int answer_count = answer.sentleng();
  for (int i = 1, j = 1; i < key_count && j < answer_count; ++i, ++j) {
    int kf = i;  // the answer's word j among the key's words
    int kt = i;
    const bool in_key = search_word(key, answer.word(j), kf, kt);
    int af = j;  // the key's word i among the answer's words
    int at = j;
    const bool in_answer = search_word(answer, key.word(i), af, at);
    if (!in_key && !in_answer) continue;
    // The nearer match wins. Key word "cannot" at i=1 against answer words "can" and "not" gives
    // af=1, at=2; if no key word holds "can", kf is key_count, so j jumps to 2 and (1,1,2,1) is
    // added.
    if (af - j < kf - i) {
      j = at;
      // When this branch follows a failed answer search, at is answer_count: no entry is added and
      // the loop ends.
      if (at < answer_count) add(i, i, at, af);
    } else {
      i = kt;
      if (kt < key_count && j < answer_count) add(kt, kf, j, j);
    }
  }
}

void WordMappings::add(int high1, int low1, int high2, int low2) {
  entries_.push_back(Entry{high1, low1, high2, low2});
}

bool WordMappings::eq(int i, int j) const {
  return std::any_of(entries_.begin(), entries_.end(), [i, j](const Entry& e) {
    return e.low1 <= i && i <= e.high1 && e.low2 <= j && j <= e.high2;
  });
}

}  // namespace lorvan
