// Small helpers shared by the functions behind the rule-action kinds: the
// typed views of the untyped argument values and the test of a condition
// written with (pred ...).
//
// Not thread-safe (nothing in the program is).
#ifndef LORVAN_LEXICAL_MATCH_FUNCS_SUPPORT_H_
#define LORVAN_LEXICAL_MATCH_FUNCS_SUPPORT_H_

#include "command/arg_types.h"
#include "expr/lexp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"

namespace lorvan::matchfuncs {

inline LexItem* item_of(void* v) { return static_cast<LexItem*>(v); }
inline int int_of(void* v) { return static_cast<int>(value_to_int(v)); }
inline Match* match_of(void* v) { return static_cast<Match*>(v); }
// The analyzer of the match, or null.
inline LexAnalyzer* analyzer_of(void* match) {
  return match != nullptr ? match_of(match)->analyzer() : nullptr;
}

inline int item_type() {
  static const int id = arg_type_id("LexItem*");
  return id;
}
inline int text_type() {
  static const int id = arg_type_id("char*");
  return id;
}

// Whether `cond` (an LExp*, or null: every candidate qualifies) is true
// for `candidate` of type `type`.
inline bool satisfies(void* cond, void* candidate, int type) {
  return cond == nullptr || static_cast<LExp*>(cond)->eval(candidate, type) != nullptr;
}
inline bool item_satisfies(void* cond, LexItem* item) {
  return satisfies(cond, item, item_type());
}
inline bool word_satisfies(void* cond, const char* word) {
  return satisfies(cond, const_cast<char*>(word), text_type());
}

}  // namespace lorvan::matchfuncs

#endif  // LORVAN_LEXICAL_MATCH_FUNCS_SUPPORT_H_
