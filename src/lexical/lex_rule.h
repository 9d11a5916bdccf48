// LexRule: a named lexical rule -- a pattern (lpattern.h) and an action, an
// expression evaluated on every match the rule acts on (input "Match*"),
// with an optional precondition on the analyzer.  LexRuleList: the rules of
// a rule set in the order they are applied; a named object of type
// "LexRuleList" that analyzers apply once per sentence after the lexicon
// look-up (LexAnalyzer::apply_rules).
//
// A rule is written
//
//   (NAME [:precondition LEXP] [:act-on-all-matches] PATTERN ACTION)
//
// with the keywords (compared exactly) anywhere after the name; the first
// other list is the pattern, the second the action; other atoms are
// ignored.
//
// Applying a rule: when the precondition (input "LexAnalyzer*") is 0,
// nothing happens.  Otherwise all matches of the pattern are collected
// first and then acted on in order: a match ending elsewhere than the last
// match acted on is acted on and sets the reference low; a match ending at
// the same place is acted on only with :act-on-all-matches or when its low
// is the reference low.  So by default, of the matches that end together
// only those of the first one's span are acted on.  With the debug flag the
// rule's name and every match are printed on std::cerr.
//
// A rule whose pattern or action is missing or unusable is reported when
// it is defined and kept in its list (it can still be an anchor for
// insert-lex-rules), but never applied.
//
// Ownership: a rule owns its pattern, action and precondition; a list owns
// its rules.  Not thread-safe.
#ifndef LORVAN_LEXICAL_LEX_RULE_H_
#define LORVAN_LEXICAL_LEX_RULE_H_

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "expr/lexp.h"
#include "lexical/lpattern.h"

namespace lorvan {

class IRSlist;
class LexAnalyzer;

class LexRule {
 public:
  // The rule written in `def`; null after a message when `def` is not a
  // list that begins with a name.
  static std::unique_ptr<LexRule> make(IRSlist* def);

  void apply(LexAnalyzer& a);

  const std::string& name() const { return name_; }
  // Has a pattern and an action, so it can be applied.
  bool usable() const { return pattern_ != nullptr && action_ != nullptr; }
  bool enabled() const { return enabled_; }
  // There is no way back: a disabled rule stays disabled.
  void disable() { enabled_ = false; }
  bool debug() const { return debug_; }
  void toggle_debug() { debug_ = !debug_; }
  bool act_on_all_matches() const { return act_on_all_; }
  LPattern* pattern() const { return pattern_.get(); }
  LExp* action() const { return action_.get(); }
  LExp* precondition() const { return precondition_.get(); }

 private:
  explicit LexRule(const char* name) : name_(name) {}
  // Reads everything after the name.
  void read(IRSlist* def);

  std::unique_ptr<LPattern> pattern_;
  std::unique_ptr<LExp> action_;
  std::string name_;
  std::unique_ptr<LExp> precondition_;
  bool act_on_all_ = false;
  bool debug_ = false;
  bool enabled_ = true;
};

class LexRuleList {
 public:
  std::size_t size() const { return rules_.size(); }
  LexRule& rule(std::size_t i) const { return *rules_[i]; }

  void append(std::unique_ptr<LexRule> rule);
  // Puts `rules`, in their order, before the first rule named exactly
  // `anchor`; at the end when there is none (or `anchor` is null).
  void insert_before(const char* anchor, std::vector<std::unique_ptr<LexRule>> rules);

 private:
  std::vector<std::unique_ptr<LexRule>> rules_;
};

// The rule list registered under `name`, or null (reported as
// get_named_obj does with `report`).
LexRuleList* find_rule_list(const char* name, int report);

// The deleter of rule lists registered as named objects.
void delLexRuleList(void* list);

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_LEX_RULE_H_
