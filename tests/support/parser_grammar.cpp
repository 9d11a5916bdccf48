/*
 * Builds the command text that defines the attribute list syn, with optional extra attributes
 * spliced in before its closing parenthesis. It then initialises the attributes and makes the avm
 * prototype.
 */
#include "parser_grammar.h"

namespace lorvan::testsupport {

std::string parser_attributes(const std::string& more) {
  std::string text =
      "(def-att-list syn\n"
      "  (defattribute cat DisjAtt (allowable-values a c d i j n p v))\n"
      "  (defattribute node StrAtt) (defattribute args ListAtt) (defattribute role StrAtt)\n"
      "  (defattribute opt BinAtt) (defattribute pform StrAtt) (defattribute cform StrAtt)\n"
      "  (defattribute head_final BinAtt) (defattribute lexitem EntAtt)\n"
      "  (defattribute move ListAtt) (defattribute trace TraceAtt)\n"
      "  (defattribute slash DisjAtt (allowable-values wh np))\n"
      "  (defattribute check DisjAtt (allowable-values wh np))\n"
      "  (defattribute control IntAtt) (defattribute cm IntAtt) (defattribute govern IntAtt)\n"
      "  (defattribute guest IntAtt) (defattribute last_conj IntAtt) (defattribute rare IntAtt)\n"
      "  (defattribute ref IntAtt)";
  // The extra definitions go on their own indented line inside the list, so the parenthesis
  // appended next also closes def-att-list; an empty `more` adds nothing.
  if (!more.empty()) text.append("\n  ").append(more);
  return text.append(")\n(init-attributes)\n(make-avmeaning-proto syn avm)\n");
}

}  // namespace lorvan::testsupport
