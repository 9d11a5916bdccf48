/*
 * Registers the expression kinds that work on attribute value vectors, each as a prototype object
 * handed to LExp::exp_proto together with the usage text shown for it. Before any registration
 * attvec_init enters the attribute commands; afterwards listatt_init runs and four of the names
 * registered here are declared side-effect free. attpred_init may be called more than once, and
 * only the first call does anything.
 */
#include "features/attpred_init.h"

#include <memory>

#include "expr/lexp.h"
#include "features/attpred.h"
#include "features/attpred_consts.h"
#include "features/attpred_unify2.h"
#include "features/features_commands.h"
#include "features/listatt_exps.h"

namespace lorvan {

void attpred_init() {
  // The flag is set before any registration, so a nested call made while the first one is still
  // running returns at once instead of registering the kinds twice.
  static bool done = false;
  if (done) return;
  done = true;
  // attvec_init has the same kind of guard, so calling it here is harmless if it has already run;
  // it enters commands such as def-att-list and make-av, which make the types and vectors these
  // kinds refer to.
  attvec_init();
  // Each prototype goes in as a unique_ptr, so the registry takes it over; in the text, the first
  // line is the call form and the indented lines describe it.
  LExp::exp_proto(std::make_unique<AttDefPred>(), nullptr,
                  "(defined [<att-type>] (<att> ...))\n"
                  "    Returns the input if all the listed attributes are defined in it,\n"
                  "    0 otherwise.");
  LExp::exp_proto(std::make_unique<AttDefOnePred>(), nullptr,
                  "(defined-one-of [<att-type>] (<att> ...))\n"
                  "    Returns the input if one of the listed attributes is defined in it,\n"
                  "    0 otherwise.");
  LExp::exp_proto(std::make_unique<AttUnDefPred>(), nullptr,
                  "(undefine [<att-type>] (<att> ...))\n"
                  "    Removes the values of the listed attributes from the input.\n"
                  "    Returns the input.");
  LExp::exp_proto(std::make_unique<AttDefAndUnifiablePred>(), nullptr,
                  "(strict-unifiable [<att-type>] (<att> ...) (<attvec>))\n"
                  "    Returns the input if one of the listed attributes is defined in it\n"
                  "    and <attvec> is unifiable with it, 0 otherwise.");
  LExp::exp_proto(std::make_unique<AttUnifiablePred>(), nullptr,
                  "(unifiable [<att-type>] (<attvec>))\n"
                  "    Returns the input if <attvec> can be unified into it, 0 otherwise.\n"
                  "    The input is not changed.");
  LExp::exp_proto(std::make_unique<AttUnifyPred>(), nullptr,
                  "(unify [<att-type>] (<attvec>))\n"
                  "    Unifies <attvec> into the input. Returns the input, or 0 if the\n"
                  "    unification fails.");
  LExp::exp_proto(std::make_unique<AttModifyPred>(), nullptr,
                  "(modify [<att-type>] (<attvec>))\n"
                  "    Overwrites the attributes of the input with those of <attvec>.\n"
                  "    Returns the input.");
  LExp::exp_proto(std::make_unique<AttContainPred>(), nullptr,
                  "(contain [<att-type>] (<attvec>))\n"
                  "    Returns the input if it is at least as specific as <attvec> on the\n"
                  "    attributes of <attvec>, 0 otherwise.");
  LExp::exp_proto(std::make_unique<AttValPred>(), nullptr,
                  "(value <att> [<value-type>] [<att-type>] [<lexp>])\n"
                  "    Returns the value of <att> in the input (0 if undefined). With\n"
                  "    <lexp>, returns the result of <lexp> on the value, which is passed\n"
                  "    as a <value-type> (AttVal by default).");
  LExp::exp_proto(std::make_unique<AttStrVal>(), nullptr,
                  "(att-str-val <att> [<att-type>])\n"
                  "    Returns the value of <att> in the input as a string, 0 if undefined.");
  LExp::exp_proto(std::make_unique<AttVec2Str>(), nullptr,
                  "(attvec2str)\n"
                  "    Returns the input printed as a string, using the aliases.");
  LExp::exp_proto(std::make_unique<AttVecConst>(), nullptr,
                  "(attvec [<att-type>] (<attvec>))\n"
                  "    Always returns the attribute value vector <attvec>.");
  LExp::exp_proto(std::make_unique<AttSetConst>(), nullptr,
                  "(att-set [<att-type>] [not] (<att> ...))\n"
                  "    Always returns the set of the listed attributes; with not, the set\n"
                  "    of all the other attributes.");
  LExp::exp_proto(std::make_unique<AttIndex>(), nullptr,
                  "(att-index <att-type> <att>)\n"
                  "    Always returns the index of <att> in <att-type> (-1 if unknown).");
  LExp::exp_proto(std::make_unique<AttUnify2Pred>(), nullptr,
                  "(unify2 [<att-type>] <lexp1> <lexp2> [(<att> ...)])\n"
                  "    Unifies the attribute value vector returned by <lexp2> into the one\n"
                  "    returned by <lexp1>, on the listed attributes only when they are\n"
                  "    given. Returns the vector of <lexp1>.");
  LExp::exp_proto(std::make_unique<AttUnifiable2Pred>(), nullptr,
                  "(unifiable2 [<att-type>] <lexp1> <lexp2> [(<att> ...)])\n"
                  "    Returns 1 if the attribute value vector returned by <lexp2> can be\n"
                  "    unified into the one returned by <lexp1> (on the listed attributes\n"
                  "    only when they are given) or if either is missing, 0 otherwise.");
  // Runs after all the registrations above and after attvec_init, so the attribute commands are
  // already entered when it starts.
  listatt_init();
  // The strings are names from the usage texts above; these four only test or read the input
  // according to those texts, whereas undefine, unify and modify change it.
  LExp::declare_side_effect_free({"defined", "defined-one-of", "contain", "att-str-val"});
}

}  // namespace lorvan
