/*
 * Provides similarity lists and their entries: SimList keeps pairs of word id and similarity with
 * a running sum and groups of pair indices, and SimWordEntry holds one list per part of speech.
 * pack writes the three lists as counts, floats, pairs and packed groups, and unpack reads that
 * layout back, checking each count against the bytes left and each word id against the id limit.
 * read_dictionary_entry parses a dictionary text entry of the form ( head [(desc n)] (sims word
 * sim word sim ...)) and appends its pairs to one list.
 */
#include "stats/sim_word_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "byte_reader.h"

namespace lorvan {
namespace {

// Longer quoted words are cut to this many characters; the rest of the quote is still skipped.
constexpr std::size_t kMaxQuotedWord = 255;
// The packed size of one int word plus one float similarity, used to check that a pair count fits
// in the bytes left.
constexpr std::size_t kPairSize = 8;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const char* skip_blanks(const char* p) {
  while (is_blank(*p)) ++p;
  return p;
}

// Reads a quoted word (the cursor on its opening quote) into `word`.
const char* read_quoted(const char* p, std::string& word) {
  // A backslash takes the next character literally; an unterminated quote stops at the end of the
  // text.
  for (++p; *p != '\0' && *p != '"'; ++p) {
    if (*p == '\\' && p[1] != '\0') ++p;
    if (word.size() < kMaxQuotedWord) word += *p;
  }
  return *p == '"' ? p + 1 : p;
}

// A word of a sims element: quoted, or up to the next tab.
const char* read_word(const char* p, std::string& word) {
  word.clear();
  p = skip_blanks(p);
  if (*p == '"') return read_quoted(p, word);
  // An unquoted word ends only at a tab, so it may hold blanks, as in "ice cream\t0.5".
  const char* end = std::strchr(p, '\t');
  if (end == nullptr) end = p + std::strlen(p);
  word.assign(p, end);
  return end;
}

bool number_char(char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-'; }

// A number: what is not a digit, '.' or '-' is skipped first.
const char* read_number(const char* p, float& value) {
  while (*p != '\0' && !number_char(*p)) ++p;
  char* end = nullptr;
  value = std::strtof(p, &end);
  // When no number can be read, the cursor goes to the end of the text, which ends the caller's
  // loop.
  return end != nullptr && end != p ? end : p + std::strlen(p);
}

// The head word: quoted, or up to the next parenthesis.
const char* skip_head_word(const char* p) {
  p = skip_blanks(p);
  if (*p == '"') {
    std::string ignored;
    return read_quoted(p, ignored);
  }
  while (*p != '\0' && *p != '(' && *p != ')') ++p;
  return p;
}

// The name of the element that opens at the next '(' and the cursor after
// it; null when no element follows.
const char* element(const char* p, std::string& name) {
  p = skip_blanks(p);
  // Null when no '(' follows; the name runs up to a blank or a parenthesis.
  if (*p != '(') return nullptr;
  p = skip_blanks(p + 1);
  const char* start = p;
  while (*p != '\0' && !is_blank(*p) && *p != '(' && *p != ')') ++p;
  name.assign(start, p);
  return p;
}

// Past the ')' that closes the element the cursor is in.
const char* close_element(const char* p) {
  while (*p != '\0' && *p != ')') ++p;
  return *p == ')' ? p + 1 : p;
}

bool read_group(ByteReader& in, LBitSet& group) {
  // The count is read from a copy of the cursor, so the reader does not move until the whole group
  // is checked.
  const char* peek = in.cursor();
  if (in.remaining() < 2) return false;
  std::size_t words = StrBufs::get_unsigned_short(peek);
  // A group takes 2 bytes of count plus 4 per word: a count of 3 needs 14 bytes.
  if (in.remaining() - 2 < 4 * words) return false;
  const char* cursor = in.cursor();
  group.unpack(cursor);
  return in.skip(2 + 4 * words);
}

bool read_list(ByteReader& in, int id_limit, SimList& list) {
  // Per list: a count, then, when it is non-zero, desc, sum, the pairs, a group count and the
  // groups, in the order pack writes them.
  int n = in.get_int();
  if (!in.ok() || n < 0 || static_cast<std::size_t>(n) > in.remaining() / kPairSize) return false;
  if (n == 0) return true;
  list.desc = in.get_float();
  list.sum = in.get_float();
  list.pairs.resize(static_cast<std::size_t>(n));
  for (SimPair& pair : list.pairs) {
    pair.word = in.get_int();
    pair.sim = in.get_float();
    // Word ids must lie in 1 .. id_limit - 1.
    if (pair.word <= 0 || pair.word >= id_limit) return false;
  }
  int groups = in.get_int();
  // Each group takes at least 2 bytes, which bounds the group count.
  if (!in.ok() || groups < 0 || static_cast<std::size_t>(groups) > in.remaining() / 2) return false;
  list.groups.resize(static_cast<std::size_t>(groups));
  for (LBitSet& group : list.groups) {
    if (!read_group(in, group)) return false;
  }
  return in.ok();
}

}  // namespace

// Only the first character counts, so "NN" and "_x" give 0 and "VB" gives 1.
int major_category(const char* name) {
  if (name == nullptr) return -1;
  switch (*name) {
    case 'N':
    case '_':
      return 0;
    case 'V':
      return 1;
    case 'A':
      return 2;
    default:
      return -1;
  }
}

// ---- SimList ----

int SimList::index_of(int word) const {
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].word == word) return static_cast<int>(i);
  }
  return -1;
}

int SimList::add_sorted(int word, float sim) {
  // A word already present keeps its index and similarity, and the sum is not changed.
  int present = index_of(word);
  if (present >= 0) return present;
  // The new pair goes before the first smaller similarity, so it follows any equal ones: adding
  // 0.2 to 0.3, 0.2, 0.2 puts it at index 3.
  auto at = std::find_if(pairs.begin(), pairs.end(), [sim](const SimPair& p) { return p.sim < sim; });
  int index = static_cast<int>(at - pairs.begin());
  pairs.insert(at, SimPair{word, sim});
  sum += sim;
  return index;
}

// Keeps the order the pairs come in, not similarity order.
void SimList::append(int word, float sim) {
  pairs.push_back(SimPair{word, sim});
  sum += sim;
}

// ---- SimWordEntry ----

float SimWordEntry::sim_to(int word, int pos) const {
  // Any pos outside 0..2 gives the largest similarity over the three lists, 0 when none holds the
  // word.
  if (pos < 0 || pos >= kSimPosCount) {
    float best = 0;
    for (int p = 0; p < kSimPosCount; ++p) best = std::max(best, sim_to(word, p));
    return best;
  }
  int i = lists_[pos].index_of(word);
  return i >= 0 ? lists_[pos].pairs[static_cast<std::size_t>(i)].sim : 0.0f;
}

bool SimWordEntry::empty() const {
  return std::all_of(std::begin(lists_), std::end(lists_),
                     [](const SimList& l) { return l.pairs.empty(); });
}

void SimWordEntry::pack(StrBufs& out) const {
  for (const SimList& list : lists_) {
    // The count is written even for an empty list, so every packed entry begins each of its three
    // lists with one int.
    out.push_int(static_cast<int>(list.pairs.size()));
    if (list.pairs.empty()) continue;
    out.push_float(list.desc);
    out.push_float(list.sum);
    for (const SimPair& pair : list.pairs) {
      out.push_int(pair.word);
      out.push_float(pair.sim);
    }
    out.push_int(static_cast<int>(list.groups.size()));
    for (const LBitSet& group : list.groups) group.pack(out);
  }
}

// A false result can leave lists partly filled.
bool SimWordEntry::unpack(ByteReader& in, int id_limit) {
  for (SimList& list : lists_) {
    if (!read_list(in, id_limit, list)) return false;
  }
  // Trailing bytes after the third list also make it fail.
  return in.at_end();
}

// ---- Dictionary entries ----

bool read_dictionary_entry(const char* text, int max_syns, float min_sim,
                           const std::function<int(const char*)>& word_id, SimList& list) {
  const char* p = skip_blanks(text);
  if (*p != '(') return false;
  p = skip_head_word(p + 1);
  std::string name;
  const char* next = element(p, name);
  // The desc element is optional; after its number the cursor skips past its ')', and the next
  // element must be sims.
  if (next != nullptr && name == "desc") {
    next = read_number(next, list.desc);
    next = element(close_element(next), name);
  }
  if (next == nullptr || name != "sims") return false;
  p = next;
  std::string word;
  // Only pairs that get an id count toward max_syns, so skipped words do not use up the limit.
  for (int taken = 0; taken < max_syns;) {
    p = skip_blanks(p);
    if (*p == '\0' || *p == ')') break;
    p = read_word(p, word);
    float sim = 0;
    p = read_number(p, sim);
    // Reading stops at the first similarity below min_sim, even if later ones are higher.
    if (sim < min_sim) break;
    int id = word_id(word.c_str());
    if (id > 0) {
      list.append(id, sim);
      ++taken;
    }
  }
  // True once the sims element is found, even with no pairs taken; the pairs are appended to
  // whatever the list already holds.
  return true;
}

}  // namespace lorvan
