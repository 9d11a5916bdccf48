/*
 * Implements extract-proxy-fts. init() compiles the keyword arguments and looks up the database,
 * and eval() counts one matched item. For each of the :left1 and :right1 sides, eval() walks away
 * from the item, gathers features into the shared scratch list features_, and writes one weighted
 * triple per feature. It then adds one instance count for the item's root.
 */
#include "lexical/proxy_features.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"
#include "stats/triple_db.h"

namespace lorvan {
namespace {

// Looks up the type id of "char*" on the first call only; it is used to evaluate S and F on words.
int text_type() {
  static const int id = arg_type_id("char*");
  return id;
}

std::optional<std::string> keyword_text(IRSlist* args, const char* key) {
  const char* text = nullptr;
  if (args->get_arg_val(key, text, true) && text != nullptr) return std::string(text);
  return std::nullopt;
}

SubExp keyword_exp(IRSlist* args, const char* key) {
  IRSlist* e = args->get_arg(key, true);
  // An absent keyword leaves an empty SubExp, which tests false.
  return e != nullptr ? SubExp(LExp::get_exp(e)) : SubExp();
}

}  // namespace

ExtractProxyFts2::ExtractProxyFts2() {
  set_input_type(match_type());
  set_output_type(arg_type_id("int"));
}

void ExtractProxyFts2::init(IRSlist* args) {
  stop_word_ = keyword_exp(args, ":stop-word");
  is_feature_ = keyword_exp(args, ":is-feature");
  if (std::optional<std::string> db = keyword_text(args, ":db")) db_ = find_triple_db(db->c_str());
  right1_ = keyword_text(args, ":right1");
  right2_ = keyword_text(args, ":right2");
  left1_ = keyword_text(args, ":left1");
  left2_ = keyword_text(args, ":left2");
  single_words_ = args->get_flag(":single-words-are-features");
  // A :db that names no database leaves the kind incomplete, yet nothing is reported, because the
  // message below checks only for the keyword.
  complete_ = stop_word_ && db_ != nullptr;
  if (!stop_word_) std::cerr << "extract-proxy-fts is missing the argument :stop-word\n";
  if (args->get_arg(":db", true) == nullptr) std::cerr << "extract-proxy-fts is missing the argument :db\n";
}

void* ExtractProxyFts2::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || !complete_) return nullptr;
  const auto* m = static_cast<const Match*>(input);
  const LexItem* x = m->item();
  if (x == nullptr || x->root() == nullptr || m->analyzer() == nullptr) return nullptr;
  LexAnalyzer& a = *m->analyzer();
  // Example: for an item spanning 4..5, the left walk starts at 3 going down and the right walk at
  // 6 going up.
  if (left1_) record_side(a, *x, x->low() - 1, -1, *left1_);
  if (right1_) record_side(a, *x, x->high() + 1, 1, *right1_);
  // Counted even when neither side found any feature.
  db_->addInstCount(x->root(), 1);
  return nullptr;
}

void ExtractProxyFts2::record_side(LexAnalyzer& a, const LexItem& item, int from, int step,
                                   const std::string& relation) {
  features_.clear();
  // Ends at position 1 or before sentleng(), or earlier when collect_at says the walk stops.
  for (int p = from; p >= 1 && p < a.sentleng(); p += step) {
    if (!collect_at(a, p, step)) break;
  }
  if (features_.empty()) return;
  // Weights are split evenly across the side's features; four features get 0.25 each. The empty
  // case has already returned, so there is no division by zero.
  const float weight = 1.0F / static_cast<float>(features_.size());
  for (const char* f : features_) db_->addTriple(item.root(), relation.c_str(), f, weight);
}

bool ExtractProxyFts2::collect_at(LexAnalyzer& a, int p, int step) {
  // The left walk reads bucket(p) and the right walk pbucket(p).
  if (const LexAnalyzer::ItemList* items = step < 0 ? a.bucket(p) : a.pbucket(p)) {
    for (const LexItem* i : *items) {
      if (i->root() != nullptr && is_feature(i->root())) features_.push_back(i->root());
    }
  }
  const char* word = a.word(p);
  if (single_words_ && word != nullptr && is_feature(word)) features_.push_back(word);
  // The word's features are collected before S is tested, so the word where the walk stops still
  // contributes.
  return word != nullptr && stop_word_.eval(const_cast<char*>(word), text_type()) != nullptr;
}

bool ExtractProxyFts2::is_feature(const char* text) const {
  // Without :is-feature, every text counts as a feature.
  return !is_feature_ || is_feature_.eval(const_cast<char*>(text), text_type()) != nullptr;
}

}  // namespace lorvan
