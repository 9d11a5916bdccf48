/*
 * Runs the parser module's start-up registrations in one fixed order behind a once-only guard, and
 * installs the function that trace attributes use to print parse items.
 */
#include "parser/lorvan_init.h"

#include <ostream>

#include "command/arg_types.h"
#include "deptree/depexp_init.h"
#include "deptree/trel_init.h"
#include "features/attpred_init.h"
#include "features/traceatt.h"
#include "lexical/antelist_exps.h"
#include "lexical/lex_item.h"
#include "lexical/lexitem_init.h"
#include "lexical/llrule.h"
#include "lexical/pattern_init.h"
#include "lexical/sbnd.h"
#include "lexicon/lexicon_init.h"
#include "parser/adj_words_exp.h"
#include "parser/definition_commands.h"
#include "parser/forest_commands.h"
#include "parser/gcate.h"
#include "parser/inspect_commands.h"
#include "parser/lexitem_actions.h"
#include "parser/parse_commands.h"
#include "parser/pitem.h"
#include "parser/pitem_exps.h"
#include "parser/pitem_word_exps.h"
#include "parser/sentence_mark_exps.h"
#include "parser/weight_commands.h"

namespace lorvan {

namespace {

// Trace entries show the root and category of the item a movement left.
void print_trace_item(std::ostream& out, const PItem* item) {
  // Prints nothing for a null item or for an item without a lexical item. A missing root prints as
  // empty, and a missing category falls back to the name of the item's location category.
  const LexItem* l = item != nullptr ? item->lexitem() : nullptr;
  if (l == nullptr) return;
  const GCate* c = item->location();
  out << " " << (l->root() != nullptr ? l->root() : "") << " "
      << (l->cate() != nullptr ? l->cate() : (c != nullptr ? c->name() : ""));
}

}  // namespace

void lorvan_init() {
  static bool done = false;
  if (done) return;
  done = true;
  pattern_init();
  llrule_init();
  sbnd_init();
  antelist_init();
  attpred_init();
  lexicon_init();
  lexitem_init();
  trel_init();
  depexp_init();
  // Type ids for parse items and dependency relations are asked for here, before the expression
  // kinds and commands over them are entered.
  arg_type_id("PItem*");
  arg_type_id("DepRel*");
  // Installed before the expression kinds and commands, so any trace printed afterwards shows root
  // and category.
  TraceAtt::set_item_printer(print_trace_item);
  pitem_exps_init();
  pitem_word_exps_init();
  sentence_mark_exps_init();
  lexitem_actions_init();
  adj_words_exp_init();
  weight_commands_init();
  forest_commands_init();
  definition_commands_init();
  parse_commands_init();
  inspect_commands_init();
}

}  // namespace lorvan
