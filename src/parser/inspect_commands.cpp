/*
 * Registers commands that inspect the current parser, VanticParser::the_parser. Each handler reads
 * its optional arguments from the command's IRSlist, does nothing when there is no parser, and
 * returns null. pn and toggle-monitor share two helpers: Patterns, which reads a category pattern
 * and then a type pattern, and for_each_matching_relation, which walks a category's position
 * lists. Without a type pattern these two commands act on the whole category; with one, they act
 * on its matching relations. inspect_commands_init enters the command table.
 */
#include "parser/inspect_commands.h"

#include <iostream>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "expr/reg_exp.h"
#include "features/att_interpreter_list.h"
#include "lexical/lex_analyzer.h"
#include "parser/chart_printer.h"
#include "parser/dep_rel.h"
#include "parser/gcate.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

VanticParser* parser() { return VanticParser::the_parser; }

// The optional patterns of pn and toggle-monitor: categories, then
// relation types.
struct Patterns {
  explicit Patterns(IRSlist* args)
      : category(args->get_val(), false, nullptr), type(args->get_val(), false, nullptr) {}

  // A category pattern with no program selects every category, so pn and toggle-monitor without
  // arguments reach the whole table.
  bool selects(const GCate& c) { return !category.has_program() || category.match(c.name()) >= 0; }
  // A relation without a type is never selected, whatever the pattern.
  bool selects(const DepRel& r) { return r.type() != nullptr && type.match(r.type()) >= 0; }

  RegExp category;
  RegExp type;
};

// Calls f on every relation at the positions before the last of `c` whose
// type the pattern matches.
template <class F>
void for_each_matching_relation(const GCate& c, Patterns& patterns, F f) {
  // Visits positions 0 to num_positions() minus one, though modifiers() also accepts
  // num_positions().
  for (int i = 0; i < c.num_positions(); ++i) {
    for (DepRel* r : c.modifiers(i)) {
      if (patterns.selects(*r)) f(*r);
    }
  }
}

void print_waiting_items(const DepRel& r, int sentence_length) {
  // Walks every last word h of the sentence and skips words for which the relation holds no list.
  for (int h = 0; h < sentence_length; ++h) {
    const ItemList* items = r.find_modifying_items(h);
    if (items == nullptr) continue;
    for (const PItem* item : *items) {
      print_pitem(std::cout, item);
      std::cout << "\n";
    }
  }
}

void* print_categories(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  Patterns patterns(args);
  const int n = parser()->sentleng();
  for (const SymTab::Entry& e : parser()->gcates()) {
    const GCate& c = *TSymTab<GCate*>::value_of(e);
    if (!patterns.selects(c)) continue;
    std::cout << "Node: " << c.name() << "\n";
    // With no type pattern the whole chart is printed, and no relations are listed.
    if (!patterns.type.has_program()) {
      print_chart(std::cout, c);
      continue;
    }
    for_each_matching_relation(c, patterns, [&](const DepRel& r) {
      std::cout << "Link: " << r.type() << "\n";
      print_waiting_items(r, n);
    });
  }
  return nullptr;
}

void* toggle_monitor(IRSlist* args) {
  if (parser() == nullptr) return nullptr;
  Patterns patterns(args);
  for (const SymTab::Entry& e : parser()->gcates()) {
    GCate& c = *TSymTab<GCate*>::value_of(e);
    if (!patterns.selects(c)) continue;
    if (!patterns.type.has_program()) {
      c.toggle_monitor();
      continue;
    }
    for_each_matching_relation(c, patterns, [](DepRel& r) { r.toggle_monitor(); });
  }
  return nullptr;
}

void* print_lex_items(IRSlist* /*args*/) {
  if (parser() != nullptr && parser()->lex_analyzer() != nullptr) {
    parser()->lex_analyzer()->print(std::cout);
  }
  return nullptr;
}

// Every attribute of the parser's type.
LBitSet all_attributes(const AttInterpreterList& type) {
  const int n = type.num_attributes();
  LBitSet set(n);
  // The guard keeps an attribute-less type from calling set with an upper bound of -1, so such a
  // type yields an empty set.
  if (n > 0) set.set(0, n - 1);
  return set;
}

void* show_attributes(IRSlist* args) {
  if (parser() == nullptr || parser()->att_type() == nullptr) return nullptr;
  const AttInterpreterList& type = *parser()->att_type();
  IRSlist* names = args->first();
  // A lone non-list argument is rejected. A missing argument or one with a null value falls
  // through to the all-attributes branch.
  if (names != nullptr && !names->is_list() && names->val() != nullptr) {
    std::cerr << "show-attributes: expecting a list of attribute names, not " << names->val()
              << "\n";
    return nullptr;
  }
  LBitSet set;
  if (names != nullptr && names->is_list()) {
    type.make_att_set(set, names);
  } else {
    set = all_attributes(type);
  }
  parser()->show_attributes(&set);
  return nullptr;
}

void* output_tree(IRSlist* args) {
  // The long argument is narrowed to int and passed as the on/off flag.
  if (parser() != nullptr) parser()->output_tree(static_cast<int>(args->get_long_val()));
  return nullptr;
}

// Each entry pairs a command name with its handler and help text. "prlexitems" and "li" share one
// handler, as do "toggle-monitor" and "tm"; the monitor pair has no help text.
constexpr CommandDef kCommands[] = {
    {"pn", print_categories, "(pn category)"},
    {"prlexitems", print_lex_items, "(prlexitems) print the lexical items."},
    {"li", print_lex_items, "(li) print the lexical items."},
    {"show-attributes", show_attributes,
     "(show-attributes [ ( ATTRIBUTE ATTRIBUTE ... ) ]) show these attributes when printing "
     "parse trees. If the attribute list is empty, all attributes are shown."},
    {"output-tree", output_tree, "(output-tree 0|1) turn off/on constituency format"},
    {"toggle-monitor", toggle_monitor, nullptr},
    {"tm", toggle_monitor, nullptr},
};

}  // namespace

void inspect_commands_init() {
  // The static flag ensures that repeated calls enter the table only once.
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
