/*
 * Turns a sentence's words into instance counts and weighted word-pair triples in a triple
 * database. The database is named in init and found again by that name at each extraction.
 */
#include "parser/proxy_fts.h"

#include "command/arg_types.h"
#include "command/irslist.h"
#include "stats/triple_db.h"

namespace lorvan {

void ProxyFts::init(IRSlist* args) {
  const char* name = nullptr;
  // Without :db, the call returns before any other option is read, so every field keeps its
  // default.
  if (!args->get_arg_val(":db", name, true) || name == nullptr) return;
  if (find_triple_db(name) == nullptr) return;
  db_name_ = name;
  const char* rel = nullptr;
  if (args->get_arg_val(":rel", rel, true) && rel != nullptr) rel_ = rel;
  IRSlist* cond = args->get_arg(":middle-cond", true);
  if (cond != nullptr && cond->is_list()) middle_cond_ = LExp::get_exp(cond);
  long window = window_size_;
  // A window of 0 or less never equals the count, which is at least 1, so the window reaches word
  // 0. Example: with size 2, i = 5 and word 4 passed over, the count reaches 2 at word 2, giving j
  // = 2 and a weight of 1/3.
  if (args->get_arg_long(":window-size", window, true)) window_size_ = static_cast<int>(window);
  directional_ = args->get_flag(":directional");
}

std::size_t ProxyFts::window_start(std::span<const char* const> words, std::size_t i) {
  static const int word_type = arg_type_id("char*");
  int counted = 0;
  for (std::size_t k = i; k-- > 0;) {
    if (middle_cond_ && middle_cond_->eval(const_cast<char*>(words[k]), word_type) != nullptr) {
      continue;
    }
    if (++counted == window_size_) return k;
  }
  return 0;
}

TripleDb* ProxyFts::db() const {
  return db_name_.empty() ? nullptr : find_triple_db(db_name_.c_str());
}

void ProxyFts::extractFeatures(std::span<const char* const> words) {
  TripleDb* db = this->db();
  if (db == nullptr) return;
  for (const char* w : words) db->addInstCount(w, 1);
  // Word 0 has no words before it, so pairing starts at word 1; window_start returns a position
  // below i, so i - j is at least 1.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::size_t j = window_start(words, i);
    const float weight = 1.0f / static_cast<float>(i - j);
    for (std::size_t k = j; k < i; ++k) {
      db->addTriple(words[i], rel_.c_str(), words[k], weight);
      if (!directional_) db->addTriple(words[k], rel_.c_str(), words[i], weight);
    }
  }
}

}  // namespace lorvan
