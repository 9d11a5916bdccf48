#include "app/ud_sentence_builder.h"

#include <algorithm>
#include <cstring>

#include "app/ud_sentence_spelling.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "features/att_interpreter_list.h"
#include "features/attvec.h"
#include "lexical/char_kinds.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexicon/avmeaning.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

bool has_text(const char* s) { return s != nullptr && *s != '\0'; }

// A value that can stand in FEATS: one value, no separators.
bool is_feature_value(const char* v) {
  return has_text(v) && std::strcmp(v, "~") != 0 && std::strpbrk(v, " \t\n|=()") == nullptr;
}

// The form as lemma: lower-cased unless it is a proper noun.
std::string_view form_lemma(std::string_view form, std::string_view upos, StrBufs& arena) {
  return upos == "PROPN" ? form : ud_lowered(form, arena);
}

std::string_view lemma_of(std::string_view form, const char* root, std::string_view upos,
                          StrBufs& arena) {
  if (!has_text(root) || std::strcmp(root, "~") == 0 || std::strpbrk(root, " \t\n") != nullptr) {
    return form_lemma(form, upos, arena);
  }
  const std::string_view r = root;
  if (ascii_iequal(r, form) && !has_ascii_upper(r)) {
    return form_lemma(form, upos, arena);
  }
  return ud_lemma_case(form, r, arena);
}

// A word with a capital first letter and lower case after it ("New").
bool is_title_case(std::string_view form) {
  if (form.size() < 2 || !is_ascii_upper(form[0])) return false;
  const std::string_view rest = form.substr(1);
  return !has_ascii_upper(rest) && std::any_of(rest.begin(), rest.end(), is_ascii_lower);
}

// A word outside the analyses whose node, if any, said nothing of it.
bool needs_reading(const UdWord& w) { return w.role == UdRole::kOutside && w.upos == "X"; }

bool is_machinery_part(const char* rel) {
  return has_text(rel) && (std::strcmp(rel, "lex-mod") == 0 || std::strcmp(rel, "lex-dep") == 0);
}

}  // namespace

void UdSentenceBuilder::build(const LexAnalyzer& words, const Deps* deps, UdSentence& out) {
  out.clear();
  take_words(words, out);
  const int n = out.size();
  nodes_.assign(static_cast<std::size_t>(n) + 1, nullptr);
  if (deps != nullptr && deps->tree() != nullptr) index_nodes(deps->tree(), n);
  for (int i = 1; i <= n; ++i) {
    if (const DepTree* node = nodes_[static_cast<std::size_t>(i)]) take_node(*node, head_of(node), out.word(i), out);
  }
  take_readings(words, out);
  for (int i = 1; i <= n; ++i) {
    UdWord& w = out.word(i);
    if (w.role != UdRole::kItemPart || w.upos != "X" || w.head <= 0) continue;
    if (out.word(w.head).upos != "PROPN") continue;
    w.upos = "PROPN";
    w.lemma = w.form;
  }
  capitalize_names(out);
}

// A word no analysis takes in (no node, or the bare copy the parser makes
// of an isolated word) keeps its part of speech, lemma and features from
// its best reading: the one-word lexical item of least weight (the first of
// equals) whose meaning is an attribute vector.
void UdSentenceBuilder::take_readings(const LexAnalyzer& words, UdSentence& out) {
  const int n = out.size();
  readings_.assign(static_cast<std::size_t>(n) + 1, nullptr);
  for (int k = 0; k < words.item_count(); ++k) {
    const LexItem* item = words.item(k);
    const int i = item->low();
    if (item->deleted() || i != item->high() || i < 1 || i > n) continue;
    if (!needs_reading(out.word(i))) continue;
    if (AVMeaning::castToAVMeaning(item->meaning()) == nullptr) continue;
    const LexItem*& best = readings_[static_cast<std::size_t>(i)];
    if (best == nullptr || item->weight() < best->weight()) best = item;
  }
  for (int i = 1; i <= n; ++i) {
    if (const LexItem* item = readings_[static_cast<std::size_t>(i)]) take_reading(*item, out.word(i), out);
  }
}

void UdSentenceBuilder::take_reading(const LexItem& item, UdWord& w, UdSentence& out) {
  take_attributes(AVMeaning::castToAVMeaning(item.meaning())->vec(), w, out.strings());
  w.lemma = lemma_of(w.form, item.root(), w.upos, out.strings());
}

// UPOS, FEATS and with them the punctuation flag from an attribute vector.
void UdSentenceBuilder::take_attributes(const AttVec& v, UdWord& w, StrBufs& arena) {
  if (v.interpreter_list() == nullptr) return;
  learn_type(v.interpreter_list());
  if (upos_index_ >= 0) {
    const char* upos = v.str_val(upos_index_);
    if (is_feature_value(upos)) w.upos = ud_tag(arena.copy(upos), arena);
  }
  w.feats = feats_of(v, arena);
  if (w.upos != "X") w.punct = w.upos == "PUNCT";
}

// A name keeps the capital of its form in its lemma ("States" -> State).
// So does an adjective with a capital inside the sentence, which is mostly
// part of a name or a nationality ("New York", "American"); at the start
// of a sentence the capital says nothing.
void UdSentenceBuilder::capitalize_names(UdSentence& out) {
  bool inside = false;
  for (int i = 1; i <= out.size(); ++i) {
    UdWord& w = out.word(i);
    const bool name = w.upos == "PROPN" && !w.form.empty() && is_ascii_upper(w.form[0]);
    if (name || (inside && w.upos == "ADJ" && is_title_case(w.form))) {
      w.lemma = ud_capitalized(w.lemma, out.strings());
    }
    inside = inside || !w.punct;
  }
}

void UdSentenceBuilder::take_words(const LexAnalyzer& words, UdSentence& out) {
  const int n = words.sentleng();
  for (int i = 1; i < n; ++i) {
    UdWord& w = out.add_word(words.word(i));
    w.space_after = i + 1 >= n || *words.space(i + 1) != '\0';
    w.punct = is_punctuation_word(w.form);
    // A mark that no analysis takes in is still punctuation.
    if (w.punct) w.upos = "PUNCT";
    w.lemma = form_lemma(w.form, w.upos, out.strings());
  }
}

// Records, for every word position, the first node (in pre-order) that
// stands at it.
void UdSentenceBuilder::index_nodes(const DepTree* top, int words) {
  for (const DepTree* m = top; m != nullptr; m = next_in_subtree(m, top)) {
    const int p = m->pos();
    if (p >= 1 && p <= words && nodes_[static_cast<std::size_t>(p)] == nullptr) {
      nodes_[static_cast<std::size_t>(p)] = m;
    }
  }
}

// The position of the nearest ancestor that is a word's node; 0 when there
// is none (the node is at the top of an analysis).
int UdSentenceBuilder::head_of(const DepTree* node) const {
  for (const DepTree* a = node->parent(); a != nullptr; a = a->parent()) {
    const int p = a->pos();
    if (p >= 1 && p < static_cast<int>(nodes_.size()) && nodes_[static_cast<std::size_t>(p)] == a) return p;
  }
  return 0;
}

void UdSentenceBuilder::take_node(const DepTree& node, int head, UdWord& w, UdSentence& out) {
  StrBufs& arena = out.strings();
  if (const AttVec* v = node.attvec()) take_attributes(*v, w, arena);
  w.xpos = has_text(node.raw_cat()) ? node.raw_cat() : "";
  w.deprel = has_text(node.rel()) ? node.rel() : "";
  w.head = head;
  const bool leftover = has_text(node.rel()) && std::strcmp(node.rel(), "punc") == 0 &&
                        node.first() == nullptr;
  if (leftover) {
    // Its root is only a copy of the word.
    w.role = UdRole::kOutside;
    w.deprel = "";
    w.lemma = form_lemma(w.form, w.upos, arena);
  } else {
    w.role = is_machinery_part(node.rel()) ? UdRole::kItemPart : UdRole::kAnalysis;
    w.lemma = lemma_of(w.form, node.raw_root(), w.upos, arena);
  }
}

// Caches, for a new attribute-vector type (or one that gained
// attributes), the index of "upos" and the feature attributes in order.
void UdSentenceBuilder::learn_type(const AttInterpreterList* type) {
  const int size = type != nullptr ? type->num_attributes() : 0;
  if (type == type_ && size == type_size_) return;
  type_ = type;
  type_size_ = size;
  upos_index_ = -1;
  features_.clear();
  if (type == nullptr) return;
  int index = -1;
  if (type->search_att_index("upos", index) != nullptr) upos_index_ = index;
  for (int i = 0; i < size; ++i) {
    const char* name = type->att_name(i);
    if (name != nullptr && is_ascii_upper(name[0])) features_.push_back(i);
  }
  std::stable_sort(features_.begin(), features_.end(), [type](int a, int b) {
    return strcasecmp(type->att_name(a), type->att_name(b)) < 0;
  });
}

std::string_view UdSentenceBuilder::feats_of(const AttVec& v, StrBufs& arena) const {
  bool any = false;
  for (int i : features_) {
    if (!v.defined(i)) continue;
    const char* value = v.str_val(i);
    if (!is_feature_value(value)) continue;
    if (any) arena.push('|');
    const char* name = type_->att_name(i);
    arena.push(name);
    arena.push('=');
    push_ud_feature_value(name, value, arena);
    any = true;
  }
  if (!any) return "";
  return arena.finish();
}

}  // namespace lorvan
