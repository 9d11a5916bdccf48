/*
 * Compiles the options of count-dep-pairs, and with no :is-freq-word it compiles a fixed word-list
 * test instead.
 */
#include "deptree/count_dep_pairs.h"

#include "command/irslist.h"
#include "deptree/tree_match.h"

namespace lorvan {

namespace {

// Removes the keyed argument from args and compiles it; an absent key gives an empty SubExp.
SubExp option(IRSlist* args, const char* key) {
  std::unique_ptr<IRSlist> e = args->remove_arg(key, true);
  return e != nullptr ? SubExp(LExp::get_exp(e.get())) : SubExp();
}

}  // namespace

CountDepPairs::CountDepPairs() { set_input_type(rstree_type()); }

void CountDepPairs::init(IRSlist* args) {
  is_freq_pair_ = option(args, ":is-freq-pair");
  is_freq_word_ = option(args, ":is-freq-word");
  unrelated_pos_ = option(args, ":unrelated-pos");
  get_pos_ = option(args, ":get-pos");
  pos_only_ = args->remove_flag(":pos-only");
  root_ = args->remove_flag(":root");
  if (!is_freq_word_) is_freq_word_ = LExp::get_exp("(in top15k.txt :hashsize 20011)");
}

}  // namespace lorvan
