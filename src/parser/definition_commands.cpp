/*
 * Defines the grammar-definition commands for the command interpreter. def-vantic-parser makes the
 * current parser. def-category, def-subcat, def-subclass and def-conj-constraints pick a current
 * category (GCate::the_category), and some also pick a current relation (DepRel::the_deprel), then
 * interpret nested commands that act on whatever is current. Every command other than
 * def-vantic-parser does nothing and returns null while no parser exists, so definitions must
 * follow it. These statics are the only link between an outer command and the commands nested
 * inside it.
 */
#include "parser/definition_commands.h"

#include <iostream>
#include <memory>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "features/att_interpreter_list.h"
#include "features/attvec.h"
#include "parser/builtin_atts.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

VanticParser* parser() { return VanticParser::the_parser; }

// Returns null without a parser, so commands that go through this need no separate parser test.
GCate* current_category() { return parser() != nullptr ? GCate::the_category : nullptr; }

DepRel* current_relation() { return parser() != nullptr ? DepRel::the_deprel : nullptr; }

void interpret_rest(IRSlist* args) { CmdInterpreter::the_interpreter->interpret(args); }

// The attribute set named by the list `names` in the parser's type; other
// names print "GCate::get_atts: " name " is not an attribute name".
LBitSet get_atts(IRSlist* names) {
  // parser() is not tested here, because every caller gets here only after current_category found
  // a parser.
  const AttInterpreterList* type = parser()->att_type();
  LBitSet set(type != nullptr ? type->num_attributes() : 0);
  // With no names the set is empty but already sized, so a missing second list in conj-atts gives
  // an empty set.
  if (names == nullptr || type == nullptr) return set;
  for (IRSlist* e = names->first(); e != nullptr; e = e->next()) {
    int index = -1;
    // Unknown names are reported and skipped, and the other names still set their bits.
    if (e->val() != nullptr && type->search_att_index(e->val(), index) != nullptr) {
      set.set(index);
    } else {
      std::cerr << "GCate::get_atts: " << (e->val() != nullptr ? e->val() : "")
                << " is not an attribute name\n";
    }
  }
  return set;
}

// The attribute set of the names in `names`, in the parser's type.
LBitSet make_att_set(IRSlist* names) {
  LBitSet set;
  // Without an attribute type the set stays default-constructed.
  if (const AttInterpreterList* type = parser()->att_type()) type->make_att_set(set, names);
  return set;
}

std::unique_ptr<LExp> first_exp(IRSlist* args) {
  IRSlist* e = args->first();
  // An empty list gives a null expression, which is passed on as it is.
  if (e == nullptr) return nullptr;
  return LExp::get_exp(e);
}

// ---- The parser ----

void* def_category(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  GCate* c = parser()->get_category(args->get_val(), 1);
  if (c == nullptr) return nullptr;
  // The category stays current only while the nested commands run, and is cleared afterwards.
  GCate::the_category = c;
  interpret_rest(args);
  GCate::the_category = nullptr;
  return c;
}

void* def_modifiers(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  GCate* c = parser()->get_category(args->get_val(), 0);
  if (c == nullptr) return nullptr;
  // Unlike def-category, this leaves the category current afterwards.
  GCate::the_category = c;
  c->def_modifiers(args);
  return c;
}

void* def_subcat(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  const char* name = args->get_val();
  const char* parent_name = args->get_val();
  GCate* c = parser()->get_category(name, 1);
  if (c == nullptr) return nullptr;
  // The category becomes current before the parent is looked up, and stays current whether or not
  // the parent exists.
  GCate::the_category = c;
  GCate* parent = parser()->get_category(parent_name, 0);
  if (parent == nullptr) return nullptr;
  c->def_modifiers(args);
  // The subcategory sees what the parent sees, plus the built-in category attribute when one is
  // defined.
  LBitSet visible = parent->visible_atts();
  if (builtin_atts().cat >= 0) visible.set(builtin_atts().cat);
  c->visible_atts(visible);
  c->is_subcat(1);
  // A 'subcat' relation joins the parent at the parent's head position, and the subcategory adds
  // it to the relations it modifies.
  DepRel* rel = parent->new_relation(c);
  rel->type("subcat");
  parent->add_modifier(rel, parent->head());
  c->add_modifiee(rel);
  return c;
}

// Whether `c` is `ancestor` or reaches it through subclass links; the links
// already made never form a cycle, so the walk ends.
bool is_subclass_of(const GCate* c, const GCate* ancestor) {
  // For example, once b is a subclass of a, is_subclass_of(b, a) is true through b's subclass
  // relation to a.
  if (c == ancestor) return true;
  for (const DepRel* rel : c->modifiee_relations()) {
    if (rel->subclass() != 0 && is_subclass_of(rel->modifiee(), ancestor)) return true;
  }
  return false;
}

// Each list argument names a category to become a subclass of the parent. Its remaining elements
// are interpreted with that category and its new relation current. Non-list arguments and unknown
// categories are skipped.
void* def_subclass(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  GCate* parent = parser()->get_category(args->get_val(), 0);
  if (parent == nullptr) return nullptr;
  for (IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    if (!e->is_list()) continue;
    GCate* c = parser()->get_category(e->get_val(), 1);
    if (c == nullptr) continue;
    // If the parent already is c or reaches it, the new link would close a loop, so it is refused
    // and the next list is tried.
    if (is_subclass_of(parent, c)) {
      std::cerr << "def-subclass: " << c->name() << " cannot be a subclass of " << parent->name()
                << ": that would make a cycle\n";
      continue;
    }
    GCate::the_category = c;
    DepRel* rel = parent->new_relation(c);
    rel->type("subclass");
    rel->subclass(1);
    // Subclass relations are added at position num_positions.
    parent->add_modifier(rel, parent->num_positions());
    c->add_modifiee(rel);
    DepRel::the_deprel = rel;
    interpret_rest(e);
  }
  return parent;
}

void* def_conj_constraints(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  const char* name = args->get_val();
  GCate* c = parser()->get_category(name, 0);
  // An unknown category and a category without a conjunction relation are both reported.
  if (c == nullptr || c->conj_rel() == nullptr) {
    std::cerr << "def-conj-constraints: " << (name != nullptr ? name : "")
              << (c == nullptr ? " is not a defined category\n" : " has no conj-atts\n");
    return nullptr;
  }
  GCate::the_category = c;
  DepRel::the_deprel = c->conj_rel();
  // Both current values are cleared once the nested commands finish.
  interpret_rest(args);
  GCate::the_category = nullptr;
  DepRel::the_deprel = nullptr;
  return c;
}

// ---- The current category ----

void* visible_atts(IRSlist* args) {
  if (GCate* c = current_category()) c->visible_atts(get_atts(args->first()));
  return nullptr;
}

void* subcat_atts(IRSlist* args) {
  if (GCate* c = current_category()) c->subcat_atts(get_atts(args->first()));
  return nullptr;
}

void* conj_atts(IRSlist* args) {
  GCate* c = current_category();
  if (c == nullptr) return nullptr;
  IRSlist* identical = args->first();
  IRSlist* consistent = identical != nullptr ? identical->next() : nullptr;
  // The first list becomes the identical set and the second the consistent set.
  c->conj_atts(get_atts(identical), get_atts(consistent));
  return nullptr;
}

void* full_pitem_cond(IRSlist* args) {
  if (GCate* c = current_category()) c->full_pitem_cond(first_exp(args));
  return nullptr;
}

void* minimal_modifier_cond(IRSlist* args) {
  if (GCate* c = current_category()) c->minimal_modifier_cond(first_exp(args));
  return nullptr;
}

// ---- The current relation ----

void* modifier_cond(IRSlist* args) {
  if (DepRel* r = current_relation()) {
    // effectful_kinds_compiled is read before and after the condition is built, and the relation
    // is told whether that value stayed the same.
    const unsigned long effectful = LExp::effectful_kinds_compiled();
    std::unique_ptr<LExp> cond = first_exp(args);
    r->modifier_cond(std::move(cond), LExp::effectful_kinds_compiled() == effectful);
  }
  return nullptr;
}

void* modifiee_cond(IRSlist* args) {
  if (DepRel* r = current_relation()) r->modifiee_cond(first_exp(args));
  return nullptr;
}

void* merged_cond(IRSlist* args) {
  if (DepRel* r = current_relation()) r->merged_cond(first_exp(args));
  return nullptr;
}

void* head_cond(IRSlist* args) {
  if (DepRel* r = current_relation()) r->head_cond(first_exp(args));
  return nullptr;
}

void* dep_type(IRSlist* args) {
  if (DepRel* r = current_relation()) r->type(args->get_val());
  return nullptr;
}

void* max_dist(IRSlist* args) {
  // The long argument is narrowed to int.
  if (DepRel* r = current_relation()) r->max_dist(static_cast<int>(args->get_long_val()));
  return nullptr;
}

void* check_arg(IRSlist* args) {
  if (DepRel* r = current_relation()) r->check_arg(static_cast<int>(args->get_long_val()));
  return nullptr;
}

void* allow_guest(IRSlist* /*args*/) {
  // Clears the relation's no-guest flag; the arguments are ignored.
  if (DepRel* r = current_relation()) r->no_guest(0);
  return nullptr;
}

// A new weight moves the relation to its place among the modifier
// category's relations, which are offered items by ascending weight.
void* dep_weight(IRSlist* args) {
  DepRel* r = current_relation();
  if (r == nullptr) return nullptr;
  r->weight(args->get_float_val());
  if (r->modifier() != nullptr) r->modifier()->resort_modifiee(r);
  return nullptr;
}

void* check_slash(IRSlist* args) {
  DepRel* r = current_relation();
  // The check attribute is looked up in AttVec's global interpreter list, not in the parser's
  // type. Without that attribute the command does nothing.
  const AttInterpreterList* type = AttVec::the_itp_list;
  int index = -1;
  if (r == nullptr || type == nullptr || type->search_att_index("check", index) == nullptr) {
    return nullptr;
  }
  // The attribute's interpreter turns the arguments into a value, which is stored as unsigned.
  r->check_slash(static_cast<unsigned>(type->interpreter(index)->make_val(args)));
  return nullptr;
}

void* percolate(IRSlist* args) {
  // percolate replaces the relation's set, while block below removes attributes from it.
  if (DepRel* r = current_relation()) r->percolating_atts(make_att_set(args));
  return nullptr;
}

void* block(IRSlist* args) {
  if (DepRel* r = current_relation()) r->mutable_percolating_atts() -= make_att_set(args);
  return nullptr;
}

// ---- Parser settings ----

void* default_percolating_atts(IRSlist* args) {
  if (parser() != nullptr) parser()->default_percolating_atts(make_att_set(args));
  return nullptr;
}

void* roots(IRSlist* args) {
  if (parser() != nullptr) parser()->roots(args);
  return nullptr;
}

// Some commands have no help text.
constexpr CommandDef kCommands[] = {
    {"def-vantic-parser", def_vantic_parser,
     "(def-vantic-parser name size-of-hash att-type lex-attributes output-attributes "
     "default-percolating-attributes max-weight-difference ...)"},
    {"def-category", def_category,
     "(def-category CATEGORY COMMAND1 .... COMMANDn) define a category."},
    {"def-modifiers", def_modifiers,
     "(def-modifiers POSITION1 .... POSITIONn) define the modifiers of a category which this "
     "def-modifiers command is inside the def-category command of."},
    {"def-subcat", def_subcat,
     "(def-subcat cat parent MODIFIER1 .... MODIFIERn) define a subcategory."},
    {"def-subclass", def_subclass,
     "(def-subcat parent CATEGORY1 ... CATEGORYn) define subclasses of parent. CAGEGORYi is in "
     "the same format as the arguments of def-category command."},
    {"def-conj-constraints", def_conj_constraints, nullptr},
    {"visible-atts", visible_atts,
     "(visible-atts (att1 att2 ...)) define the attributes that are to be propagated to the "
     "parent nodes (unless they are explicitly blocked)."},
    {"subcat-atts", subcat_atts,
     "(subcat-atts (att1 att2 ...)) define the attributes that are percolated from "
     "subcategories."},
    {"conj-atts", conj_atts,
     "(conj-atts (att1 ... attn) (att1' ... attn')) the conjuncts must have identical values "
     "for att1 ... attn and consistent values of att1' ... attn'."},
    {"full-pitem-cond", full_pitem_cond,
     "(full-pitem-cond LExp) if a pitem satisfies this condition, it is considered to be "
     "complete and sent to parent nodes."},
    {"minimal-modifier-cond", minimal_modifier_cond,
     "(minimal-modifier-cond LExp) if a modifier satisfies this condition, it is consider to be "
     "minimal modifier. In other words, if something could possibly be a modifier at the "
     "position, then it must be."},
    {"modifier-cond", modifier_cond,
     "(modifier-cond LExp) the condition that must be satisfied by a modifier."},
    {"modifiee-cond", modifiee_cond,
     "(modifiee-cond LExp) the condition that must be satisfied by a modifiee."},
    {"merged-cond", merged_cond,
     "(merged-cond LExp) the condition that must be satisfied by a merged item."},
    {"head-cond", head_cond,
     "(head-cond LExp) the condition that must be satisfied by a head item for it to be "
     "projected to a higher level."},
    {"dep-type", dep_type, "(dep-type name) the name of the type of a dependency relation."},
    {"max-dist", max_dist, "(max-dist dist) the maximum distance between modifier and modifiee."},
    {"check-arg", check_arg,
     "(check-arg index) make sure the args attribute of the head is consistant with the "
     "attribute of the index'th modifier."},
    {"allow-guest", allow_guest, "(allow-guest) allow guest items."},
    {"dep-weight", dep_weight,
     "(dep-weight weight) assign a weight to a dependency relation (this command must be part "
     "of def-modifiers command)."},
    {"check-slash", check_slash,
     "(check-slash att1 att2) att1 and att2 are values of checker attribute"},
    {"percolate", percolate, nullptr},
    {"block", block, nullptr},
    {"default-percolating-atts", default_percolating_atts, nullptr},
    {"roots", roots, "(roots (CATEGORY1 COND1) (CATEGORY2 COND2) ...)"},
};

}  // namespace

void* def_vantic_parser(IRSlist* args) {
  // The name is taken first and the parser is registered under it. A name already in use returns
  // null, and the new parser is freed by its unique_ptr. Once registered, the parser is owned
  // through delVanticParser and becomes current before init reads the remaining arguments.
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "def-vantic-parser: a parser needs a name\n";
    return nullptr;
  }
  auto parser = std::make_unique<VanticParser>(name);
  NamedObjEntry* entry = register_named_obj(name, parser.get(), "VanticParser", delVanticParser);
  if (entry == nullptr || entry->object != parser.get()) return nullptr;
  VanticParser* p = parser.release();
  VanticParser::the_parser = p;
  p->init(args);
  return p;
}

void definition_commands_init() {
  // Enters every command in kCommands each time it is called.
  enter_commands(kCommands);
}

}  // namespace lorvan
