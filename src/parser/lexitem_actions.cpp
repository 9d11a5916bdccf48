/*
 * Implements two expression kinds that lexical rules apply to items of the lexical analyzer, and
 * registers them with LExp. set_head_of_lexitem picks the head word of an item that has no
 * components, based on its category. ref_entry replaces an item whose vector names a lexicon
 * entry: reference_of reads the reference, may_replace filters the entry's meanings and
 * referred_item builds one new item per accepted meaning. Both kinds yield null as their result.
 */
#include "parser/lexitem_actions.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "expr/marg_exp.h"
#include "features/avlist.h"
#include "lexical/lex_analyzer.h"
#include "lexicon/avmeaning.h"
#include "lexicon/freq_meaning.h"
#include "lexicon/lex_entry.h"
#include "lexicon/lexicon.h"
#include "lexicon/phrase_meaning.h"
#include "parser/builtin_atts.h"
#include "parser/parser_weights.h"

namespace lorvan {

namespace {

// Null when the meaning is not an AVMeaning; every caller treats that as nothing to do.
const AttVec* av_vector(const Meaning* m) {
  const AVMeaning* av = AVMeaning::castToAVMeaning(m);
  return av != nullptr ? &av->vec() : nullptr;
}

bool begins_with_comma(const char* word) { return word != nullptr && word[0] == ','; }

void* set_head_of_lexitem(void* v) {
  auto* item = static_cast<LexItem*>(v);
  const AttVec* vec = item != nullptr ? av_vector(item->meaning()) : nullptr;
  // Items with components are left untouched, and so are items whose meaning carries no vector.
  if (vec == nullptr || !item->components().empty()) return nullptr;
  const BuiltinAtts& atts = builtin_atts();
  const AttVal cat = value_of(*vec, atts.cat);
  // An undefined cat (0) takes the same path as any category other than n or a: the head becomes
  // the first word.
  if (cat == 0 || (cat != atts.cat_n && cat != atts.cat_a)) {
    item->head(item->low());
    return nullptr;
  }
  // Scans right to left so that trailing commas are passed over. For a span 3..5 whose word 5 is
  // ",", the head becomes 4. If every word begins with a comma, the head is left as it was.
  for (int j = item->high(); j >= item->low(); --j) {
    if (begins_with_comma(item->analyzer()->word(j))) continue;
    item->head(j);
    break;
  }
  return nullptr;
}

// The vector that names the entry to refer to: "node" and a first "args"
// element.
struct Reference {
  const char* node = nullptr;
  const AttVec* first_arg = nullptr;
};

// Leaves both fields null unless vec defines node and has a non-empty args list. Callers test only
// node, and first_arg is set whenever node is.
Reference reference_of(const AttVec& vec) {
  const BuiltinAtts& atts = builtin_atts();
  Reference ref;
  const AVList* args = avlist_val(vec, atts.args);
  if (!defines(vec, atts.node) || args == nullptr || args->empty()) return ref;
  ref.node = vec.str_val(atts.node);
  ref.first_arg = (*args)[0];
  return ref;
}

// Whether a meaning of the referred entry may stand for `item` (whose
// vector is `vec`).
bool may_replace(const AttVec& vec, const AttVec& candidate) {
  const BuiltinAtts& atts = builtin_atts();
  // Categories are compared only when the item's own vector defines cat; otherwise any category
  // passes. A candidate that defines ref is refused, so a referred meaning cannot refer again.
  if (defines(vec, atts.cat) && value_of(candidate, atts.cat) != value_of(vec, atts.cat)) {
    return false;
  }
  return !defines(candidate, atts.ref);
}

// The item of `entry`'s meaning `m` over `item`'s span, its vector modified
// with `arg` and weighed by its node name's frequency in `item`'s entry.
LexItem* referred_item(LexItem& item, LexEntry& entry, const Meaning& m, const AttVec& arg) {
  LexItem* made = item.analyzer()->make_lexitem(entry.key(), &m, item.low(), item.high());
  if (made == nullptr) return nullptr;
  made->lex_entry(&entry);
  AVMeaning* av = AVMeaning::castToAVMeaning(made->mutable_meaning());
  // A meaning without a vector is kept as made, with no modification and no weight.
  if (av == nullptr) return made;
  av->vec().modify_with(arg);
  std::string name;
  float freq = 0.0f;
  // The frequency is looked up in the original item's entry, not in the referred one, and the
  // weight is set only when the lookup succeeds and is positive. For example, a frequency of 2.6
  // gives a weight of 3.
  if (node_name(av->vec(), name) && freq_count(item.lex_entry(), name.c_str(), freq) &&
      freq > 0.0f) {
    made->weight(std::round(freq));
  }
  return made;
}

void* ref_entry(void* /*match*/, void* v) {
  auto* item = static_cast<LexItem*>(v);
  const AttVec* vec = item != nullptr ? av_vector(item->meaning()) : nullptr;
  if (vec == nullptr) return nullptr;
  const Reference ref = reference_of(*vec);
  LexAnalyzer* analyzer = item->analyzer();
  Lexicon* lexicon = analyzer->lexicon();
  if (ref.node == nullptr || lexicon == nullptr) return nullptr;
  LexEntry* entry = lexicon->search_entry(ref.node);
  if (entry == nullptr) return nullptr;
  std::vector<LexItem*> kept;
  for (const std::unique_ptr<Meaning>& m : entry->meanings()) {
    // Phrase meanings are told apart by their type name and never produce items.
    if (std::strcmp(m->type_name(), PhraseMeaning::kTypeName) == 0) continue;
    const AttVec* candidate = av_vector(m.get());
    // Meanings without a vector skip the category check and are kept.
    if (candidate != nullptr && !may_replace(*vec, *candidate)) continue;
    if (LexItem* made = referred_item(*item, *entry, *m, *ref.first_arg)) kept.push_back(made);
  }
  // Once the entry is found, the original item is deleted even when kept is empty. An entry with
  // no acceptable meaning therefore removes the item outright, whereas a missing node or entry
  // leaves it in place.
  analyzer->del(item);
  analyzer->add_lex_items(kept);
  return nullptr;
}

}  // namespace

void lexitem_actions_init() {
  // Static guard, so that repeated calls do not register the kinds twice.
  static bool done = false;
  if (done) return;
  done = true;
  LExp::exp_proto(std::make_unique<ZeroArgExp>("set-head-of-lexitem", set_head_of_lexitem,
                                               "LexItem*", "LexItem*"),
                  nullptr,
                  "(set-head-of-lexitem)\n    the head of the input lexical item becomes its "
                  "last word (not a comma) for a noun or adjective, else its first word");
  LExp::exp_proto(
      std::make_unique<OneArgExp>("ref-entry", ref_entry, "Match*", nullptr, "LexItem*"), nullptr,
      "(ref-entry <lexp-item>)\n    replaces the lexical item by the items of the lexicon entry "
      "its node names, modified with its first argument");
}

}  // namespace lorvan
