/*
 * Implements the antecedent-list expression kinds, the clear command and the list maker. The kinds
 * that name a list find it once, in init, through the named-object registry. AnteListExp::eval
 * type-checks and then hands over to each subclass's value(). The pair kinds evaluate their first
 * two operands on the same input and pass the texts to test(). antelist_init registers the
 * prototypes and the command table on its first call only.
 */
#include "lexical/antelist_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/antecedent_list.h"

namespace lorvan {
namespace {

constexpr const char* kListType = "AntecedentList";

// A null name gives null without a look-up.
AntecedentList* find_list(const char* name) {
  return name != nullptr ? static_cast<AntecedentList*>(get_named_obj(name, kListType, 1))
                         : nullptr;
}

int text_type() {
  // The type id is looked up once and kept.
  static const int id = arg_type_id("char*");
  return id;
}

}  // namespace

// ---- Kinds naming a list ----

void AnteListExp::init(IRSlist* args) { list_ = find_list(args->get_val(0)); }

void* AnteListExp::eval(void* input, int type) {
  // With no list every kind gives null, and clear-ante-list changes nothing.
  if (!valid_arg_type(type) || list_ == nullptr) return nullptr;
  return value(*list_, input);
}

ExistExactMatch::ExistExactMatch() { set_input_type(text_type()); }

void* ExistExactMatch::value(AntecedentList& list, void* input) {
  // Gives 0 or 1 through int_to_value, not null, for a false result.
  return int_to_value(list.has_name(static_cast<const char*>(input)) ? 1 : 0);
}

CoveredByAntecedent::CoveredByAntecedent() { set_input_type(text_type()); }

void* CoveredByAntecedent::value(AntecedentList& list, void* input) {
  return int_to_value(list.is_name_word(static_cast<const char*>(input)) ? 1 : 0);
}

IsAbbrev::IsAbbrev() {
  set_input_type(text_type());
  set_output_type(text_type());
}

void* IsAbbrev::value(AntecedentList& list, void* input) {
  // Passes the input text on when it is found.
  return list.find_abbrev(static_cast<const char*>(input)) != nullptr ? input : nullptr;
}

ClearAnteList::ClearAnteList() = default;

void* ClearAnteList::value(AntecedentList& list, void* /*input*/) {
  list.clear();
  return nullptr;
}

// ---- Kinds comparing two texts ----

void* NamePairExp::eval(void* input, int type) {
  // Fewer than two operands give null rather than 0.
  if (size() < 2) return nullptr;
  const auto* first = static_cast<const char*>(exp(0)->eval(input, type));
  const auto* second = static_cast<const char*>(exp(1)->eval(input, type));
  // An operand that gives null makes the result 0.
  return int_to_value(first != nullptr && second != nullptr && test(first, second) ? 1 : 0);
}

bool MatchingName::test(const char* name, const char* query) const {
  return matching_name(name, query);
}

bool AbbrevOf::test(const char* text, const char* name) const { return is_abbrev(text, name); }

// ---- Command and registration ----

void* clear_antecedent_list(IRSlist* args) {
  // The list found, or null, is the command's value.
  AntecedentList* list = find_list(args->get_val());
  if (list != nullptr) list->clear();
  return list;
}

void* make_antecedent_list(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "(make-antecedent-list <name>) needs a name\n";
    return nullptr;
  }
  auto* list = new AntecedentList(101);
  // On failure the new list is deleted and null returned; on success the registry holds it with
  // delAntecedentList as its deleter.
  if (register_named_obj(name, list, kListType, delAntecedentList) == nullptr) {
    delete list;
    return nullptr;
  }
  return list;
}

// Holds only the clear command; make-antecedent-list is not entered here.
constexpr CommandDef kCommands[] = {
    {"clear-antecedent-list", clear_antecedent_list,
     "(clear-antecedent-list name) clear the entries in an antecedent list."},
};

void antelist_init() {
  // The flag is set before registering, so later calls do nothing.
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<ExistExactMatch>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CoveredByAntecedent>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<IsAbbrev>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ClearAnteList>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MatchingName>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<AbbrevOf>(), nullptr, nullptr);
  enter_commands(kCommands);
}

}  // namespace lorvan
