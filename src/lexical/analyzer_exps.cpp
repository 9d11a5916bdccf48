/*
 * Evaluates the expression kinds that act on a single item or on the analyzer. Each eval gives
 * null when the argument type fails valid_arg_type or the input is null. The constructors declare
 * the type names that this check is made against. register-name finds its list once, in init, and
 * at eval records the item and passes it through.
 */
#include "lexical/analyzer_exps.h"

#include "command/arg_types.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/antecedent_list.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexicon/avmeaning.h"

namespace lorvan {

RegisterName::RegisterName() {
  set_input_type(arg_type_id("LexItem*"));
  set_output_type(arg_type_id("LexItem*"));
}

void RegisterName::init(IRSlist* args) {
  const char* name = args->get_val(0);
  // A name that finds no list leaves list_ null; eval then still passes the item on without
  // recording it.
  if (name != nullptr) list_ = static_cast<AntecedentList*>(get_named_obj(name, "AntecedentList", 1));
}

void* RegisterName::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const auto* item = static_cast<const LexItem*>(input);
  if (list_ != nullptr) list_->add_name(item->root(), AVMeaning::castToAVMeaning(item->meaning()));
  return input;
}

AnalyzerExp::AnalyzerExp() { set_input_type(arg_type_id("LexAnalyzer*")); }

void SetMixedCase::init(IRSlist* args) {
  const char* v = args->get_val(0);
  // Only the first character counts; without an argument value_ stays -1.
  if (v != nullptr) value_ = v[0] == '0' ? 0 : 1;
}

void* SetMixedCase::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  auto* a = static_cast<LexAnalyzer*>(input);
  const int flag = a->mixed_case(value_);
  // With -1, mixed_case only reads the flag, which is returned as an int value; otherwise the
  // analyzer is returned.
  return value_ < 0 ? int_to_value(flag) : input;
}

void* IsMixedCase::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  return static_cast<LexAnalyzer*>(input)->mixed_case(-1) != 0 ? input : nullptr;
}

void* SegmentWithUnigram::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  pickLexItemsWithUnigrams(*static_cast<LexAnalyzer*>(input));
  // Always null, after the segmentation has been chosen.
  return nullptr;
}

}  // namespace lorvan
