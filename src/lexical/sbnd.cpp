/*
 * Implements the sbnd token-pattern matcher and the current-token and token adaptors that read it.
 * init walks the arguments once, turning "." into the boundary mark, ": LEXP" into a constraint,
 * quantifier atoms into bits on the next element, and anything else into an element. eval hands
 * each token to feed, which tries elements from the farthest reachable one back to the nearest,
 * keeping progress in last_ and repetitions_. An open bracket is handed to feed_bracket. matched
 * returns the offset and starts afresh once the final element matches.
 */
#include "lexical/sbnd.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"

namespace lorvan {
namespace {

int text_type() {
  // Looked up on the first call only and reused afterwards.
  static const int id = arg_type_id("char*");
  return id;
}

int matcher_type() {
  static const int id = arg_type_id("SBnd*");
  return id;
}

// Reads a quantifier -- "*", "+", "?", "*-N" or "+-N" -- into its kind and
// limit (-1: none); false for any other text.
bool read_quantifier(const char* text, char& kind, int& max) {
  // std::strchr finds the terminator when text[0] is '\0', so the empty text is rejected only by
  // the separate test.
  if (text == nullptr || std::strchr("*+?", text[0]) == nullptr || text[0] == '\0') return false;
  kind = text[0];
  max = -1;
  if (text[1] == '\0') return true;
  if (kind == '?' || text[1] != '-' || !std::isdigit(static_cast<unsigned char>(text[2]))) {
    return false;
  }
  char* end = nullptr;
  const long n = std::strtol(text + 2, &end, 10);
  if (*end != '\0') return false;
  // "+-3" gives kind '+' and max 3; larger limits are capped at 2^30.
  max = static_cast<int>(std::min<long>(n, 1L << 30));
  return true;
}

bool is_atom(const IRSlist* e, const char* text) {
  return e != nullptr && !e->is_list() && e->val() != nullptr && std::strcmp(e->val(), text) == 0;
}

}  // namespace

// ---- Reading ----

SBnd::SBnd() {
  set_input_type(text_type());
  set_output_type(arg_type_id("int"));
}

void SBnd::init(IRSlist* args) {
  const char* quantifier = nullptr;
  int mark = -1;
  for (IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    char kind = 0;
    int max = -1;
    if (is_atom(e, ".")) {
      // The mark records how many elements precede it.
      mark = element_count();
    } else if (is_atom(e, ":")) {
      // A trailing ":" with nothing after it ends reading.
      if (e->next() == nullptr) break;
      e = e->next();
      constraint_ = LExp::get_exp(e);
    } else if (!e->is_list() && read_quantifier(e->val(), kind, max)) {
      quantifier = e->val();
    } else {
      // A quantifier applies only to the element right after it.
      add_element(e, quantifier);
      quantifier = nullptr;
    }
  }
  // For (sbnd A . B) the mark is 1 and there are 2 elements, so the offset is 1; without a mark it
  // is 0.
  offset_ = mark >= 0 ? element_count() - mark : 0;
  reset();
}

void SBnd::add_element(IRSlist* e, const char* quantifier) {
  if (element_count() == kMaxElements) {
    std::cerr << "(sbnd ...) keeps at most " << kMaxElements << " elements; the rest are ignored\n";
    return;
  }
  Element element;
  const IRSlist* head = e->is_list() ? e->first() : nullptr;
  char kind = 0;
  int max = -1;
  if (is_atom(head, "&")) {
    element.bracket = true;
    element.left = LExp::get_exp(e->get_arg(":left", true));
    element.right = LExp::get_exp(e->get_arg(":right", true));
    element.escape = LExp::get_exp(e->get_arg(":escape", true));
  } else if (head != nullptr && !head->is_list() && read_quantifier(head->val(), kind, max)) {
    quantifier = head->val();
    element.condition = LExp::get_exp(head->next());
  } else {
    element.condition = LExp::get_exp(e);
  }
  // A failed element is dropped along with its pending quantifier.
  if (!element.bracket && !element.condition) return;  // reported by get_exp
  elements_.push_back(std::move(element));
  if (quantifier != nullptr) quantify(quantifier, element_count() - 1);
}

void SBnd::quantify(const char* text, int i) {
  char kind = 0;
  int max = -1;
  if (!read_quantifier(text, kind, max)) return;
  // '*' and '+' allow repeats; '*' and '?' allow skipping; one bit per element fits kMaxElements.
  if (kind != '?') repeatable_ |= 1U << i;
  if (kind != '+') optional_ |= 1U << i;
  elements_[static_cast<std::size_t>(i)].max = max;
}

// ---- Feeding ----

void SBnd::reset() {
  for (Element& e : elements_) {
    e.depth = 0;
    e.first.reset();
  }
  last_ = -1;
  current_ = nullptr;
  repetitions_ = 0;
}

void* SBnd::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return int_to_value(-1);
  return int_to_value(feed(static_cast<const char*>(input), false));
}

bool SBnd::holds(const SubExp& test) { return test.eval(this, matcher_type()) != nullptr; }

int SBnd::feed(const char* token, bool retry) {
  // A rejected token leaves the match state untouched.
  if (constraint_ && constraint_.eval(const_cast<char*>(token), text_type()) == nullptr) return -1;
  current_ = token;
  const int k = last_;
  if (k >= 0 && elements_[static_cast<std::size_t>(k)].bracket &&
      elements_[static_cast<std::size_t>(k)].depth > 0) {
    bool closed = false;
    const int value = feed_bracket(token, retry, closed);
    return closed ? matched(k, token) : value;
  }
  const int size = element_count();
  const Element* previous = k >= 0 ? &elements_[static_cast<std::size_t>(k)] : nullptr;
  const bool again =
      previous != nullptr && repeatable(k) && (previous->max < 0 || repetitions_ < previous->max);
  // b is the nearest element tried: the previous one again if it may repeat below its limit, else
  // the next.
  const int b = again ? k : k + 1;
  int j = k + 1;
  // j moves past optional elements, clearing their first tokens. For A, *B, C after A, j reaches
  // C, so C is tried before B.
  for (; j < size && optional(j); ++j) elements_[static_cast<std::size_t>(j)].first.reset();
  // j can reach size when every trailing element is optional, so the last element is the farthest
  // tried.
  for (int i = std::min(j, size - 1); i >= b; --i) {
    Element& e = elements_[static_cast<std::size_t>(i)];
    if (e.bracket ? !holds(e.left) : !holds(e.condition)) continue;
    // Counts consecutive tokens taken by the same element; a new element restarts at 1.
    repetitions_ = i > k ? 1 : repetitions_ + 1;
    if (!e.bracket) return matched(i, token);
    if (!e.first) e.first = token != nullptr ? token : "";
    // A bracket stays open after this; the following tokens go to feed_bracket until it closes.
    ++e.depth;
    last_ = i;
    return -1;
  }
  // Only one retry, and none when the match was already at the start, so the recursion ends.
  const bool retry_now = !retry && b != 0;
  reset();
  return retry_now ? feed(token, true) : -1;
}

int SBnd::feed_bracket(const char* token, bool retry, bool& closed) {
  Element& e = elements_[static_cast<std::size_t>(last_)];
  // Left is tested before right, so a token satisfying both opens another level.
  if (holds(e.left)) {
    ++e.depth;
    return -1;
  }
  if (!holds(e.right)) {
    if (!holds(e.escape)) return -1;
    reset();
    // After an escape the token is fed once more from the start, unless it already is a retry.
    return retry ? -1 : feed(token, true);
  }
  // The bracket counts as matched only when the depth returns to zero; feed then calls matched.
  closed = --e.depth == 0;
  return -1;
}

int SBnd::matched(int j, const char* token) {
  Element& e = elements_[static_cast<std::size_t>(j)];
  // A repeated element keeps the token that first matched it.
  if (!e.first) e.first = token != nullptr ? token : "";
  last_ = j;
  if (j + 1 < element_count()) return -1;
  const int offset = offset_;
  reset();
  return offset;
}

const char* SBnd::matching_token(int n) const {
  // After a reset last_ is -1, so every n gives null.
  if (n < 1 || n - 1 > last_) return nullptr;
  const Element& e = elements_[static_cast<std::size_t>(n - 1)];
  return e.first ? e.first->c_str() : nullptr;
}

// ---- current-token, token ----

CurrentToken::CurrentToken() : LAdaptor(text_type()) { set_input_type(matcher_type()); }

void* CurrentToken::convert(void* input) {
  return input != nullptr ? const_cast<char*>(static_cast<SBnd*>(input)->current_token()) : nullptr;
}

MatchingToken::MatchingToken() : LAdaptor(text_type()) { set_input_type(matcher_type()); }

void MatchingToken::init(IRSlist* args) {
  // Without a leading atom n_ stays 0, and token always gives null.
  if (args->first() != nullptr && !args->first()->is_list())
    n_ = static_cast<int>(args->get_long_val());
  LAdaptor::init(args);
}

void* MatchingToken::convert(void* input) {
  return input != nullptr ? const_cast<char*>(static_cast<SBnd*>(input)->matching_token(n_))
                          : nullptr;
}

void sbnd_init() {
  static bool done = false;
  // Later calls return here, so each kind is registered only once.
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<SBnd>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CurrentToken>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MatchingToken>(), nullptr, nullptr);
}

}  // namespace lorvan
