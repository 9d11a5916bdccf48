/*
 * Implements the expression kinds that evaluate on a lexical item and registers their prototypes.
 * The LexPred adaptors share one path: eval turns away a null item, and convert casts the input to
 * LexItem and hands it to the subclass's value(), which returns the computed value or null.
 * EndingPred is a plain expression with its own eval. is_capitalised backs CapPred and is also
 * available on its own. lexpred_init enters one prototype of each kind, guarded so that it runs
 * once.
 */
#include "lexical/lex_preds.h"

#include <cstring>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/marg_exp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexicon/avmeaning.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// The function-local static looks the type id up on the first call only.
int item_type() {
  static const int id = arg_type_id("LexItem*");
  return id;
}

// Only ASCII a-z counts; a null word, or one beginning with a digit, punctuation or a capital,
// does not.
bool begins_lower_case(const char* w) { return w != nullptr && *w >= 'a' && *w <= 'z'; }

// The most letters a lower-case word may have inside a longer name.
constexpr std::size_t kShortWord = 3;
// Spans shorter than this may hold no lower-case word.
constexpr int kShortSpan = 3;

}  // namespace

// ---- LexPred ----

LexPred::LexPred(const char* conversion_type)
    : LAdaptor(conversion_type != nullptr ? arg_type_id(conversion_type) : -1) {
  // Every item adaptor takes LexItem* input; its output type is the id of `conversion_type`, or -1
  // when that is null.
  set_input_type(item_type());
}

void* LexPred::eval(void* input, int type) {
  // A null item returns null without reaching LAdaptor::eval, so no inner expression is evaluated
  // on it.
  if (input != nullptr) return LAdaptor::eval(input, type);
  valid_arg_type(type);
  return nullptr;
}

void* LexPred::convert(void* input) {
  return input != nullptr ? value(*static_cast<LexItem*>(input)) : nullptr;
}

void* AttComponentPred::value(LexItem& item) {
  // Meanings that are not attribute-vector meanings give null here.
  const AVMeaning* m = AVMeaning::castToAVMeaning(item.meaning());
  return m != nullptr ? const_cast<AttVec*>(&m->vec()) : nullptr;
}

void* MeaningComponentPred::value(LexItem& item) { return const_cast<Meaning*>(item.meaning()); }

void* LexItemRel::value(LexItem& item) { return const_cast<char*>(item.relation()); }

void* RootPred::value(LexItem& item) { return const_cast<char*>(item.root()); }

void* SurformPred::value(LexItem& item) {
  // high below low is an empty span; words() is not called for it.
  if (item.high() < item.low()) return nullptr;
  return const_cast<char*>(item.analyzer()->words(item.low(), item.high()));
}

// As in CapPred, the item itself stands for true and null for false.
void* IsDeleted::value(LexItem& item) { return item.deleted() ? &item : nullptr; }

void* CapPred::value(LexItem& item) { return is_capitalised(item) ? &item : nullptr; }

// For example low 2 and high 4 give 3 words.
void* LexItemLength::value(LexItem& item) { return int_to_value(item.high() - item.low() + 1); }

// Example: "Bank of England" has n=3 and only "of" is lower case, with 2 letters, so lower=1 and
// 2*1<3 gives true. "the Bank" has n=2, below kShortSpan, so "the" gives false. "Bank under
// England" fails on "under", which has 5 letters.
bool is_capitalised(const LexItem& item) {
  const int n = item.high() - item.low() + 1;
  int lower = 0;
  for (int p = item.low(); p <= item.high(); ++p) {
    const char* w = item.analyzer()->word(p);
    if (!begins_lower_case(w)) continue;
    if (n < kShortSpan || std::strlen(w) > kShortWord) return false;
    ++lower;
  }
  return 2 * lower < n;
}

// ---- get-sub-lexitem, no-alternative ----

void GetSubLexItem::init(IRSlist* args) {
  const IRSlist* first = args->first();
  // Only a leading atom is taken as REL and removed before LAdaptor::init, so the next argument
  // becomes E; a leading list is taken as E, with no relation.
  if (first != nullptr && !first->is_list() && first->val() != nullptr) {
    relation_ = first->val();
    delete args->remove_first();
  }
  LAdaptor::init(args);
}

void* GetSubLexItem::value(LexItem& item) {
  // Without REL the first sub-item is returned; with REL, sub-items whose relation is null never
  // match. No matching sub-item gives null.
  for (LexItem* sub : item.components()) {
    if (!relation_ ||
        (sub->relation() != nullptr && strcasecmp(sub->relation(), relation_->c_str()) == 0)) {
      return sub;
    }
  }
  return nullptr;
}

void NoAlternativePred::init(IRSlist* args) {
  // Only the first argument is read; further arguments are ignored.
  if (args->first() != nullptr) condition_ = LExp::get_exp(args->first());
  if (!condition_) std::cerr << "(no-alternative COND) needs a condition\n";
}

void* NoAlternativePred::value(LexItem& item) {
  // The list is looked up for every item: the condition may add items.
  for (std::size_t k = 0;; ++k) {
    // Of the items in the bucket at the item's high, only those with the same low are tested
    // against the condition.
    const LexAnalyzer::ItemList* ends = item.analyzer()->bucket(item.high());
    if (ends == nullptr || k >= ends->size()) return &item;
    LexItem* other = (*ends)[k];
    if (other->low() == item.low() && condition_.eval(other, item_type()) != nullptr) {
      return nullptr;
    }
  }
}

// ---- ending, set-cate ----

EndingPred::EndingPred() {
  set_input_type(item_type());
  set_output_type(item_type());
}

void EndingPred::init(IRSlist* args) {
  // Only the first argument is used; without it suffix_ stays empty and eval always gives null.
  if (const char* suffix = args->get_val(0)) suffix_ = suffix;
}

void* EndingPred::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || !suffix_) return nullptr;
  auto* item = static_cast<LexItem*>(input);
  for (const char* affix : item->affixes()) {
    // The comparison is exact and case-sensitive.
    if (*suffix_ == affix) return item;
  }
  return nullptr;
}

// The item is returned so that set-cate can be chained; `name` is passed on as it is.
void* set_cate(void* item, void* name) {
  if (item == nullptr) {
    std::cerr << "Cannot set-cate a nil lexitem." << std::endl;
    return nullptr;
  }
  static_cast<LexItem*>(item)->cate(static_cast<const char*>(name));
  return item;
}

void lexpred_init() {
  // The static flag makes later calls return at once, so each prototype is entered only once.
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<AttComponentPred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<MeaningComponentPred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<LexItemRel>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<RootPred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<SurformPred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<GetSubLexItem>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<NoAlternativePred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<IsDeleted>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CapPred>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<LexItemLength>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<EndingPred>(), nullptr, nullptr);
  LExp::exp_proto(
      std::make_unique<OneArgExp>("set-cate", set_cate, "LexItem*", "LexItem*", "char*"), nullptr,
      nullptr);
}

}  // namespace lorvan
