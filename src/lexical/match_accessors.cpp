/*
 * Implements the reading step of the match accessor expressions. Each convert takes the "Match*"
 * input and returns one thing from it (its item, the item's meaning, its low or high, its words,
 * its analyzer or one of its sub-matches), or null for a null match. MatchComponent picks a
 * sub-match by a signed position. ForEachMatchComp evaluates its expression on each sub-match in
 * turn.
 */
#include "lexical/match_accessors.h"

#include <cstddef>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"

namespace lorvan {
// The output type is the id of the type this accessor reads; the input is always "Match*".
MatchAccessor::MatchAccessor(const char* conversion_type) : LAdaptor(arg_type_id(conversion_type)) {
  set_input_type(match_type());
}

void* MatchItem::convert(void* input) {
  return input != nullptr ? static_cast<Match*>(input)->item() : nullptr;
}

void* MatchMeaning::convert(void* input) {
  const LexItem* item = input != nullptr ? static_cast<Match*>(input)->item() : nullptr;
  return item != nullptr ? const_cast<Meaning*>(item->meaning()) : nullptr;
}

void* MatchLow::convert(void* input) {
  return input != nullptr ? int_to_value(static_cast<Match*>(input)->low()) : nullptr;
}

void* MatchHigh::convert(void* input) {
  return input != nullptr ? int_to_value(static_cast<Match*>(input)->high()) : nullptr;
}

void* MatchWord::convert(void* input) {
  auto* m = static_cast<Match*>(input);
  if (m == nullptr || m->empty() || m->analyzer() == nullptr) return nullptr;
  LexAnalyzer* a = m->analyzer();
  // Low = high = 3 gives word(3); low 2, high 4 gives words(2, 4).
  return const_cast<char*>(m->low() == m->high() ? a->word(m->low())
                                                 : a->words(m->low(), m->high()));
}

void* MatchAnalyzer::convert(void* input) {
  return input != nullptr ? static_cast<Match*>(input)->analyzer() : nullptr;
}

void MatchComponent::init(IRSlist* args) {
  // Without a number, index_ stays 0, so convert always returns null; the optional expression is
  // still read.
  if (args->first() == nullptr || args->first()->is_list()) {
    std::cerr << "($ N [E]) needs the number of a sub-match\n";
  } else {
    index_ = static_cast<int>(args->get_long_val());
  }
  LAdaptor::init(args);
}

void* MatchComponent::convert(void* input) {
  if (input == nullptr || index_ == 0) return nullptr;
  const MatchList& subs = static_cast<Match*>(input)->subs();
  long n = index_;
  // Negative positions count from the end: with 3 sub-matches, -1 becomes 3, -3 becomes 1 and -4
  // becomes 0, which gives null.
  if (n < 0) n += static_cast<long>(subs.size()) + 1;
  if (n < 1) return nullptr;
  for (Match* sub : subs) {
    // Counts down while walking; a position past the last sub-match ends the loop and gives null.
    if (--n == 0) return sub;
  }
  return nullptr;
}

ForEachMatchComp::ForEachMatchComp() {
  set_input_type(match_type());
  set_output_type(arg_type_id("int"));
}

void ForEachMatchComp::init(IRSlist* args) {
  // Only the first argument is read as the expression.
  if (args->first() != nullptr) each_ = LExp::get_exp(args->first());
}

void* ForEachMatchComp::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  // The value of each evaluation is dropped; the expression's own value is null.
  for (Match* sub : static_cast<Match*>(input)->subs()) each_.eval(sub, match_type());
  return nullptr;
}

}  // namespace lorvan
