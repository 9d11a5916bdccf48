/*
 * Respells the grammar's strings in UD's letter case: lower case, capitals, FEATS values and a
 * capital first letter. Each function returns the view given when nothing changes and a changed
 * copy in the arena otherwise.
 */
#include "app/ud_sentence_spelling.h"

#include <algorithm>

#include "strfuncs.h"

namespace lorvan {
namespace {

// `text` with every letter passed through `letter`, copied when it changes.
template <class Letter>
std::string_view respelled(std::string_view text, Letter letter, StrBufs& arena) {
  // Checking first means a string already in the wanted case costs no copy.
  if (std::all_of(text.begin(), text.end(), [letter](char c) { return letter(c) == c; })) return text;
  char* copy = arena.copy(text);
  for (char* p = copy; *p != '\0'; ++p) *p = letter(*p);
  return copy;
}

}  // namespace

bool has_ascii_upper(std::string_view text) {
  return std::any_of(text.begin(), text.end(), is_ascii_upper);
}

std::string_view ud_lowered(std::string_view text, StrBufs& arena) {
  return respelled(text, ascii_lower, arena);
}

std::string_view ud_tag(std::string_view tag, StrBufs& arena) {
  return respelled(tag, ascii_upper, arena);
}

void push_ud_feature_value(std::string_view name, std::string_view value, StrBufs& arena) {
  const bool tag = name == "ExtPos";
  bool first = true;
  for (char c : value) {
    arena.push(tag || first ? ascii_upper(c) : ascii_lower(c));
    // The letter after a comma starts the next value of a list, so "INT,REL" gives "Int,Rel".
    first = c == ',';
  }
}

std::string_view ud_lemma_case(std::string_view form, std::string_view lemma, StrBufs& arena) {
  // A one-letter lemma keeps its case, and so does any lemma whose form holds a capital.
  if (lemma.size() <= 1 || has_ascii_upper(form)) return lemma;
  return ud_lowered(lemma, arena);
}

std::string_view ud_capitalized(std::string_view lemma, StrBufs& arena) {
  if (lemma.empty() || !is_ascii_lower(lemma[0])) return lemma;
  char* copy = arena.copy(lemma);
  copy[0] = ascii_upper(copy[0]);
  return copy;
}

}  // namespace lorvan
