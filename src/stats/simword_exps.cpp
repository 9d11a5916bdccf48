/*
 * Defines two expression kinds that read a similar-word database found by name at init time.
 * WordSim evaluates three sub-expressions on each input, maps the first to a part of speech and
 * returns the pair's similarity scaled to an integer. ExpandWord reduces the input word to its
 * lexicon root and prints that root's noun list; it always returns 0.
 */
#include "stats/simword_exps.h"

#include <cmath>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexicon/lexicon.h"
#include "stats/sim_word_db.h"

namespace lorvan {
namespace {

// Example: a similarity of 0.4567 becomes 456 after the cast to long.
constexpr float kSimScale = 1000.0f;

const char* text_of(const SubExp& e, void* input, int type) {
  return static_cast<const char*>(e.eval(input, type));
}

}  // namespace

WordSim::WordSim() { set_output_type(arg_type_id("int")); }

// Expects the database name, then exactly three expressions in the order part of speech, first
// word, second word.
void WordSim::init(IRSlist* args) {
  const char* name = args->get_val();
  db_ = name != nullptr ? find_sim_word_db(name) : nullptr;
  std::vector<SubExp> rest = compile_each(args);
  if (name == nullptr || rest.size() != 3) {
    std::cerr << "word-sim: expecting (word-sim SIMDB POS WORD1 WORD2)\n";
    return;
  }
  pos_ = std::move(rest[0]);
  word1_ = std::move(rest[1]);
  word2_ = std::move(rest[2]);
}

void* WordSim::eval(void* input, int type) {
  if (db_ == nullptr) return int_to_value(0);
  const char* pos = text_of(pos_, input, type);
  const char* word1 = text_of(word1_, input, type);
  const char* word2 = text_of(word2_, input, type);
  // A null or unknown part-of-speech name gives -1, which returns 0.
  int p = major_category(pos);
  if (word1 == nullptr || word2 == nullptr || p < 0) return int_to_value(0);
  return int_to_value(static_cast<long>(kSimScale * db_->similarity(word1, word2, p)));
}

ExpandWord::ExpandWord() {
  set_input_type(arg_type_id("char*"));
  set_output_type(arg_type_id("int"));
}

void ExpandWord::init(IRSlist* args) {
  db_ = static_cast<SimWordDb*>(get_object_by_name_func(args, ":simdb", SimWordDb::kTypeName));
  lexicon_ = static_cast<Lexicon*>(get_object_by_name_func(args, ":lexicon", Lexicon::kTypeName));
}

void* ExpandWord::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || db_ == nullptr || lexicon_ == nullptr) {
    return int_to_value(0);
  }
  // The root, not the input word, is looked up and printed.
  const char* root = lexicon_->getRoot(static_cast<const char*>(input));
  const SimWordEntry* entry = root != nullptr ? db_->lookup(root) : nullptr;
  if (entry == nullptr) return int_to_value(0);
  std::cout << "(\n" << root << "=1\n";
  // Only list 0, the nouns, is printed.
  for (const SimPair& pair : entry->list(0).pairs) std::cout << db_->word(pair.word) << "=" << pair.sim << "\n";
  std::cout << ")\n";
  return int_to_value(0);
}

}  // namespace lorvan
