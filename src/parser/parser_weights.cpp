/*
 * Computes the cost the parser adds for each attachment of a modifier to a head. get_weight(item)
 * reads the item's head, modifier and relation, picks a relation name with get_dep_type(), and
 * weighs the head-relation-modifier triple; for an item carrying traces it takes the cheapest
 * triple between a trace's item and the moved part. Triple weights are memoized per (head,
 * modifier, type) and minimized over the modifier's packed alternatives. get_weight_aux() builds a
 * "head word, head POS:rel:modifier POS, modifier word" key, checks bad triples and a probability
 * cache, and adds a cost for the words' distance.
 */
#include "parser/parser_weights.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>

#include "command/arg_types.h"
#include "features/avlist.h"
#include "features/traceatt.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "parser/builtin_atts.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/pitem.h"
#include "parser/vantic_parser.h"
#include "parser/weight_commands.h"
#include "stats/triple_db.h"
#include "strbufs.h"

namespace lorvan {

namespace {

// Fixed costs of the triple weights.
constexpr float kBadTripleWeight = 80.0f;
// Starting value of the minimum over an item's traces, so an item whose trace records all lack an
// item costs 40 plus its residual.
constexpr float kMaxTraceWeight = 40.0f;
// Floor of the distance cost: a distance of probability 1 gives -log 1 = 0, raised to 0.1.
constexpr float kMinDistanceWeight = 0.1f;
// First block of the arena the strings of one triple weight are built in.
constexpr std::size_t kTripleArenaBlock = 1280;

// False when cat_p is 0 or "cat" is undefined, so a grammar without that category has no
// preposition items.
bool is_prep_item(const PItem* item) {
  const BuiltinAtts& atts = builtin_atts();
  return atts.cat_p != 0 && item->val_is(atts.cat, atts.cat_p);
}

// Null and "" are treated alike.
bool is_empty(const char* s) { return s == nullptr || *s == '\0'; }

// The role of the first trace of the head's first movement that the
// modifier can fill, or null.
const char* movement_role(const DepRel* rel, const PItem* head, const PItem* modifier) {
  // The mask joins the relation's slash bits and the modifier's "check" bits; a movement qualifies
  // when its "slash" shares a bit with the mask (e.g. mask 0b010, slash 0b110) and the modifier
  // unifies with it.
  const BuiltinAtts& atts = builtin_atts();
  unsigned mask = rel->check_slash();
  if (modifier->defined(atts.check)) mask |= static_cast<unsigned>(modifier->get_val(atts.check));
  const AVList* moves = avlist_val(head->attvec(), atts.move);
  if (moves == nullptr || atts.slash < 0) return nullptr;
  for (int k = 0; k < moves->length(); ++k) {
    const AttVec* v = (*moves)[k];
    if (v == nullptr || !v->defined(atts.slash)) continue;
    if ((static_cast<unsigned>(v->get_val(atts.slash)) & mask) == 0) continue;
    if (!modifier->unifiable(*v)) continue;
    const TraceVal* t = trace_val(*v);
    if (t != nullptr && !t->empty()) return t->list().front().name;
  }
  return nullptr;
}

// The probability the relation database gives the triple; 1 without one,
// so that only distances and forbidden triples weigh.
double triple_prob(TripleDb* db, const char* head, const char* rel, const char* modifier) {
  return db != nullptr ? db->getProb(head, rel, modifier) : 1.0;
}

}  // namespace

// The three readers below reinterpret a defined attribute value as a pointer of their type; a
// negative attribute index or an undefined value gives null.
const AVList* avlist_val(const AttVec& vec, int att) {
  return att >= 0 && vec.defined(att) ? reinterpret_cast<const AVList*>(vec.get_val(att)) : nullptr;
}

const TraceVal* trace_val(const AttVec& vec) {
  const int att = builtin_atts().trace;
  return att >= 0 && vec.defined(att) ? reinterpret_cast<const TraceVal*>(vec.get_val(att))
                                      : nullptr;
}

const LexItem* lexitem_val(const AttVec& vec) {
  const int att = builtin_atts().lexitem;
  return att >= 0 && vec.defined(att) ? reinterpret_cast<const LexItem*>(vec.get_val(att))
                                      : nullptr;
}

// Null when "args" or its k-th entry is missing, k is out of range, or the entry has no "role".
const char* arg_role(const PItem* item, int k) {
  const BuiltinAtts& atts = builtin_atts();
  const AVList* args = avlist_val(item->attvec(), atts.args);
  if (args == nullptr || k < 0 || k >= args->length() || atts.role < 0) return nullptr;
  const AttVec* arg = (*args)[k];
  return arg != nullptr && arg->defined(atts.role) ? arg->str_val(atts.role) : nullptr;
}

// Precedence: a preposition modifier's "pform", then for a "comp..." relation on a head with
// "args" the role of argument position()-1 (position 2 reads argument 1), then a movement role,
// then the relation's own type.
const char* get_dep_type(DepRel* rel, PItem* head, PItem* modifier) {
  const BuiltinAtts& atts = builtin_atts();
  if (is_prep_item(modifier) && modifier->defined(atts.pform)) return modifier->str_val(atts.pform);
  if (rel == nullptr) return nullptr;
  const char* type = rel->type();
  if (type != nullptr && std::strncmp(type, "comp", 4) == 0 && head->defined(atts.args)) {
    // The first complement of a head-final category sits at position 0,
    // which has no element before it; it is weighed under the type.
    const char* role = arg_role(head, rel->position() - 1);
    return role != nullptr ? role : type;
  }
  // Movement roles are looked for only on heads that carry "move".
  if (head->defined(atts.move)) {
    const char* role = movement_role(rel, head, modifier);
    if (role != nullptr) return role;
  }
  return type;
}

// Maps "NN" to "N" and "I" to "V"; other names are cut before their first '_' ("V_fin" gives "V")
// into `arena`, so the result lives only until the arena is cleared. An item without location
// gives "".
const char* get_pos(PItem* item, StrBufs& arena) {
  const GCate* c = item->location();
  const char* name = c != nullptr ? c->name() : "";
  if (std::strcmp(name, "NN") == 0) return "N";
  if (std::strcmp(name, "I") == 0) return "V";
  const char* underscore = std::strchr(name, '_');
  if (underscore == nullptr) return name;
  return arena.copy(std::string_view(name, static_cast<std::size_t>(underscore - name)));
}

// Follows head() links to the item the derivation chain started from.
PItem* init_item(PItem* item) {
  while (item != nullptr && item->head() != nullptr) item = item->head();
  return item;
}

const char* PItem::head_word(bool root) {
  LexItem* l = lexitem();
  const DepRel* r = deprel();
  const bool subcat_head = head() != nullptr && r != nullptr && r->type() != nullptr &&
                           std::strcmp(r->type(), "subcat") == 0;
  // Without a lexical item, an item made by attaching a modifier (modifier() is non-null only with
  // a head) or through a "subcat" relation takes its head's word.
  if (l == nullptr && (modifier() != nullptr || subcat_head)) return head()->head_word(root);
  if (l == nullptr) return "";
  if (root) {
    const char* text = l->root();
    if (is_empty(text)) return "";
    // A root written as "{run/...}" yields "run", copied into the analyzer's buffers; a root
    // without '{' or '/' is returned whole.
    const char* slash = text[0] == '{' ? std::strchr(text, '/') : nullptr;
    if (slash == nullptr) return text;
    return l->analyzer()->strbufs().copy(
        std::string_view(text + 1, static_cast<std::size_t>(slash - text - 1)));
  }
  // Non-root form: the analyzer's word at the lexical item's head, "" when that head is not above
  // 0.
  if (l->head() > 0) return l->analyzer()->word(l->head());
  return "";
}

// Falls back from the root head word to "cform", then to "~", so a triple key never has an empty
// word.
const char* VanticParser::get_head_word(PItem* item) {
  const char* word = item->head_word(true);
  if (!is_empty(word)) return word;
  const char* cform = item->str_val(builtin_atts().cform);
  return is_empty(cform) ? "~" : cform;
}

float VanticParser::weight_of_word(const char* word) {
  LExp* e = weights_of_words();
  if (e == nullptr || word == nullptr) return 0.0f;
  static const int char_type = arg_type_id("char*");
  // The word is passed to the expression as a "char*" argument and the result is read as an
  // integer.
  return static_cast<float>(value_to_int(e->eval(const_cast<char*>(word), char_type)));
}

float VanticParser::get_weight(PItem* item) {
  // Only items made by attaching a modifier are weighed; others cost 0.
  PItem* h = item->head();
  PItem* m = item->modifier();
  DepRel* r = item->deprel();
  if (h == nullptr || m == nullptr) return 0.0f;
  const float rel_weight = r != nullptr ? r->weight() : 0.0f;
  // Half of the item's weight beyond its parts and relation, at least 0: item 10, head 3, modifier
  // 2, relation 1 gives 0.5 * 4 = 2.
  const float residual =
      std::max(0.0f, 0.5f * (item->weight() - h->weight() - m->weight() - rel_weight));
  // A lexical or preposition head is weighed through the first item of its head chain.
  if (h->defined(builtin_atts().lexitem) || is_prep_item(h)) h = init_item(h);
  const TraceVal* traces = trace_val(item->attvec());
  if (traces == nullptr) return get_weight(h, m, get_dep_type(r, h, m)) + residual;
  // When the modifier itself carries movements the traces' items are weighed against the head,
  // otherwise against the modifier.
  PItem* target = m->defined(builtin_atts().move) ? h : m;
  float best = kMaxTraceWeight;
  for (const TraceRec& rec : traces->list()) {
    if (rec.item != nullptr) best = std::min(best, get_weight(rec.item, target, rec.name));
  }
  return best + residual;
}

float VanticParser::get_weight(PItem* head, PItem* modifier, const char* type) {
  // -1 marks a missing modifier; otherwise the cheapest over the modifier and each item packed
  // behind it.
  if (modifier == nullptr) return -1.0f;
  float best = remembered_weight(head, modifier, type);
  for (PItem* m = modifier->eq_pitem(); m != nullptr; m = m->eq_pitem()) {
    best = std::min(best, remembered_weight(head, m, type));
  }
  return best;
}

float VanticParser::remembered_weight(PItem* head, PItem* modifier, const char* type) {
  if (const float* known = weight_memo_.find(head, modifier, type)) return *known;
  const float w = get_weight_aux(head, modifier, type);
  weight_memo_.store(head, modifier, type, w);
  return w;
}

float VanticParser::get_weight_aux(PItem* head, PItem* modifier, const char* type) {
  // One arena is reused by every call, so the strings built below are valid only until the next
  // call clears it.
  static StrBufs arena(kTripleArenaBlock);
  arena.clear();
  const BuiltinAtts& atts = builtin_atts();
  const char* hw = get_head_word(head);
  const char* mw = get_head_word(modifier);
  const int a = head->head_position();
  const int b = modifier->head_position();
  // Without a lexical analyzer the distance is the plain gap between the head positions.
  const int d = lex_analyzer() != nullptr ? lex_analyzer()->dist(a, b) : std::abs(a - b);
  // E.g. a distance probability of 0.5 gives -log 0.5 ≈ 0.69.
  const float dw = std::max(kMinDistanceWeight, -std::log(dist().get_prob(type, d)));

  const char* hp = get_pos(head, arena);
  const char* rel = type != nullptr ? type : "";
  // A preposition head in a "subj" relation is keyed by its lexical category (or "C") and a
  // relation joined with its pform, e.g. "subj-of".
  if (is_prep_item(head) && type != nullptr && std::strcmp(type, "subj") == 0) {
    const LexItem* l = head->lexitem();
    hp = l != nullptr && l->cate() != nullptr ? l->cate() : "C";
    const char* pform = head->str_val(atts.pform);
    rel = arena.concat(type, "-", pform != nullptr ? pform : "");
  }
  const char* mp = get_pos(modifier, arena);
  // Numbers, appositions, pronouns and prepositions as modifiers are keyed as nouns.
  if (std::strcmp(mw, "_NUM") == 0 || std::strcmp(mp, "Appo") == 0 ||
      std::strcmp(mp, "PRO") == 0 || std::strcmp(mp, "P") == 0) {
    mp = "N";
  }
  const char* key_rel = arena.concat(hp, ":", rel, ":", mp);
  // A "Prep" head costs only the distance; no triple is looked up.
  if (std::strcmp(hp, "Prep") == 0) return dw;

  const char* key = arena.concat(hw, "\t", key_rel, "\t", mw);
  // A bad triple costs a fixed 80, without the distance cost.
  if (is_bad_triple(key)) return kBadTripleWeight;
  float w = 0.0f;
  // The cache holds the triple cost alone, because the distance cost depends on the positions of
  // this pair.
  if (prob_cache().find(key, w)) return w + dw;
  // + 0 turns the -0 of a certain triple into 0.
  w = static_cast<float>(-std::log(triple_prob(reldb(), hw, key_rel, mw))) + 0.0f;
  prob_cache().store(key, w);
  if (DEBUGW != 0) {
    std::cerr << hw << "\t" << key_rel << "\t" << mw << "\t" << "0" << "/" << "0" << "=" << w
              << " distp=" << dw << "\n";
  }
  return w + dw;
}

}  // namespace lorvan
