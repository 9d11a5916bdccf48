// The functions behind the rule-action kinds that search the lattice,
// delete items, test the context of a match and set the analyzer's
// position flags.  Each takes the match handed to the action (`match`, a
// Match*) and the values of its argument expressions; integers arrive as
// int_to_value() values, conditions (COND) as compiled expressions written
// with (pred ...), evaluated on each candidate item ("LexItem*") or word
// ("char*").  Where COND is optional, without it every candidate
// qualifies.
//
// Searching:
//   (exist-lexitem LOW HIGH [COND])  an item of LOW..HIGH (any low for
//                                    LOW < 0)
//   (exist-covering-lexitem LOW HIGH [COND])  an item covering LOW..HIGH
//                                    that ends at most six positions after
//                                    HIGH
//   (exist-overlapping-lexitem LOW HIGH [COND])  an item crossing one edge
//                                    of LOW..HIGH
//   (exist-word-in-sentence FROM TO [COND])  a word of FROM..TO-1
// Deleting (the analyzer or null):
//   (delete ITEM) (delete-smaller LOW HIGH) (delete-if LOW HIGH COND)
//   (delete-except LOW HIGH ITEM) (del-following COND) (keep-tags COND)
//   (remove-punctuation-marks N) (rm-non-max)
// Context:
//   (followed-by COND) (followed-by-word COND) (preceded-by-word COND)
//   (consistent-components)
// Position flags:
//   (skip POS) (flag-adv ITEM) (flag-first-conjunction ITEM)
//   (flag-last-conjunction ITEM)
//
// Items are deleted only after all of them have been collected.  Not
// thread-safe (nothing in the program is).
#ifndef LORVAN_LEXICAL_MATCH_LATTICE_FUNCS_H_
#define LORVAN_LEXICAL_MATCH_LATTICE_FUNCS_H_

namespace lorvan {

void* exist_lexitem(void* match, void* low, void* high, void* cond);
void* exist_word_in_sentence(void* match, void* from, void* to, void* cond);
void* exist_covering_lexitem(void* match, void* low, void* high, void* cond);
void* exist_overlapping_lexitem(void* match, void* low, void* high, void* cond);

void* delete_item(void* match, void* item);
void* del_smaller(void* match, void* low, void* high);
void* del_if(void* match, void* low, void* high, void* cond);
void* del_except(void* match, void* low, void* high, void* item);
void* del_following(void* match, void* cond);
void* keep_tags(void* match, void* cond);
void* removePunctuationMarks(void* match, void* n);
// Keeps, position by position from the last down, only the item of each
// end list that reaches furthest left, and empties the end lists it
// covers.  Only end lists change: the items stay in the start lists and
// are not marked deleted.
void* rm_non_max(void* match);

void* followed_by(void* match, void* cond);
void* followed_by_word(void* match, void* cond);
void* preceded_by_word(void* match, void* cond);
// The match when the meanings of its items (its own item, then those of
// its sub-matches, recursively) are pairwise consistent, else null.
void* consistent_components(void* match);

void* skip(void* match, void* pos);
void* flag_adv(void* match, void* item);
void* flag_first_conjunction(void* match, void* item);
void* flag_last_conjunction(void* match, void* item);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_LATTICE_FUNCS_H_
