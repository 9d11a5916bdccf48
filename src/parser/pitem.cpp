/*
 * Implements the out-of-line members of PItem: reset for reuse from the pool, attribute readers
 * that treat values as pointers or signed numbers, the singly linked packing chain, lookups of
 * category and head position along head links, and the discharge of a movement. Also the search
 * for a movement by slash kind and the ordering of seeds.
 */
#include "parser/pitem.h"

#include <cstdint>

#include "features/avlist.h"
#include "features/shared_value.h"
#include "lexical/lex_item.h"
#include "parser/builtin_atts.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

long signed_val(const PItem& item, int i) {
  // Going through intptr_t reads the stored value as signed, so values stored as negative numbers
  // test below 0.
  return static_cast<long>(static_cast<std::intptr_t>(item.get_val(i)));
}

}  // namespace

PItem::PItem(const AttInterpreterList* type) : vec_(type) {}

// Every field is reset because pooled items are reused after a parser reset.
void PItem::init() {
  low_ = 0;
  high_ = 0;
  weight_ = 0.0f;
  eq_ = nullptr;
  head_ = nullptr;
  modifier_ = nullptr;
  category_ = nullptr;
  deprel_ = nullptr;
  vec_.init();
}

bool PItem::positive(int i) const { return defined(i) && signed_val(*this, i) > 0; }

bool PItem::negative(int i) const { return defined(i) && signed_val(*this, i) < 0; }

LexItem* PItem::lexitem() const {
  const int att = builtin_atts().lexitem;
  return defined(att) ? reinterpret_cast<LexItem*>(vec_.get_val(att)) : nullptr;
}

AVList* PItem::move_list() const {
  const int att = builtin_atts().move;
  return defined(att) ? reinterpret_cast<AVList*>(vec_.get_val(att)) : nullptr;
}

AVList* PItem::own_move_list() {
  const int att = builtin_atts().move;
  if (!defined(att)) return nullptr;
  // The list is made private to this vector before it is returned for changing, so other holders
  // of the list do not see the changes.
  return own_shared<AVList>(&vec_, vec_.interpreter(att)->storage_position());
}

void PItem::set_move_list(AVList* list) {
  const int att = builtin_atts().move;
  if (att >= 0) vec_.set_val(att, reinterpret_cast<AttVal>(list));
}

void PItem::eq_pitem(PItem* x) {
  // With chain A→B, A.eq_pitem(X) gives A→X→B.
  x->eq_ = eq_;
  eq_ = x;
}

// The chain runs forward only, so both directions are walked; the item itself is not matched.
bool PItem::is_equal_to(const PItem* other) const {
  for (const PItem* p = eq_; p != nullptr; p = p->eq_) {
    if (p == other) return true;
  }
  for (const PItem* p = other->eq_; p != nullptr; p = p->eq_) {
    if (p == this) return true;
  }
  return false;
}

GCate* PItem::location() const {
  // The relation's modifiee wins; otherwise the category is inherited recursively through head
  // links.
  if (deprel_ != nullptr) return deprel_->modifiee();
  if (head_ != nullptr) return head_->location();
  return category_;
}

void PItem::location(GCate* c) {
  if (deprel_ == nullptr && head_ == nullptr) category_ = c;
}

VanticParser* PItem::parser() const {
  const GCate* c = location();
  return c != nullptr ? c->parser() : VanticParser::the_parser;
}

int PItem::head_index() const {
  const PItem* last = this;
  for (const PItem* p = this; p != nullptr; p = p->head_) {
    if (const LexItem* l = p->lexitem()) return l->head();
    last = p;
  }
  return last->low();
}

int PItem::head_position() const {
  if (val_is(builtin_atts().cat, builtin_atts().cat_p)) return low();
  const LexItem* l = lexitem();
  return l != nullptr ? l->head() : low();
}

void PItem::remove_movement(int i) {
  const BuiltinAtts& atts = builtin_atts();
  AVList* list = own_move_list();
  // The private copy is taken before the index check, then the movement's trace is copied into
  // "trace" before the movement is deleted.
  if (list == nullptr || i < 0 || i >= list->length()) return;
  const AttVec* movement = (*list)[i];
  if (defines(*movement, atts.trace)) {
    vec_.set_val(atts.trace, movement->get_val(atts.trace));
  }
  list->del(i);
  if (list->empty()) undefine(atts.move);
}

AttVec* search_same_type_movement(const AVList* list, AttVal kind, int& index) {
  const int slash = builtin_atts().slash;
  if (list == nullptr || slash < 0) return nullptr;
  for (int k = 0; k < list->length(); ++k) {
    AttVec* v = (*list)[k];
    if (defines(*v, slash) && v->get_val(slash) == kind) {
      index = k;
      return v;
    }
  }
  return nullptr;
}

bool cmp_pitem_bounds_and_weight(const PItem* a, const PItem* b) {
  if (a->low() != b->low()) return a->low() < b->low();
  return a->weight() < b->weight();
}

}  // namespace lorvan
