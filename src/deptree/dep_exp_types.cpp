/*
 * Looks up each type id by its label through arg_type_id and caches it in a function-local static,
 * and checks that a subexpression's declared output type matches the one required.
 */
#include "deptree/dep_exp_types.h"

#include <iostream>

#include "command/arg_types.h"

namespace lorvan {

int deps_type() {
  static const int id = arg_type_id("Deps*");
  return id;
}

int attvec_type() {
  static const int id = arg_type_id("AttVec*");
  return id;
}

int lexp_type() {
  static const int id = arg_type_id("LExp*");
  return id;
}

int slist_type() {
  static const int id = arg_type_id("Slist*");
  return id;
}

int trel_type_id() {
  static const int id = arg_type_id("TRel*");
  return id;
}

bool gives_type(const SubExp& e, int type, const char* kind, const char* what) {
  const int t = e.output_type();
  // Only a present expression that declares a different type is reported.
  if (!e || t == -1 || t == type) return true;
  std::cerr << "In (" << kind << " ...) " << what << " must return " << arg_type_label(type)
            << ", not " << arg_type_label(t) << "\n";
  return false;
}

}  // namespace lorvan
