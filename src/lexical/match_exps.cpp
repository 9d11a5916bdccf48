#include "lexical/match_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/marg_exp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"

namespace lorvan {

// ---- Accessors ----

MatchAccessor::MatchAccessor(const char* conversion_type) : LAdaptor(arg_type_id(conversion_type)) {
  set_input_type(arg_type_id("Match*"));
}

void* MatchItem::convert(void* input) {
  return input != nullptr ? static_cast<Match*>(input)->item() : nullptr;
}

void* MatchLow::convert(void* input) {
  return input != nullptr ? int_to_value(static_cast<Match*>(input)->low()) : nullptr;
}

void* MatchHigh::convert(void* input) {
  return input != nullptr ? int_to_value(static_cast<Match*>(input)->high()) : nullptr;
}

// ---- make-lexitem ----

MakeLexItem::MakeLexItem() {
  set_input_type(arg_type_id("Match*"));
  set_output_type(arg_type_id("LexItem*"));
}

void MakeLexItem::init(IRSlist* args) {
  if (std::unique_ptr<IRSlist> head = args->remove_arg(":head", true)) {
    head_ = LExp::get_exp(head.get());
  }
  if (std::unique_ptr<IRSlist> root = args->remove_arg(":root", true)) {
    if (root->is_list()) {
      root_ = LExp::get_exp(root.get());
    } else if (root->val() != nullptr) {
      root_text_ = root->val();
    }
  }
  IRSlist* e = args->first();
  for (SubExp* part : {&low_, &high_, &meaning_}) {
    if (e == nullptr) {
      std::cerr << "(make-lexitem LOW HIGH MEANING [:head HEAD] [:root ROOT]) is missing an "
                   "argument\n";
      return;
    }
    IRSlist* next = e->next();
    *part = LExp::get_exp(e);
    e = next;
  }
}

void* MakeLexItem::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  LexAnalyzer* a = static_cast<Match*>(input)->analyzer();
  if (a == nullptr) return nullptr;
  const int low = static_cast<int>(value_to_int(low_.eval(input, type)));
  const int high = static_cast<int>(value_to_int(high_.eval(input, type)));
  const auto* meaning = static_cast<const Meaning*>(meaning_.eval(input, type));
  const char* root =
      root_text_ ? root_text_->c_str() : static_cast<const char*>(root_.eval(input, type));
  if (root == nullptr) root = a->words(low, high);
  LexItem* item = a->make_lexitem(root, meaning, low, high);
  if (item != nullptr && head_) item->head(static_cast<int>(value_to_int(head_.eval(input, type))));
  return item;
}

// ---- assert ----

void* assert_lexitem(void* /*match*/, void* item) {
  auto* l = static_cast<LexItem*>(item);
  return l != nullptr ? l->analyzer()->add(l, true) : nullptr;
}

void matchexp_init() {
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<MatchItem>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MatchLow>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MatchHigh>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MakeLexItem>(), nullptr, nullptr);
  LExp::exp_proto(
      std::make_unique<OneArgExp>("assert", assert_lexitem, "Match*", "LexItem*", "LexItem*"),
      nullptr, nullptr);
}

}  // namespace lorvan
