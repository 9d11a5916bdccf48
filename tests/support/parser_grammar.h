// The start of every small grammar a black-box test gives parsedemo: the
// attribute-vector type "syn" with the attributes the parser reads and
// writes, and its meaning type "avm".  A test appends its lexicon, analyzer,
// parser and categories.
#ifndef LORVAN_TESTS_SUPPORT_PARSER_GRAMMAR_H_
#define LORVAN_TESTS_SUPPORT_PARSER_GRAMMAR_H_

#include <string>

namespace lorvan::testsupport {

// "(def-att-list syn ...)" with the parser's attributes followed by `more`
// attribute definitions, then "(init-attributes)" and
// "(make-avmeaning-proto syn avm)", one command a line.
std::string parser_attributes(const std::string& more = "");

}  // namespace lorvan::testsupport

#endif  // LORVAN_TESTS_SUPPORT_PARSER_GRAMMAR_H_
