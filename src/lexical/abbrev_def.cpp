/*
 * Recognises abbreviations defined in running text. expand_abbrev walks words from the last one
 * back; letter_of_word lets each word claim one abbreviation letter by its initial, and
 * letters_found checks that the letters after it occur in order in the words that follow.
 * abbrev_def and abbrev_with_def copy the analyzer's words around a match, because word() results
 * do not last, and pass them to expand_abbrev. They then make the part items, delete the smaller
 * items over the stretch and link the parts into a tree whose top they return.
 */
#include "lexical/abbrev_def.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "lexical/antecedent_list.h"
#include "lexical/match_funcs_support.h"

namespace lorvan {
using namespace matchfuncs;

namespace {

// Words without a letter in a row before the attempt fails.
constexpr int kMaxWordsWithoutLetter = 3;
// Words before the opening word searched for the definition.
constexpr int kMaxDefinitionWords = 10;

// Goes through unsigned char so tolower stays defined for bytes of 128 or more.
bool same_letter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

// Words that letter_of_word never lets supply the first letter of the abbreviation.
bool passes_over(const char* word) {
  return is_preposition(word) || std::strcmp(word, "-") == 0;
}

// Whether the letters [from, to) of `abbrev`, punctuation passed over, are
// found in order in words[first..end): each searched from the beginning of
// the word where the previous one was found, then in the words after it.
bool letters_found(std::span<const char* const> words, std::size_t first, std::size_t end,
                   const char* abbrev, std::size_t from, std::size_t to) {
  // w moves only past words lacking the letter, so several letters may come from one word.
  std::size_t w = first;
  for (std::size_t k = from; k < to; ++k) {
    const char c = abbrev[k];
    // Skips full stops and other marks, as in "U.S.".
    if (std::ispunct(static_cast<unsigned char>(c))) continue;
    while (w < end && std::strchr(words[w], std::tolower(static_cast<unsigned char>(c))) ==
                          nullptr &&
           std::strchr(words[w], std::toupper(static_cast<unsigned char>(c))) == nullptr) {
      ++w;
    }
    if (w >= end) return false;
  }
  return true;
}

// The letter of abbrev[0..rest) that words[i] accounts for, or -1.
int letter_of_word(std::span<const char* const> words, std::size_t i, std::size_t last,
                   const char* abbrev, std::size_t rest) {
  const char* word = words[i];
  for (std::size_t j = 0; j < rest; ++j) {
    // Only a word whose first letter equals abbrev[j] may claim position j.
    if (!same_letter(abbrev[j], word[0])) continue;
    // Of a doubled letter only the second occurrence may be claimed.
    if (j + 1 < rest && same_letter(abbrev[j], abbrev[j + 1])) continue;
    if (j == 0 && passes_over(word)) continue;
    // The claim holds only when the still-unclaimed letters after j all occur in order in words
    // i..last.
    if (letters_found(words, i, last, abbrev, j + 1, rest)) return static_cast<int>(j);
  }
  return -1;
}

// The analyzer's words from..to, each a copy (words() results do not
// last).
std::vector<std::string> copied_words(const LexAnalyzer& a, int from, int to) {
  std::vector<std::string> out;
  for (int p = from; p <= to; ++p) {
    const char* w = a.word(p);
    out.emplace_back(w != nullptr ? w : "");
  }
  return out;
}

std::vector<const char*> pointers_to(const std::vector<std::string>& words) {
  std::vector<const char*> out;
  for (const std::string& w : words) out.push_back(w.c_str());
  return out;
}

// A new item of `a` (not entered) with a copy of `root`.
LexItem* part(LexAnalyzer& a, const std::string& root, const Meaning* m, int low, int high,
              const char* relation = nullptr) {
  LexItem* item = a.make_lexitem(root.c_str(), m, low, high);
  if (item != nullptr && relation != nullptr) item->relation(relation);
  return item;
}

}  // namespace

int expand_abbrev(std::span<const char* const> words, const char* abbrev) {
  if (abbrev == nullptr || words.empty()) return 0;
  const int m = static_cast<int>(words.size());
  std::size_t rest = std::strlen(abbrev);
  // last is one past the words that the claimed letters must lie in; rest is the number of leading
  // letters still unclaimed.
  int last = m;
  // Example: "World Health Organization" with "WHO". "Organization" claims O (rest 2), "Health"
  // claims H (rest 1), and "World" claims W at j 0, which gives 3 - 0 = 3.
  for (int i = m - 1;;) {
    const int j = letter_of_word(words, static_cast<std::size_t>(i),
                                 static_cast<std::size_t>(last), abbrev, rest);
    // The first letter is claimed, so the count of words from i to the end is the answer.
    if (j == 0) return m - i;
    if (j > 0) {
      last = i;
      rest = static_cast<std::size_t>(j);
    } else if (std::isdigit(static_cast<unsigned char>(words[static_cast<std::size_t>(i)][0]))) {
      return 0;
    }
    --i;
    // last - i reaches 4 only after three words in a row have claimed nothing.
    if (i < 0 || last - i > kMaxWordsWithoutLetter) return 0;
  }
}

void* abbrev_def(void* match, void* meaning) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  const int low = match_of(match)->low();
  const int high = match_of(match)->high();
  const std::string abbrev = a->words(low + 1, high - 1);
  if (abbrev.empty()) return nullptr;
  // Takes up to ten words before the opening word L, but none before word 1; when L is 1 the list
  // is empty and expand_abbrev gives 0.
  const std::vector<std::string> before =
      copied_words(*a, std::max(1, low - kMaxDefinitionWords), low - 1);
  const int k = expand_abbrev(pointers_to(before), abbrev.c_str());
  if (k == 0) return nullptr;
  // The definition is the last k copied words, which end at L-1.
  const int def_low = low - k;
  const std::string definition = a->words(def_low, low - 1);
  const auto* m = static_cast<const Meaning*>(meaning);
  // Five parts: the whole stretch, the definition, the inner abbreviation, and the words at L and
  // H, which have no meaning.
  LexItem* whole = part(*a, definition, m, def_low, high);
  LexItem* def = part(*a, definition, m, def_low, low - 1);
  LexItem* abbr = part(*a, abbrev, m, low + 1, high - 1, "abbrev");
  LexItem* open = part(*a, a->word(low), nullptr, low, low, "punc");
  LexItem* close = part(*a, a->word(high), nullptr, high, high, "punc");
  // Nothing has been deleted yet when an item is missing, so the analyzer is left as it was.
  if (whole == nullptr || def == nullptr || abbr == nullptr || open == nullptr || close == nullptr) {
    return nullptr;
  }
  // The smaller items over the stretch go before the new tree is linked.
  a->del_smaller_items(def_low, high);
  whole->add_component(def);
  def->add_component(abbr);
  abbr->add_component(open);
  abbr->add_component(close);
  // Both the whole and the definition are headed at L-1, the definition's last word.
  whole->head(low - 1);
  def->head(low - 1);
  return whole;
}

// For a match L..H whose word L abbreviates words L+2..H-1; word L+1 is not used.
void* abbrev_with_def(void* match, void* meaning) {
  LexAnalyzer* a = analyzer_of(match);
  if (a == nullptr) return nullptr;
  const int low = match_of(match)->low();
  const int high = match_of(match)->high();
  const char* word = a->word(low);
  if (word == nullptr) return nullptr;
  const std::string abbrev = word;
  const std::vector<std::string> spelled = copied_words(*a, low + 2, high - 1);
  const int k = expand_abbrev(pointers_to(spelled), abbrev.c_str());
  // Every spelled-out word must be accounted for. Example: L 5 and H 10 give words 7..9, and k
  // must be 3 = 10 - 5 - 2.
  if (k == 0 || k != high - low - 2) return nullptr;
  const auto* m = static_cast<const Meaning*>(meaning);
  // The whole carries the abbreviation as its root, and is headed at L like the abbreviation.
  LexItem* whole = part(*a, abbrev, m, low, high);
  LexItem* abbr = part(*a, abbrev, m, low, low);
  LexItem* spellout = part(*a, a->words(low + 2, high - 1), m, low + 2, high - 1, "spellout");
  if (whole == nullptr || abbr == nullptr || spellout == nullptr) return nullptr;
  a->del_smaller_items(low, high);
  whole->add_component(abbr);
  abbr->add_component(spellout);
  whole->head(low);
  abbr->head(low);
  return whole;
}

}  // namespace lorvan
