/*
 * Parses rule definitions into LexRule objects and applies them to an analyzer, and keeps rules in
 * ordered lists. make checks that the definition begins with a name, then read scans the rest for
 * keywords and the pattern and action lists. apply checks the precondition, collects every match,
 * and filters them by where they end before running the action. Rule lists are found by name
 * through the named-object registry, with delLexRuleList as their deleter.
 */
#include "lexical/lex_rule.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/lex_analyzer.h"

namespace lorvan {
namespace {

int analyzer_type() {
  static const int id = arg_type_id("LexAnalyzer*");
  return id;
}

// Lists and atoms without text never match; the comparison is exact and case-sensitive.
bool is_atom(const IRSlist* e, const char* text) {
  return !e->is_list() && e->val() != nullptr && std::strcmp(e->val(), text) == 0;
}

}  // namespace

// ---- Definition ----

std::unique_ptr<LexRule> LexRule::make(IRSlist* def) {
  const IRSlist* head = def != nullptr && def->is_list() ? def->first() : nullptr;
  if (head == nullptr || head->is_list() || head->val() == nullptr) {
    std::cerr << "A lexical rule is a list that begins with its name, not ";
    // The message shows the atom's text, "()" for a null or textless element, or the list's
    // contents in parentheses when its head is not a name.
    if (def == nullptr || !def->is_list()) {
      std::cerr << (def != nullptr && def->val() != nullptr ? def->val() : "()");
    } else {
      std::cerr << '(';
      def->print_line(std::cerr);
      std::cerr << ')';
    }
    std::cerr << '\n';
    return nullptr;
  }
  std::unique_ptr<LexRule> rule(new LexRule(def->get_val()));
  rule->read(def);
  // The rule is still returned when its pattern or action is missing, so it stays in its list and
  // can serve as an anchor.
  if (rule->pattern_ == nullptr) {
    std::cerr << "The lexical rule " << rule->name_
              << " has no usable pattern and is never applied\n";
  } else if (rule->action_ == nullptr) {
    std::cerr << "The lexical rule " << rule->name_
              << " has no usable action and is never applied\n";
  }
  return rule;
}

void LexRule::read(IRSlist* def) {
  IRSlist* pattern = nullptr;
  IRSlist* action = nullptr;
  for (IRSlist* e = def->first(); e != nullptr; e = e->next()) {
    if (is_atom(e, ":precondition")) {
      // The element after the keyword becomes the precondition and is skipped, so it can never
      // become the pattern; a later :precondition replaces an earlier one.
      if (e->next() == nullptr) break;
      e = e->next();
      precondition_ = LExp::get_exp(e);
    } else if (is_atom(e, ":act-on-all-matches")) {
      act_on_all_ = true;
    } else if (e->is_list() && pattern == nullptr) {
      pattern = e;
    } else if (e->is_list() && action == nullptr) {
      // A third list or any later one is ignored.
      action = e;
    }
  }
  // Either parser may give null; usable() is then false.
  if (pattern != nullptr) pattern_ = LPattern::get_pattern(pattern);
  if (action != nullptr) action_ = LExp::get_exp(action);
}

// ---- Application ----

void LexRule::apply(LexAnalyzer& a) {
  if (!usable()) return;
  if (precondition_ != nullptr && precondition_->eval(&a, analyzer_type()) == nullptr) return;
  if (debug_) std::cerr << "\nLexical Rule: " << name_ << '\n';
  MatchList matches;
  pattern_->match(a, matches);
  bool acted = false;
  int last_high = 0;
  // Example with matches (2,4), (3,4), (5,6): the first sets the reference low to 2 and is acted
  // on; (3,4) ends at the same place with low 3, so it is skipped unless :act-on-all-matches is
  // set; (5,6) ends elsewhere, resets the reference low to 5 and is acted on.
  int reference_low = 0;
  while (MatchPtr m = matches.pop_front()) {
    if (debug_) m->print(std::cerr, 1);
    if (!acted || m->high() != last_high) {
      reference_low = m->low();
    } else if (!act_on_all_ && m->low() != reference_low) {
      continue;
    }
    acted = true;
    last_high = m->high();
    // The action's result is ignored.
    action_->eval(m.get(), match_type());
  }
}

// ---- Rule lists ----

void LexRuleList::append(std::unique_ptr<LexRule> rule) {
  if (rule != nullptr) rules_.push_back(std::move(rule));
}

void LexRuleList::insert_before(const char* anchor, std::vector<std::unique_ptr<LexRule>> rules) {
  // Only the first rule with the anchor's name counts; a null anchor matches none, so the rules go
  // at the end.
  auto at = std::find_if(rules_.begin(), rules_.end(), [anchor](const auto& r) {
    return anchor != nullptr && r->name() == anchor;
  });
  rules_.insert(at, std::make_move_iterator(rules.begin()), std::make_move_iterator(rules.end()));
}

LexRuleList* find_rule_list(const char* name, int report) {
  // A null name gives null without a look-up.
  return name != nullptr ? static_cast<LexRuleList*>(get_named_obj(name, "LexRuleList", report))
                         : nullptr;
}

void delLexRuleList(void* list) { delete static_cast<LexRuleList*>(list); }

}  // namespace lorvan
