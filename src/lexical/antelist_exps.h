// Expression kinds and the command over antecedent lists
// (antecedent_list.h).  LIST is an atom naming an "AntecedentList", looked
// up when the expression is compiled (a missing one is reported then, and
// the kind gives 0 or null and changes nothing):
//
//   (exist-exact-match LIST)      input a text: 1 when it is a name of LIST
//   (covered-by-antecedent LIST)  input a text: 1 when it is a word of one
//                                 of LIST's names
//   (is-abbrev LIST)              input a text: the text when LIST finds it
//                                 as a name or an abbreviation of one
//   (clear-ante-list LIST)        clears LIST; 0
//   (matching-name E1 E2)         1 when E1 and E2 give texts and E2's is a
//                                 partial form of E1's (matching_name)
//   (abbrev-of E1 E2)             1 when E1 and E2 give texts and E1's
//                                 abbreviates E2's (is_abbrev)
//
//   (clear-antecedent-list NAME)  the command: clears the list NAME
//   (make-antecedent-list NAME)   the command: a new empty list (101
//                                 buckets) registered as NAME
//
// All but make-antecedent-list (registered with the match expressions,
// match_exps.h) are registered by antelist_init; the kinds have no help
// texts.
//
// Ownership: an expression points at its list, a named object that
// outlives it.  Not thread-safe.
#ifndef LORVAN_LEXICAL_ANTELIST_EXPS_H_
#define LORVAN_LEXICAL_ANTELIST_EXPS_H_

#include <memory>

#include "expr/comp_exp.h"
#include "expr/lexp.h"

namespace lorvan {

class AntecedentList;

// The base of the kinds that name a list.
class AnteListExp : public LExp {
 public:
  // Looks the list named by the first argument up.
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;
  AntecedentList* list() const { return list_; }

 protected:
  // The value for an existing list (input already type-checked).
  virtual void* value(AntecedentList& list, void* input) = 0;

 private:
  AntecedentList* list_ = nullptr;
};

#define LORVAN_ANTE_LIST_EXP(Class, name)                                                       \
  class Class : public AnteListExp {                                                            \
   public:                                                                                      \
    Class();                                                                                    \
    const char* type_name() const override { return name; }                                     \
    std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Class>(*this); } \
                                                                                                \
   protected:                                                                                   \
    void* value(AntecedentList& list, void* input) override;                                    \
  }

LORVAN_ANTE_LIST_EXP(ExistExactMatch, "exist-exact-match");
LORVAN_ANTE_LIST_EXP(CoveredByAntecedent, "covered-by-antecedent");
LORVAN_ANTE_LIST_EXP(IsAbbrev, "is-abbrev");
LORVAN_ANTE_LIST_EXP(ClearAnteList, "clear-ante-list");

#undef LORVAN_ANTE_LIST_EXP

// The base of matching-name and abbrev-of: two operand texts.
class NamePairExp : public CompExp {
 public:
  void* eval(void* input, int type) override;

 protected:
  virtual bool test(const char* first, const char* second) const = 0;
};

class MatchingName : public NamePairExp {
 public:
  const char* type_name() const override { return "matching-name"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MatchingName>(*this); }

 protected:
  bool test(const char* name, const char* query) const override;
};

class AbbrevOf : public NamePairExp {
 public:
  const char* type_name() const override { return "abbrev-of"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<AbbrevOf>(*this); }

 protected:
  bool test(const char* text, const char* name) const override;
};

// (clear-antecedent-list NAME).
void* clear_antecedent_list(IRSlist* args);
// (make-antecedent-list NAME): the new list, or null without a name.
void* make_antecedent_list(IRSlist* args);

// Registers the kinds and the command above.  Runs once; needs
// CmdInterpreter::the_interpreter.
void antelist_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_ANTELIST_EXPS_H_
