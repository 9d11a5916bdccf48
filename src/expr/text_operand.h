// Helpers shared by the string kinds of the expression language: the type
// ids they test for and the text an operand expression gives.
//
// Stateless apart from the cached type ids (set once, process-wide); the
// program is single-threaded.
#ifndef LORVAN_EXPR_TEXT_OPERAND_H_
#define LORVAN_EXPR_TEXT_OPERAND_H_

#include "expr/lexp.h"

namespace lorvan {

// The type ids of "char*" and "int".
int char_ptr_type();
int int_type();

// Whether an expression of output type `t` gives texts: "char*" or
// untyped.
inline bool gives_text(int t) { return t == -1 || t == char_ptr_type(); }

// The text `operand` gives on (input, type), or null when it is absent,
// gives null, or declares an output type other than a text (so a number is
// never read as a string).
const char* operand_text(const SubExp& operand, void* input, int type);

}  // namespace lorvan

#endif  // LORVAN_EXPR_TEXT_OPERAND_H_
