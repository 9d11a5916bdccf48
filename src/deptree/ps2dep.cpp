/*
 * Converts a bracketed phrase-structure tree into dependency nodes in a Deps. Head rules
 * (Category) pick the head child of each phrase by labels, and relation rules (Relation) name the
 * link from a phrase's head to each other child's head. Conversion walks the tree with an explicit
 * stack of Phrase records, making one node per word and, as each phrase finishes, attaching its
 * other children's head nodes under its head node. EmptyItems remembers which lists hold only
 * -NONE- material, so both head search and conversion skip them.
 */
#include "deptree/ps2dep.h"

#include <cstring>
#include <iostream>
#include <utility>

#include "command/irslist.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "expr/text_operand.h"

namespace lorvan {

namespace {

// The label of a tree item: the atom that heads a list; null for atoms and
// for lists headed by a list.
const char* label(const IRSlist* item) {
  // For (NP (DT the) (NN dog)) the label is "NP"; for ((NP ...) ...) and for the atom "dog" it is
  // null.
  const IRSlist* first = item != nullptr && item->is_list() ? item->first() : nullptr;
  return first != nullptr && !first->is_list() ? first->val() : nullptr;
}

// The first child of a tree item: the item after the label, or the first
// item of a list without label; null for atoms.
const IRSlist* first_child(const IRSlist* item) {
  if (item == nullptr || !item->is_list()) return nullptr;
  return label(item) != nullptr ? item->first()->next() : item->first();
}

const IRSlist* last_child(const IRSlist& item) {
  const IRSlist* first = first_child(&item);
  return first != nullptr ? item.last() : nullptr;
}

bool holds(const LExp& cond, const char* label) {
  // The condition is evaluated on the label as a char* text, which may be null; a non-null result
  // counts as a match.
  return const_cast<LExp&>(cond).eval(const_cast<char*>(label), char_ptr_type()) != nullptr;
}

bool holds(const SubExp& cond, const char* label) { return !cond || holds(*cond, label); }

// The next element of `item`, removed from it; null when there is none.
std::unique_ptr<IRSlist> take_first(IRSlist& item) {
  return std::unique_ptr<IRSlist>(item.remove_first());
}

}  // namespace

std::unique_ptr<LExp> make_cond(IRSlist& item) {
  // A list is read as an expression; an atom A stands for (reg-match A).
  if (item.is_list()) return LExp::get_exp(&item);
  if (item.val() == nullptr) return nullptr;
  IRSlist form;
  form.append(new IRSlist("reg-match"));
  form.append(new IRSlist(item.val()));
  return LExp::get_exp(&form);
}

// ---- head rules ----

PS2Dep::Category::Category(IRSlist& item) {
  // The rule is consumed from item in order: category, an optional atom whose first character is
  // the direction, then the list of child conditions; for (VP l (VB VBD)) the direction is 'l'.
  std::unique_ptr<IRSlist> category = take_first(item);
  if (category != nullptr) category_ = make_cond(*category);
  if (item.first() != nullptr && !item.first()->is_list()) {
    const char* direction = take_first(item)->val();
    if (direction != nullptr && direction[0] != '\0') direction_ = direction[0];
  }
  std::unique_ptr<IRSlist> children = take_first(item);
  if (!category_ || children == nullptr || !children->is_list()) {
    std::cerr << "PS2Dep: a head rule needs a category and a list of child conditions\n";
    return;
  }
  for (IRSlist* c = children->first(); c != nullptr; c = c->next()) {
    // Child conditions that give no expression are left out; the rest keep their order, which is
    // the order of preference.
    if (std::unique_ptr<LExp> cond = make_cond(*c)) children_.emplace_back(std::move(cond));
  }
  valid_ = true;
}

bool PS2Dep::Category::holds(const char* label) const { return lorvan::holds(*category_, label); }

// ---- relations ----

PS2Dep::Relation::Relation(IRSlist& item) {
  // A relation is (NAME PARENT HEAD DEPENDENT); the length check ensures the three take_first
  // calls below each find an element.
  if (item.length() < 4 || item.first()->is_list() || item.first()->val() == nullptr) {
    std::cerr << "PS2Dep: a relation needs a name and three conditions\n";
    return;
  }
  name_ = take_first(item)->val();
  SubExp* conds[] = {&parent_, &head_, &dependent_};
  for (SubExp* cond : conds) *cond = make_cond(*take_first(item));
  valid_ = true;
}

int PS2Dep::Relation::match(const char* parent, const char* head, const char* dependent) const {
  return holds(parent_, parent) && holds(head_, head) && holds(dependent_, dependent) ? 1 : 0;
}

// ---- definitions ----

void PS2Dep::init(IRSlist* args) {
  if (args == nullptr) return;
  // An absent list leaves the rules already defined, since def_heads and def_relations return
  // before clearing.
  def_heads(args->nth(0));
  def_relations(args->nth(1));
}

void PS2Dep::def_heads(IRSlist* list) {
  if (list == nullptr) return;
  heads_.clear();
  for (IRSlist* item = list->first(); item != nullptr; item = item->next()) {
    Category rule(*item);
    if (rule.valid()) heads_.push_back(std::move(rule));
  }
}

void PS2Dep::def_relations(IRSlist* list) {
  if (list == nullptr) return;
  relations_.clear();
  for (IRSlist* item = list->first(); item != nullptr; item = item->next()) {
    Relation rel(*item);
    if (rel.valid()) relations_.push_back(std::move(rel));
  }
}

const char* PS2Dep::relation(const char* parent, const char* head, const char* dependent) const {
  for (const Relation& r : relations_) {
    // Relations are tried in the order defined, and the first whose three conditions hold names
    // the link.
    if (r.match(parent, head, dependent) != 0) return r.name().c_str();
  }
  return nullptr;
}

// ---- heads ----

bool PS2Dep::EmptyItems::operator()(const IRSlist* item) {
  if (item == nullptr || !item->is_list()) return false;
  if (auto it = known_.find(item); it != known_.end()) return it->second;
  // Post-order over the lists of the item, so that each list is decided
  // after its children.
  std::vector<std::pair<const IRSlist*, bool>> pending{{item, false}};
  while (!pending.empty()) {
    auto [list, children_done] = pending.back();
    pending.pop_back();
    if (known_.contains(list)) continue;
    const char* l = label(list);
    if (l != nullptr && std::strcmp(l, "-NONE-") == 0) {
      known_[list] = true;
    } else if (!children_done) {
      // The list is pushed back, marked, before its children, so the stack brings it up again only
      // after every child is decided.
      pending.emplace_back(list, true);
      for (const IRSlist* c = first_child(list); c != nullptr; c = c->next()) {
        if (c->is_list() && !known_.contains(c)) pending.emplace_back(c, false);
      }
    } else {
      bool all = true;
      for (const IRSlist* c = first_child(list); c != nullptr && all; c = c->next()) {
        // A list is empty when every child is an empty list; an atom child makes it non-empty, and
        // a list with only its label counts as empty.
        all = c->is_list() && known_[c];
      }
      known_[list] = all;
    }
  }
  return known_[item];
}

bool PS2Dep::emptyCategory(const IRSlist* item) {
  EmptyItems empty;
  return empty(item);
}

const IRSlist* PS2Dep::search_cat(const LExp& cond, const IRSlist& phrase, char direction,
                                  EmptyItems& empty) const {
  const IRSlist* found = nullptr;
  for (const IRSlist* c = first_child(&phrase); c != nullptr; c = c->next()) {
    if (empty(c) || !holds(cond, label(c))) continue;
    // With direction 'r' the scan goes on and gives the last matching child; any other direction
    // gives the first.
    if (direction != 'r') return c;
    found = c;
  }
  return found;
}

const IRSlist* PS2Dep::search_cat(const LExp& cond, const IRSlist& phrase, char direction) const {
  EmptyItems empty;
  return search_cat(cond, phrase, direction, empty);
}

const IRSlist* PS2Dep::find_head(const IRSlist& phrase, EmptyItems& empty) const {
  if (!phrase.is_list()) return nullptr;
  const IRSlist* first = first_child(&phrase);
  if (first == nullptr) return phrase.first();  // the label itself
  // A single child is the head whatever the rules say.
  if (first->next() == nullptr) return first;
  const char* l = label(&phrase);
  char direction = 0;
  // Rules whose category holds on the phrase label search their child conditions in order; the
  // first child found is the head, e.g. (NP r (NN)) on (NP (DT the) (NN dog)) gives (NN dog).
  for (const Category& rule : heads_) {
    if (!rule.holds(l)) continue;
    if (direction == 0) direction = rule.direction();
    for (const SubExp& cond : rule.children()) {
      if (const IRSlist* head = search_cat(*cond, phrase, rule.direction(), empty)) return head;
    }
  }
  // Otherwise the first matching rule's direction decides: set and not 'r' gives the first child;
  // any other case, no matching rule included, gives the last.
  return direction != 0 && direction != 'r' ? first : last_child(phrase);
}

const IRSlist* PS2Dep::findHeadChild(const IRSlist& phrase) const {
  EmptyItems empty;
  return find_head(phrase, empty);
}

// ---- conversion ----

class PS2Dep::Conversion {
 public:
  Conversion(const PS2Dep& rules, Deps& deps, int& counter)
      : rules_(rules), deps_(deps), counter_(counter) {}

  DepTree* run(const IRSlist& tree);

 private:
  struct Dependent {
    DepTree* node;
    const char* label;
  };
  // One phrase being converted.
  struct Phrase {
    const IRSlist* tree = nullptr;
    const IRSlist* head = nullptr;
    const IRSlist* next = nullptr;  // the next child to convert
    bool preterminal = false;
    DepTree* head_node = nullptr;
    const char* head_label = nullptr;
    std::vector<Dependent> dependents;
  };

  DepTree* word(const char* text);
  Phrase start(const IRSlist& tree);
  // Takes the node `node` made for the child `child` of `phrase`.
  void take(Phrase& phrase, const IRSlist& child, DepTree* node) const;
  // Attaches the dependents of a finished phrase; gives its head node.
  DepTree* finish(Phrase& phrase) const;

  const PS2Dep& rules_;
  Deps& deps_;
  int& counter_;
  EmptyItems empty_;
};

DepTree* PS2Dep::Conversion::word(const char* text) {
  deps_.add_space(" ");
  const int pos = deps_.add_word(text);
  // A word the Deps gives no positive position gets no node; otherwise the counter is set to the
  // position after it.
  if (pos <= 0) return nullptr;
  DepTree* node = deps_.new_node();
  node->init(pos, nullptr);
  counter_ = pos + 1;
  return node;
}

PS2Dep::Conversion::Phrase PS2Dep::Conversion::start(const IRSlist& tree) {
  bool preterminal = true;
  for (const IRSlist* c = tree.first(); c != nullptr && preterminal; c = c->next()) {
    preterminal = !c->is_list();
  }
  Phrase phrase;
  phrase.tree = &tree;
  phrase.head = rules_.find_head(tree, empty_);
  phrase.next = first_child(&tree);
  phrase.preterminal = preterminal;
  return phrase;
}

void PS2Dep::Conversion::take(Phrase& phrase, const IRSlist& child, DepTree* node) const {
  if (&child == phrase.head) {
    phrase.head_node = node;
    phrase.head_label = label(&child);
    // The head word of a preterminal takes the phrase label as its category, so "dog" in (NN dog)
    // gets NN.
    if (phrase.preterminal && node != nullptr) node->cat(label(phrase.tree));
  } else if (node != nullptr) {
    phrase.dependents.push_back({node, label(&child)});
  }
}

DepTree* PS2Dep::Conversion::finish(Phrase& phrase) const {
  const char* tree_label = label(phrase.tree);
  DepTree* head = phrase.head_node;
  for (const Dependent& d : phrase.dependents) {
    const char* rel = rules_.relation(tree_label, phrase.head_label, d.label);
    // A relation named "nil" keeps the dependent out: it gets no relation and is not attached.
    if (rel != nullptr && std::strcmp(rel, "nil") == 0) continue;
    d.node->rel(rel);
    if (head != nullptr) head->ord_insert(d.node);
  }
  // A head that has no dependents and no category yet takes the phrase label.
  if (phrase.dependents.empty() && head != nullptr && head->raw_cat() == nullptr) {
    head->cat(tree_label);
  }
  deps_.tree(head);
  return head;
}

DepTree* PS2Dep::Conversion::run(const IRSlist& tree) {
  if (!tree.is_list()) return tree.val() != nullptr ? word(tree.val()) : nullptr;
  std::vector<Phrase> pending;
  pending.push_back(start(tree));
  DepTree* result = nullptr;
  while (!pending.empty()) {
    Phrase& p = pending.back();
    while (p.next != nullptr && empty_(p.next)) p.next = p.next->next();
    if (p.next == nullptr) {
      const IRSlist* done = p.tree;
      result = finish(p);
      pending.pop_back();
      // The finished phrase's head node goes to its parent as the node made for that child, where
      // take compares the child with the parent's head.
      if (!pending.empty()) take(pending.back(), *done, result);
      continue;
    }
    const IRSlist* child = p.next;
    // p.next is advanced before push_back, which can move the vector and leave p dangling.
    p.next = child->next();
    if (child->is_list()) {
      pending.push_back(start(*child));
    } else {
      take(p, *child, child->val() != nullptr ? word(child->val()) : nullptr);
    }
  }
  return result;
}

DepTree* PS2Dep::convert(const IRSlist& tree, Deps& deps, int& counter) const {
  DepTree* head = Conversion(*this, deps, counter).run(tree);
  // Without a head the words still print, outside the tree.
  if (head == nullptr && deps.sentleng() > 1) deps.init(nullptr);
  return head;
}

}  // namespace lorvan
