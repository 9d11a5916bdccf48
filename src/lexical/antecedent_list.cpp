/*
 * Implements AntecedentList and the free name-matching functions. Entries are kept oldest first in
 * entries_. names_ maps each name, ignoring case, to its index, and words_ holds the names' words.
 * Both look-ups try names_ first; then newest() scans entries_ from the back with matching_name or
 * is_abbrev. A single function-local tokenizer serves every list and is cleared before and after
 * each use.
 */
#include "lexical/antecedent_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <string_view>

#include "lexical/tokenizer.h"
#include "lexicon/meaning.h"

namespace lorvan {
namespace {

constexpr const char* kWhite = " \t\n\r";

// The tokenizer that splits names into words: white " \t\n\r", no other
// classes, escape '\\', comment ';'.
Tokenizer& name_tokenizer() {
  static Tokenizer t(kWhite, "", "", "", '\\', ';', 256, 256);
  return t;
}

bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

}  // namespace

// ---- AntecedentList ----

AntecedentList::AntecedentList(std::size_t buckets) : names_(buckets), words_(buckets) {}

AntecedentList::~AntecedentList() = default;

void AntecedentList::add_name(const char* name, const Meaning* meaning) {
  if (name == nullptr || meaning == nullptr || has_name(name)) return;
  // The index is taken before push_back, so it is the new entry's position.
  names_.emplace(name, entries_.size());
  // The list keeps its own copy of the meaning; the caller's stays with the caller.
  entries_.push_back({name, std::unique_ptr<Meaning>(meaning->duplicate())});
  Tokenizer& t = name_tokenizer();
  t.clear();
  t.set_string_input(name);
  while (const char* token = t.get_token()) {
    // An empty token ends the loop only once the tokenizer has finished; otherwise it is skipped.
    if (*token == '\0') {
      if (t.finished()) break;
      continue;
    }
    // words_ ignores case, so "Business" and "business" are stored once.
    if (!t.is_white(*token)) words_.emplace(token);
  }
  t.clear();
}

template <class Fits>
const Meaning* AntecedentList::newest(Fits fits) const {
  // Scans from the back, so the most recently added matching name wins.
  for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
    if (fits(e->name.c_str())) return e->meaning.get();
  }
  return nullptr;
}

const Meaning* AntecedentList::find_antecedent(const char* name) const {
  if (name == nullptr) return nullptr;
  auto exact = names_.find(name);
  if (exact != names_.end()) return entries_[exact->second].meaning.get();
  return newest([name](const char* n) { return matching_name(n, name); });
}

const Meaning* AntecedentList::find_abbrev(const char* text) const {
  if (text == nullptr) return nullptr;
  auto exact = names_.find(text);
  if (exact != names_.end()) return entries_[exact->second].meaning.get();
  return newest([text](const char* n) { return is_abbrev(text, n); });
}

bool AntecedentList::has_name(const char* name) const {
  return name != nullptr && names_.count(name) != 0;
}

bool AntecedentList::is_name_word(const char* word) const {
  return word != nullptr && words_.count(word) != 0;
}

void AntecedentList::clear() {
  names_.clear();
  words_.clear();
  entries_.clear();
}

void delAntecedentList(void* list) { delete static_cast<AntecedentList*>(list); }

// ---- Name matching ----

bool matching_name(const char* name, const char* query) {
  if (name == nullptr || query == nullptr) return false;
  const std::size_t qlen = std::strlen(query);
  // "I" or "I." matches only an identical name, compared byte for byte.
  if (qlen <= 1 || (qlen == 2 && query[1] == '.')) return std::strcmp(name, query) == 0;
  // A whole-word start inside the name, e.g. "Smith" after the blank in "John Smith".
  if (const char* at = std::strstr(name, query)) {
    if (at == name || at[-1] == ' ') return true;
  }
  const char* q = query;
  for (const char* n = name; *n != '\0'; ++n) {
    if (*q == '.') ++q;
    if (*q == '\0') break;
    if (*q == *n) {
      ++q;
    } else if (is_lower(*q) || (!is_lower(*n) && *n != ' ')) {
      return false;
    }
  }
  while (*q == '.') ++q;  // "I.B.M." used up at the name's last letter
  return *q == '\0';
}

bool is_abbrev(const char* text, const char* name) {
  if (text == nullptr || name == nullptr) return false;
  std::string_view rest(text);
  std::string_view words(name);
  for (int index = 0;; ++index) {
    const std::size_t begin = words.find_first_not_of(kWhite);
    if (begin == std::string_view::npos) return false;  // the words ran out first
    words.remove_prefix(begin);
    const std::string_view word = words.substr(0, words.find_first_of(kWhite));
    words.remove_prefix(word.size());
    const auto shared = static_cast<std::size_t>(
        std::mismatch(rest.begin(), rest.end(), word.begin(), word.end()).first - rest.begin());
    // The comparison is case-sensitive. Example: "BofA" against "Bank of America": "Bank" takes B,
    // "of" takes "of", and "America" takes A.
    if (shared == 0 && !is_preposition(std::string(word).c_str())) return false;
    rest.remove_prefix(shared);
    // A text used up within the first word ("Ban" in "Bank") is not an abbreviation.
    if (rest.empty()) return index > 0;
  }
}

bool is_preposition(const char* word) {
  static const char* const kPrepositions[] = {"about", "among", "as", "at",   "but", "by",
                                              "for",   "from",  "in", "into", "of",  "off",
                                              "on",    "out",   "to", "up",   "with"};
  if (word == nullptr) return false;
  // binary_search needs the table in alphabetical order under strcasecmp; a new preposition must
  // go in its sorted place.
  return std::binary_search(std::begin(kPrepositions), std::end(kPrepositions), word,
                            [](const char* a, const char* b) { return strcasecmp(a, b) < 0; });
}

}  // namespace lorvan
