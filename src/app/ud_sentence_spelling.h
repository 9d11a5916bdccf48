// The letter case of the CoNLL-U fields of a UdSentence.  The grammar's
// string values are interned ignoring case and keep the spelling met first
// (the lemma of "parts" is stored as "PART" when the tag PART came first,
// VerbForm=Part as "PART"); these functions spell them as UD does.
//
// Results are views of the text given, or copies in the arena given when
// the spelling changes; ASCII letters only.  No state: thread-safe as far
// as the arena is.
#ifndef LORVAN_APP_UD_SENTENCE_SPELLING_H_
#define LORVAN_APP_UD_SENTENCE_SPELLING_H_

#include <string_view>

#include "strbufs.h"

namespace lorvan {

// Whether `text` holds an ASCII capital.
bool has_ascii_upper(std::string_view text);

// `text` in lower case.
std::string_view ud_lowered(std::string_view text, StrBufs& arena);
// A part-of-speech tag in capitals (UPOS).
std::string_view ud_tag(std::string_view tag, StrBufs& arena);
// Appends the FEATS value `value` of the feature `name` to the arena's
// current string: each value of a list ("Int,Rel") with a capital and
// then lower case ("Part", "Sing"), digits as they are; the values of
// ExtPos, which are tags, in capitals.
void push_ud_feature_value(std::string_view name, std::string_view value, StrBufs& arena);
// The lemma `lemma` of the word `form`: in lower case when the form has no
// capital, unless it is a single letter (UD's "I" of "me").
std::string_view ud_lemma_case(std::string_view form, std::string_view lemma, StrBufs& arena);
// `lemma` with a capital first letter (of a name: "States" -> State).
std::string_view ud_capitalized(std::string_view lemma, StrBufs& arena);

}  // namespace lorvan

#endif  // LORVAN_APP_UD_SENTENCE_SPELLING_H_
