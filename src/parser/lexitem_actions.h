// Expression kinds that lexical rules use on the items of the parser's
// lexical analyzer:
//
//   (set-head-of-lexitem)  input "LexItem*": for an item without
//       components whose meaning is an attribute vector, the head becomes
//       the last word of its span not beginning with "," when its "cat" is
//       n or a, else its first word.  Result 0.
//   (ref-entry ITEM)       input "Match*", ITEM a "LexItem*" expression
//       evaluated on the match: an item L whose vector names a lexicon
//       entry ("node") and has "args" is replaced by the items of that
//       entry over L's span -- those of L's "cat" that do not define "ref",
//       each vector modified with L's first argument and weighed by the
//       frequency its node name has in L's entry.  Result 0.
//
// Items belong to their analyzer; nothing is owned here.  Not
// thread-safe.
#ifndef LORVAN_PARSER_LEXITEM_ACTIONS_H_
#define LORVAN_PARSER_LEXITEM_ACTIONS_H_

namespace lorvan {

// Registers the kinds above.  Runs once.
void lexitem_actions_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_LEXITEM_ACTIONS_H_
