// The type ids that the dependency expressions hand around, besides
// "RSTree*" and "TreeMatch*" (tree_match.h) and "char*" and "int"
// (expr/text_operand.h), and the checks they make on the expressions they
// are given when compiled.
//
// Every id is registered on first use and cached; the program is
// single-threaded.
#ifndef LORVAN_DEPTREE_DEP_EXP_TYPES_H_
#define LORVAN_DEPTREE_DEP_EXP_TYPES_H_

#include "expr/lexp.h"

namespace lorvan {

// "Deps*": a whole dependency structure.
int deps_type();
// "AttVec*": an attribute vector.
int attvec_type();
// "LExp*": an expression passed as a value (the constant kind pred).
int lexp_type();
// "Slist*": a list of untyped values (the kind list).
int slist_type();
// "TRel*": a relation record.
int trel_type_id();

// Whether `e` is absent, or may give values of the type `type`: it
// declares that output type or none (-1).  Otherwise prints "In (<kind>
// ...) <what> must return <type>, not <its type>" and gives false, so the
// caller leaves `e` out; a value of another type is never taken for one of
// `type`.
bool gives_type(const SubExp& e, int type, const char* kind, const char* what);

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEP_EXP_TYPES_H_
