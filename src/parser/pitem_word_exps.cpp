/*
 * Registers expression kinds that read the words around a parse item's span, or widen the span
 * over them. The words come from the lexical analyzer of the item's parser; ItemWords hides that
 * lookup and reports when no analyzer can be reached. Plain functions become ItemConversion or
 * ZeroArgExp prototypes. The classes store a :no-skip flag, a category name or sub-expressions,
 * which init reads before eval runs. Word position 0 is never returned or included, because the
 * backward walks stop at 1.
 */
#include "parser/pitem_word_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "expr/marg_exp.h"
#include "lexical/lex_analyzer.h"
#include "parser/gcate.h"
#include "parser/pitem.h"
#include "parser/pitem_exps.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

PItem* as_item(void* v) { return static_cast<PItem*>(v); }

// The "char*" type id is looked up once and reused each time a word is handed to a condition.
int word_type() {
  static const int type = arg_type_id("char*");
  return type;
}

// The words of the sentence an item belongs to.
class ItemWords {
 public:
  // The analyzer is null when the item has no parser. Callers must check usable() before calling
  // end, word or skippable, since those dereference it.
  explicit ItemWords(const PItem& item)
      : analyzer_(item.parser() != nullptr ? item.parser()->lex_analyzer() : nullptr) {}

  bool usable() const { return analyzer_ != nullptr; }
  // The word count including position 0; positions from here on are past
  // the end of the sentence.
  int end() const { return analyzer_->sentleng(); }
  const char* word(int i) const { return analyzer_->word(i); }
  bool skippable(int i) const { return analyzer_->is_skipable(i); }

 private:
  const LexAnalyzer* analyzer_;
};

// A condition counts as holding when its result is non-null.
bool holds(const SubExp& cond, const char* word) {
  return cond.eval(const_cast<char*>(word), word_type()) != nullptr;
}

void* pitem_head_word(void* v) {
  PItem* item = as_item(v);
  VanticParser* parser = item->parser();
  // The span text comes straight from the parser's words(low, high), with no analyzer check; a
  // parser-less item gives null.
  return parser != nullptr ? const_cast<char*>(parser->words(item->low(), item->high())) : nullptr;
}

void* pitem_preceding_word(void* v) {
  const PItem* item = as_item(v);
  ItemWords words(*item);
  if (!words.usable()) return nullptr;
  // Walks left from the word before the item and stops at position 1. Example: with low 3 and word
  // 2 skippable, word 1 is returned; with low 1 the loop never runs and the result is null.
  for (int j = item->low() - 1; j >= 1; --j) {
    if (!words.skippable(j)) return const_cast<char*>(words.word(j));
  }
  return nullptr;
}

void* include_preceding_word(void* v) {
  PItem* item = as_item(v);
  if (item == nullptr) return nullptr;
  ItemWords words(*item);
  // When there is no analyzer the item comes back unchanged, not null.
  if (!words.usable()) return item;
  for (int j = item->low() - 1; j >= 1; --j) {
    if (words.skippable(j)) continue;
    // Only low moves, so any skippable words between the new start and the old one become part of
    // the span. When every earlier word is skippable, the span stays as it was.
    item->low(j);
    break;
  }
  return item;
}

// Reads the flag :no-skip and the expression after it.
void read_flag_and_exp(IRSlist* args, bool& no_skip, SubExp& exp) {
  // :no-skip is removed wherever it appears; the first argument that remains becomes the
  // expression, and any further arguments are ignored.
  no_skip = args->remove_flag(":no-skip");
  if (args->first() != nullptr) exp = LExp::get_exp(args->first());
}

}  // namespace

// ---- pitem-following-word ----

PItemFollowingWord::PItemFollowingWord() {
  set_input_type(arg_type_id("PItem*"));
  set_output_type(arg_type_id("char*"));
}

void PItemFollowingWord::init(IRSlist* args) {
  read_flag_and_exp(args, no_skip_, inner_);
  // With an inner expression the result is that expression's value, so the declared output type
  // follows it.
  if (inner_) set_output_type(inner_->output_type());
}

void* PItemFollowingWord::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const PItem* item = as_item(input);
  ItemWords words(*item);
  if (!words.usable()) return nullptr;
  // When the inner expression holds for the item's own last word, that word itself is returned,
  // not the inner expression's result on it.
  if (item->high() > 0 && inner_ && holds(inner_, words.word(item->high()))) {
    return const_cast<char*>(words.word(item->high()));
  }
  // Only the first position after the span is used; :no-skip only lets skippable words be passed
  // over. Example: with high 4, end 7 and word 5 skippable, :no-skip gives word 6 and no flag
  // gives word 5.
  for (int i = item->high() + 1; i < words.end(); ++i) {
    if (no_skip_ && words.skippable(i)) continue;
    char* word = const_cast<char*>(words.word(i));
    return inner_ ? inner_->eval(word, word_type()) : word;
  }
  return nullptr;
}

// ---- pitem-followed-by-or-end-with-word ----

PItemFollowedByOrEndWithWord::PItemFollowedByOrEndWithWord() {
  set_input_type(arg_type_id("PItem*"));
}

void PItemFollowedByOrEndWithWord::init(IRSlist* args) {
  read_flag_and_exp(args, no_skip_, word_cond_);
  if (!word_cond_) {
    std::cerr << "(pitem-followed-by-or-end-with-word [:no-skip] <lexp>) needs a <lexp>\n";
  }
}

void* PItemFollowedByOrEndWithWord::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const PItem* item = as_item(input);
  ItemWords words(*item);
  if (!words.usable()) return nullptr;
  // The scan starts at the item's last word, so that word is tested before the word after it.
  for (int i = item->high();; ++i) {
    // Reaching the end counts as success. With :no-skip this means skippable words running to the
    // end of the sentence count as the end.
    if (i >= words.end()) return input;
    if (no_skip_ && words.skippable(i)) continue;
    if (word_cond_ && holds(word_cond_, words.word(i))) return input;
    // Only the last word and the first counted word after it are tried. Example: with high 4 and
    // end 6, if neither word 4 nor word 5 holds, the result is null; if word 5 is skippable under
    // :no-skip, position 6 ends the sentence and the item is returned.
    if (i > item->high()) return nullptr;
  }
}

// ---- pitem-preceded-by ----

PItemPrecededBy::PItemPrecededBy() { set_input_type(arg_type_id("PItem*")); }

void PItemPrecededBy::init(IRSlist* args) {
  // CATEGORY is read only when the first argument is an atom. When it is a list, category_ stays
  // empty and eval always returns null.
  const char* name = args->first() != nullptr && !args->first()->is_list() ? args->get_val() : nullptr;
  if (name == nullptr) {
    std::cerr << "(pitem-preceded-by CATEGORY [<lexp>]) needs a CATEGORY\n";
  } else {
    category_ = name;
  }
  if (args->first() != nullptr) cond_ = LExp::get_exp(args->first());
}

void* PItemPrecededBy::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || category_.empty()) return nullptr;
  const PItem* item = as_item(input);
  VanticParser* parser = item->parser();
  // The category is looked up by name on every evaluation; without a parser or with an unknown
  // name the result is null.
  GCate* category = parser != nullptr ? parser->get_category(category_.c_str(), 0) : nullptr;
  // The word just before the item. An item starting at 0 gives -1, so nothing can precede it.
  const int before = item->low() - 1;
  if (category == nullptr || before < 0) return nullptr;
  // Positions are searched from num_positions down to 0. The condition is evaluated on each
  // candidate with input type "PItem*", and the first match wins.
  for (int p = category->num_positions(); p >= 0; --p) {
    if (const ItemList* items = category->find_headed_items(p, before)) {
      for (PItem* e : *items) {
        if (!cond_ || cond_->eval(e, input_type()) != nullptr) return e;
      }
    }
    // The search stops after the first necessary position has been searched, so lower positions
    // are not tried.
    if (category->is_necessary(p)) break;
  }
  return nullptr;
}

// ---- include-following-word ----

IncludeFollowingWord::IncludeFollowingWord() { set_input_type(arg_type_id("PItem*")); }

void IncludeFollowingWord::init(IRSlist* args) {
  if (args->first() != nullptr) word_cond_ = LExp::get_exp(args->first());
}

void* IncludeFollowingWord::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  PItem* item = as_item(input);
  ItemWords words(*item);
  if (!words.usable()) return input;
  // Only the first non-skippable word after the span is considered. The span is extended to it
  // when there is no condition or the condition holds; skippable words before it become part of
  // the span.
  for (int i = item->high() + 1; i < words.end(); ++i) {
    if (words.skippable(i)) continue;
    if (!word_cond_ || holds(word_cond_, words.word(i))) item->high(i);
    break;
  }
  // The item is returned even when nothing was extended, so for any valid input this expression
  // never gives null.
  return input;
}

void pitem_word_exps_init() {
  // The static flag makes later calls return at once, so no kind is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(
      std::make_unique<ItemConversion>("pitem-head-word", pitem_head_word, "PItem*", "char*"),
      nullptr, "(pitem-head-word [<lexp>])\n    the words covered by the input item");
  LExp::exp_proto(std::make_unique<ItemConversion>("pitem-preceding-word", pitem_preceding_word,
                                                   "PItem*", "char*"),
                  nullptr,
                  "(pitem-preceding-word [<lexp>])\n    the nearest word before the input item "
                  "that is not skippable");
  LExp::exp_proto(std::make_unique<PItemFollowingWord>(), nullptr,
                  "(pitem-following-word [:no-skip] [<lexp>])\n    the word after the input "
                  "item (past skippable words with :no-skip), or the result of <lexp> on it; "
                  "the item's last word when <lexp> holds for it");
  LExp::exp_proto(std::make_unique<PItemFollowedByOrEndWithWord>(), nullptr,
                  "(pitem-followed-by-or-end-with-word [:no-skip] <lexp>)\n    the input item "
                  "when <lexp> holds for its last word or the word after it, or when the "
                  "sentence ends after it");
  LExp::exp_proto(std::make_unique<PItemPrecededBy>(), nullptr,
                  "(pitem-preceded-by CATEGORY [<lexp>])\n    the first item of CATEGORY ending "
                  "right before the input item for which <lexp> holds");
  LExp::exp_proto(std::make_unique<IncludeFollowingWord>(), nullptr,
                  "(include-following-word [<lexp>])\n    extends the input item to the next "
                  "word that is not skippable when <lexp> holds for that word");
  LExp::exp_proto(
      std::make_unique<ZeroArgExp>("include-preceding-word", include_preceding_word, "PItem*",
                                   nullptr),
      nullptr,
      "(include-preceding-word)\n    extends the input item to the nearest earlier word that "
      "is not skippable");
  // include-following-word and include-preceding-word change the span, so they are left out of
  // this list.
  LExp::declare_side_effect_free({"pitem-head-word", "pitem-preceding-word",
                                  "pitem-following-word", "pitem-followed-by-or-end-with-word",
                                  "pitem-preceded-by"});
}

}  // namespace lorvan
