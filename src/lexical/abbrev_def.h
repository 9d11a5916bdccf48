// Abbreviations defined in the text, as in "World Health Organization
// ( WHO )" or "WHO ( World Health Organization )": the functions behind
// the rule-action kinds
//
//   (abbrev-def MEANING)       for a match L..H whose inner words L+1..H-1
//                              are an abbreviation of some of the (at most
//                              ten) words before L
//   (abbrev-with-def MEANING)  for a match L..H whose word L abbreviates
//                              all of the words L+2..H-1
//
// Both delete the smaller items of the whole stretch and return a new item
// for it (not entered) whose sub-items are the parts: the definition, the
// abbreviation (relation "abbrev") and the enclosing words (relation
// "punc"), or the abbreviation and its spelled-out form (relation
// "spellout"); null when the words do not fit.
//
// Not thread-safe (nothing in the program is).
#ifndef LORVAN_LEXICAL_ABBREV_DEF_H_
#define LORVAN_LEXICAL_ABBREV_DEF_H_

#include <span>

namespace lorvan {

// The number of final words of `words` that `abbrev` abbreviates, or 0.
// Working from the last word back, each word may account for a letter of
// the abbreviation that equals its first letter (ignoring case) when the
// letters between that one and the letters already accounted for occur,
// in order, in the words from there on.  A doubled letter counts only at
// its second occurrence; the first letter is never given by a preposition.
// More than three words in a row without a letter, or a word without a
// letter that begins with a digit, end the attempt with 0.
int expand_abbrev(std::span<const char* const> words, const char* abbrev);

void* abbrev_def(void* match, void* meaning);
void* abbrev_with_def(void* match, void* meaning);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_ABBREV_DEF_H_
