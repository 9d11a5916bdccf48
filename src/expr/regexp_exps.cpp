/*
 * Implements reg-match, which tests literal string sets when every pattern is simple and otherwise
 * runs its anchored RegExps behind a table of remembered answers. It also implements reg-sub,
 * which substitutes into a reused buffer of its own.
 */
#include "expr/regexp_exps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "command/irslist.h"
#include "expr/text_operand.h"

namespace lorvan {

RegMatch::RegMatch() { set_output_type(char_ptr_type()); }

void RegMatch::init(IRSlist* args) {
  all_literal_ = true;
  while (args->first() != nullptr) {
    const char* pattern = args->get_val();
    if (pattern == nullptr) continue;
    // Every pattern is compiled, anchored at the start, even when it also yields a literal set.
    patterns_.emplace_back(pattern, true, nullptr);
    std::optional<LiteralSet> literal = LiteralSet::of(pattern);
    if (literal) {
      literals_.push_back(std::move(*literal));
    } else {
      all_literal_ = false;
    }
  }
  // The sets are kept only when there is at least one pattern and every one is simple; otherwise
  // the matcher handles all of them.
  all_literal_ = all_literal_ && !patterns_.empty();
  if (!all_literal_) literals_.clear();
}

bool RegMatch::matches(const char* text) {
  if (all_literal_) {
    return std::any_of(literals_.begin(), literals_.end(),
                       [text](const LiteralSet& set) { return set.matches(text); });
  }
  // FNV-1a over the text, which also gives its length.
  std::uint32_t hash = 2166136261u;
  std::size_t length = 0;
  for (; text[length] != '\0'; ++length) {
    hash = (hash ^ static_cast<unsigned char>(text[length])) * 16777619u;
  }
  // Each slot holds one text: another text landing in the same slot replaces it, and the stored
  // length and bytes confirm a hit.
  Answer& answer = answers_[hash % kAnswers];
  if (answer.known && answer.text.size() == length &&
      std::memcmp(answer.text.data(), text, length) == 0) {
    return answer.matched;
  }
  // Patterns are tried in order until one matches.
  answer.matched = std::any_of(patterns_.begin(), patterns_.end(),
                               [text](RegExp& pattern) { return pattern.match(text) >= 0; });
  answer.text.assign(text, length);
  answer.known = true;
  return answer.matched;
}

void* RegMatch::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  return matches(static_cast<const char*>(input)) ? input : nullptr;
}

RegSub::RegSub() { set_output_type(char_ptr_type()); }

void RegSub::init(IRSlist* args) {
  const char* pattern = args->get_val();
  const char* replacement = args->get_val();
  regexp_ = RegExp(pattern, false, replacement);
  const char* next = args->top_val();
  if (next != nullptr && std::strcmp(next, "g") == 0) {
    global_ = true;
    args->get_val();
  }
  long size = 0;
  if (args->first() != nullptr) size = args->get_long_val();
  // The size is clamped: 512 stays 512, 0 or a negative value gives 256, and 5000000 gives
  // 1048576.
  buffer_.reserve(std::clamp<std::size_t>(size > 0 ? size : 0, kMinBuffer, kMaxFirstBuffer));
}

void* RegSub::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const char* text = static_cast<const char*>(input);
  const std::size_t length = std::strlen(text);
  // The buffer grows before it gets tight: length 200 against capacity 256 reserves 800.
  if (2 * length >= buffer_.capacity()) buffer_.reserve(std::max(kMinBuffer, 4 * length));
  buffer_.clear();
  if (!regexp_.substitute(text, buffer_, global_)) return input;
  return buffer_.data();
}

}  // namespace lorvan
