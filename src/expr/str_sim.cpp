/*
 * Scores two operand texts by building a sorted, weighted key set for each into the scratch
 * members a_ and b_, then walking both sorted lists to sum the smaller weight of each shared key.
 */
#include "expr/str_sim.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "expr/text_operand.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

constexpr std::size_t kGram = 3;
constexpr std::size_t kShortText = 4;

bool is_punct(char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; }

}  // namespace

StrSim::StrSim() { set_output_type(int_type()); }

void* StrSim::eval(void* input, int type) {
  return int_to_value(
      similarity(operand_text(first_, input, type), operand_text(second_, input, type)));
}

long StrSim::similarity(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 1000 : 0;
  const std::size_t la = std::strlen(a), lb = std::strlen(b);
  if (la < kShortText || lb < kShortText) return lorvan::strcasecmp(a, b) == 0 ? 1000 : 0;
  a_.build({a, la});
  b_.build({b, lb});
  // The number of three-byte windows in both texts; both lengths are at least 4, so it is at least
  // 4. For walking (7) and walked (6) it is 9, they share wal and alk, so f = 2 and the score is
  // 4000 / 9 = 444.
  const long grams = static_cast<long>(la + lb - 2 * (kGram - 1));
  return 2000 * shared_weight(a_, b_) / grams;
}

void StrSim::KeySet::build(std::string_view text) {
  lowered.resize(text.size());
  std::transform(text.begin(), text.end(), lowered.begin(), ascii_lower);
  keys.clear();
  for (std::size_t i = 0; i + kGram <= lowered.size(); ++i) {
    keys.push_back({std::string_view(lowered).substr(i, kGram), 1});
  }
  // Runs keep their bytes as written and view `text`, which must outlive the keys; a punctuation
  // byte ends a run and is skipped, so "don't go" gives "don" (3) and "t go" (4).
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    while (i < text.size() && !is_punct(text[i])) ++i;
    if (i > start) keys.push_back({text.substr(start, i - start), static_cast<long>(i - start)});
    if (i == start) ++i;
  }
  std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.text < y.text; });
  std::vector<Key>::iterator out = keys.begin();
  for (const Key& k : keys) {
    if (out != keys.begin() && (out - 1)->text == k.text) {
      (out - 1)->weight += k.weight;
    } else {
      *out++ = k;
    }
  }
  keys.erase(out, keys.end());
}

long StrSim::shared_weight(const KeySet& a, const KeySet& b) {
  long f = 0;
  auto i = a.keys.begin(), j = b.keys.begin();
  while (i != a.keys.end() && j != b.keys.end()) {
    if (i->text < j->text) {
      ++i;
    } else if (j->text < i->text) {
      ++j;
    } else {
      f += std::min(i->weight, j->weight);
      ++i;
      ++j;
    }
  }
  return f;
}

}  // namespace lorvan
