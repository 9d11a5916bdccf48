/*
 * Applies rule lists to an analyzer and implements the commands that build and adjust named rule
 * lists. def-rules and insert-lex-rules turn each remaining argument into a LexRule through
 * read_rules, while debug-rules and disable-rules find the list named by their first argument and
 * pick rules by a regular expression tested on their names. Each get_val call takes the next
 * argument, so the order of those calls follows the command's argument order.
 * lex_analyzer_rules_init enters the four handlers listed in kCommands.
 */
#include "lexical/lex_analyzer_rules.h"

#include <iostream>
#include <memory>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "expr/reg_exp.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_rule.h"

namespace lorvan {

// Rules run in list order and only while enabled; a rule without a usable pattern or action
// returns at once inside apply().
void LexAnalyzer::apply_rules(LexRuleList& rules) {
  // By index: an action may add rules to the list.
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (rules.rule(i).enabled()) rules.rule(i).apply(*this);
  }
}

namespace {

// The rules written in the remaining arguments; bad ones are reported and
// left out.
std::vector<std::unique_ptr<LexRule>> read_rules(IRSlist* args) {
  std::vector<std::unique_ptr<LexRule>> rules;
  for (IRSlist* def = args->first(); def != nullptr; def = def->next()) {
    // LexRule::make gives null only for a definition that does not begin with a name, and those
    // are dropped here; rules lacking a pattern or action are still kept.
    if (std::unique_ptr<LexRule> rule = LexRule::make(def)) rules.push_back(std::move(rule));
  }
  return rules;
}

// The list named by the first argument, or null after the message of
// debug-rules and disable-rules.
LexRuleList* rule_list_arg(IRSlist* args) {
  const char* name = args->get_val();
  // Report level 0, so the look-up itself prints nothing; the message below is the only one, with
  // an empty name when none was given.
  LexRuleList* list = find_rule_list(name, 0);
  if (list == nullptr) {
    std::cerr << "the lexical rules `" << (name != nullptr ? name : "") << "' are not found\n";
  }
  return list;
}

// Calls `change` on every rule of `list` whose name `pattern` matches at its
// start.
template <class Change>
void for_rules_named(LexRuleList& list, const char* pattern, Change change) {
  RegExp names(pattern, true, nullptr);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A non-negative result from match counts as a hit.
    if (names.match(list.rule(i).name().c_str()) >= 0) change(list.rule(i));
  }
}

}  // namespace

void* def_rules(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "(def-rules name rule1 rule2 ...) needs the name of a rule set\n";
    return nullptr;
  }
  // An existing list is kept and extended, so a second def-rules with the same name appends rather
  // than replaces.
  LexRuleList* list = find_rule_list(name, 0);
  if (list == nullptr) {
    auto made = std::make_unique<LexRuleList>();
    // `made` keeps ownership until the registry holds exactly this object; on a failed or
    // different registration it is freed when the function returns, and no rules are read.
    NamedObjEntry* entry = register_named_obj(name, made.get(), "LexRuleList", delLexRuleList);
    if (entry == nullptr || entry->object != made.get()) return nullptr;
    list = made.release();
  }
  // By now the name has been taken by get_val, so only rule definitions remain in `args`.
  for (auto& rule : read_rules(args)) list->append(std::move(rule));
  return list;
}

void* insert_lex_rules(IRSlist* args) {
  const char* name = args->get_val();
  LexRuleList* list = find_rule_list(name, 0);
  if (list == nullptr) {
    std::cerr << "(insert-lex-rules ...): the lexical rule set '" << (name != nullptr ? name : "")
              << "' is not defined\n";
    return nullptr;
  }
  // The second argument is the anchor; when it is missing, insert_before gets null and the new
  // rules go to the end.
  const char* anchor = args->get_val();
  list->insert_before(anchor, read_rules(args));
  return list;
}

void* debug_rules(IRSlist* args) {
  LexRuleList* list = rule_list_arg(args);
  if (list == nullptr) return nullptr;
  // Without a second argument every rule's flag flips; otherwise the argument is used as a name
  // pattern. Flipping twice restores the earlier state.
  const char* pattern = args->get_val();
  if (pattern == nullptr) {
    for (std::size_t i = 0; i < list->size(); ++i) list->rule(i).toggle_debug();
  } else {
    for_rules_named(*list, pattern, [](LexRule& r) { r.toggle_debug(); });
  }
  return list;
}

void* disable_rules(IRSlist* args) {
  LexRuleList* list = rule_list_arg(args);
  if (list == nullptr) return nullptr;
  // Each remaining atom is a separate pattern; nested lists and atoms without text are skipped,
  // and a rule matched by several patterns simply stays disabled.
  for (const IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    if (e->is_list() || e->val() == nullptr) continue;
    for_rules_named(*list, e->val(), [](LexRule& r) { r.disable(); });
  }
  return list;
}

// Each entry pairs a command name with its handler and help text, entered by
// lex_analyzer_rules_init.
constexpr CommandDef kCommands[] = {
    {"def-rules", def_rules,
     "(def-rules name rule1 rule2 ...) define a set of lexical rules. If the rule set "
     "so name is already defined, rule1 rule2 ... are appended at the end."},
    {"insert-lex-rules", insert_lex_rules,
     "(insert-lex-rules rule-set anchor-rule rule1 ...) define new rules and insert "
     "them before the anchor-rule."},
    {"debug-rules", debug_rules,
     "(debug-rules name-of-rule-set 0|1) set the debugging flag for a rule-set"},
    {"disable-rules", disable_rules,
     "(disable-rules name-of-rule-set) set the debugging flag for a rule-set"},
};

void lex_analyzer_rules_init() {
  enter_commands(kCommands);
}

}  // namespace lorvan
