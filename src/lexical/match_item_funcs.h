// The functions behind the rule-action kinds that make, enter and change
// lexical items.  Each takes the match handed to the action (`match`, a
// Match*) and the values of its argument expressions, as the
// function-backed kinds of expr/marg_exp.h call them; integers arrive as
// int_to_value() values, conditions as compiled expressions (written with
// (pred ...)).  "Enter" is the analyzer's add(item, true): the item, or the
// equal item already in the lattice.  A null item gives null and changes
// nothing.
//
//   (assert ITEM)                enters ITEM
//   (duplicate-lexitem ITEM)     LexItem::copy(), not entered
//   (set-high ITEM N)            takes ITEM out, sets its high, enters it
//   (set-low ITEM N)             sets the low in place: the item stays in
//                                the lists it is filed in; ITEM
//   (set-head ITEM N) (set-weight ITEM N) (add-weight ITEM N)       ITEM
//   (set-lexitem-root ITEM ROOT) sets the root of ITEM, or of its sub-item
//                                that holds its head (recursively); the
//                                item changed
//   (add-component ITEM SUB [NAME])  SUB becomes a sub-item of ITEM, which
//                                widens to cover it; NAME its relation
//   (add-components ITEM LOW HIGH COND)  a copy of ITEM with the items that
//                                satisfy COND gathered right to left from
//                                the end lists of HIGH..LOW; entered
//   (add-matched-lexitems ITEM)  the match's items become ITEM's sub-items
//                                (the span stays); the match
//   (look-up LOW HIGH [WORD])    lexicon look-up of a stretch; null
//   (find-prev-occ LOW HIGH LIST)  an item for an earlier name of LIST that
//                                the words LOW..HIGH are a form of; entered
//   (insert-empty-category POS MEANING)  an empty item after POS, or
//                                MEANING merged into the one already there
//
// Not thread-safe (nothing in the program is).
#ifndef LORVAN_LEXICAL_MATCH_ITEM_FUNCS_H_
#define LORVAN_LEXICAL_MATCH_ITEM_FUNCS_H_

namespace lorvan {

void* assert_lexitem(void* match, void* item);
void* duplicate_lexitem(void* match, void* item);
void* set_high(void* match, void* item, void* n);
void* set_low(void* match, void* item, void* n);
void* set_head(void* match, void* item, void* n);
void* set_weight(void* match, void* item, void* n);
void* add_weight(void* match, void* item, void* n);
void* set_lexitem_root(void* match, void* item, void* root);
void* add_component(void* match, void* item, void* sub, void* name);
void* add_components(void* match, void* item, void* low, void* high, void* cond);
void* add_matched_lexitems(void* match, void* item);
void* look_up(void* match, void* low, void* high, void* word);
void* find_prev_occ(void* match, void* low, void* high, void* list);
void* insert_ec(void* match, void* pos, void* meaning);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_ITEM_FUNCS_H_
