/*
 * Keeps named, ordered rule sets in the named-object registry and applies them to trees.
 * def_tree_rules finds or registers the modifier named by its first atom and hands the remaining
 * elements to def_rules, which makes one rule per element from the element's leading kind atom.
 * clear_tree_rules only looks a modifier up and never registers one.
 */
#include "deptree/tree_modifier.h"

#include <cstring>

#include "command/irslist.h"
#include "command/named_obj.h"

namespace lorvan {

namespace {

// A new rule of the kind named `kind`, or null for an unknown kind.
std::unique_ptr<TreeRule> make_rule(const char* kind) {
  if (kind == nullptr) return nullptr;
  if (std::strcmp(kind, "up") == 0) return std::make_unique<UpRule>();
  if (std::strcmp(kind, "flat") == 0) return std::make_unique<FlatRule>();
  if (std::strcmp(kind, "root") == 0) return std::make_unique<RootRule>();
  if (std::strcmp(kind, "down") == 0) return std::make_unique<DownRule>();
  return nullptr;
}

TreeModifier* find_modifier(const char* name) {
  // Differs from find_tree_modifier only in the last argument given to get_named_obj.
  return static_cast<TreeModifier*>(get_named_obj(name, TreeModifier::kTypeName, 0));
}

// The modifier called `name`, made and registered when there is none; null
// when the name is taken by an object of another type.
TreeModifier* find_or_make_modifier(const char* name) {
  if (TreeModifier* found = find_modifier(name)) return found;
  auto made = std::make_unique<TreeModifier>();
  NamedObjEntry* entry =
      register_named_obj(name, made.get(), TreeModifier::kTypeName, del_TreeModifier);
  // Until the registry is known to hold this object, made keeps ownership and deletes it on
  // return, as happens when the name belongs to an object of another type.
  if (entry == nullptr || entry->object != made.get()) return nullptr;
  return made.release();
}

}  // namespace

void TreeModifier::def_rules(IRSlist* rules) {
  if (rules == nullptr) return;
  for (IRSlist* e = rules->first(); e != nullptr; e = e->next()) {
    // An element must be a list beginning with an atom to name a kind.
    if (!e->is_list() || e->first()->is_list()) continue;
    std::unique_ptr<TreeRule> rule = make_rule(e->get_val());
    if (rule == nullptr) continue;
    rule->init(e);
    rules_.push_back(std::move(rule));
  }
}

void TreeModifier::apply_rules(RSTree* root) const {
  if (root == nullptr) return;
  // Every rule gets the same root pointer, so a later rule sees the edits made by earlier ones.
  for (const std::unique_ptr<TreeRule>& rule : rules_) rule->apply(root);
}

void del_TreeModifier(void* modifier) { delete static_cast<TreeModifier*>(modifier); }

TreeModifier* find_tree_modifier(const char* name) {
  return static_cast<TreeModifier*>(get_named_obj(name, TreeModifier::kTypeName, 1));
}

void* def_tree_rules(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  if (TreeModifier* modifier = find_or_make_modifier(name)) modifier->def_rules(args);
  return nullptr;
}

void* clear_tree_rules(IRSlist* args) {
  const char* name = args->top_val();
  if (name == nullptr) return nullptr;
  if (TreeModifier* modifier = find_modifier(name)) modifier->clear();
  return nullptr;
}

}  // namespace lorvan
