/*
 * Implements context rules: an optional left and right pattern around a span, and an action run on
 * a match that joins the contexts to that span. make splits the pattern list at "~" into two seq
 * patterns; the apply-llrule expression calls apply on a match whose item's meaning is an
 * LLRuleMeaning. Rules are reference-counted, and the registry (through delLLRule) and each
 * LLRuleMeaning holding a rule release their share; a rule is deleted when its count drops below
 * 1. llrule_init enters the command, the expression and the meaning type once.
 */
#include "lexical/llrule.h"

#include <cstring>
#include <iostream>
#include <vector>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_item.h"
#include "lexical/match.h"

namespace lorvan {
namespace {

constexpr const char* kUsage = "(make-llrule RULENAME PATTERN ACTION)";

// (seq ELEMENTS...) made from `elements`, or null when there are none.
std::unique_ptr<LPattern> context(std::vector<std::unique_ptr<IRSlist>>& elements, bool& bad) {
  // An empty side gives a null pattern, which is not an error.
  if (elements.empty()) return nullptr;
  IRSlist seq;
  seq.append(new IRSlist("seq"));
  // The temporary list takes ownership of the elements.
  for (auto& e : elements) seq.append(e.release());
  std::unique_ptr<LPattern> pattern = LPattern::get_pattern(&seq);
  // `bad` only ever turns true, so a failure on either side survives the second call.
  bad = bad || pattern == nullptr;
  return pattern;
}

}  // namespace

// ---- LLRule ----

LLRule* LLRule::make(IRSlist* def) {
  // make_llrule has already taken the name, so the first element is the pattern list.
  IRSlist* patterns = def != nullptr ? def->first() : nullptr;
  if (patterns == nullptr || !patterns->is_list()) {
    std::cerr << kUsage << ": the pattern is a list (LEFT ... ~ RIGHT ...)\n";
    return nullptr;
  }
  std::unique_ptr<LLRule> rule(new LLRule);
  std::vector<std::unique_ptr<IRSlist>> left;
  std::vector<std::unique_ptr<IRSlist>> right;
  bool after = false;
  // This empties the pattern list. Every "~" is dropped and everything after the first one goes
  // right: (A B ~ C) gives left (seq A B) and right (seq C), and (~ C) gives no left pattern.
  while (IRSlist* e = patterns->remove_first()) {
    std::unique_ptr<IRSlist> element(e);
    if (!e->is_list() && e->val() != nullptr && std::strcmp(e->val(), "~") == 0) {
      after = true;
    } else {
      (after ? right : left).push_back(std::move(element));
    }
  }
  bool bad = false;
  rule->left_ = context(left, bad);
  rule->right_ = context(right, bad);
  if (patterns->next() != nullptr) rule->action_ = LExp::get_exp(patterns->next());
  if (rule->action_ == nullptr) std::cerr << kUsage << ": no usable action\n";
  // On failure the unique_ptr deletes the half-built rule.
  return bad || rule->action_ == nullptr ? nullptr : rule.release();
}

void LLRule::release(LLRule* rule) {
  // Null is ignored.
  if (rule != nullptr && --rule->references_ < 1) delete rule;
}

bool LLRule::apply(LexAnalyzer& analyzer, int a, int b) {
  MatchList lefts;
  MatchList rights;
  if (left_ != nullptr) {
    // For a span a..b, the left context must end at a-1 and the right context must begin at b+1;
    // for 3..4 that is 2 and 5. A missing required context returns false without running the
    // action.
    left_->match_high(analyzer, a - 1, lefts);
    if (lefts.empty()) return false;
  }
  if (right_ != nullptr) {
    right_->match_low(analyzer, b + 1, rights);
    if (rights.empty()) return false;
  }
  if (left_ != nullptr) {
    while (MatchPtr l = lefts.pop_front()) {
      l->subs().push_back(Match::make(&analyzer, a, b));
      // Every left match gets the span and its own duplicate of each right match, since the
      // originals stay in `rights`; its high then becomes that of the last sub-match.
      for (const Match* r : rights) l->subs().push_back(r->duplicate());
      l->high(l->subs().back()->high());
      action_->eval(l.get(), match_type());
    }
  } else if (right_ != nullptr) {
    while (MatchPtr r = rights.pop_front()) {
      r->subs().push_front(Match::make(&analyzer, a, b));
      // With only a right context, the span is put in front and the match's low is moved to a.
      r->low(a);
      action_->eval(r.get(), match_type());
    }
  } else {
    MatchPtr m = Match::make(&analyzer, a, b);
    action_->eval(m.get(), match_type());
  }
  return true;
}

void delLLRule(void* rule) { LLRule::release(static_cast<LLRule*>(rule)); }

void* make_llrule(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << kUsage << ": the rule needs a name\n";
    return nullptr;
  }
  LLRule* rule = LLRule::make(args);
  if (rule == nullptr) return nullptr;
  // The registry's deleter, delLLRule, releases this reference; when registration fails or another
  // object holds the name, releasing here undoes the acquire.
  rule->acquire();
  NamedObjEntry* entry = register_named_obj(name, rule, "LLRule", delLLRule);
  if (entry == nullptr || entry->object != rule) {
    LLRule::release(rule);
    return nullptr;
  }
  return rule;
}

// ---- The llrule meaning ----

LLRuleMeaning::LLRuleMeaning(const LLRuleMeaning& other) : Meaning(other) { hold(other.rule_); }

// Gives up the reference taken by hold().
LLRuleMeaning::~LLRuleMeaning() { LLRule::release(rule_); }

void LLRuleMeaning::hold(LLRule* rule) {
  // Acquiring before releasing keeps hold(rule_) from deleting the rule it is keeping.
  if (rule != nullptr) rule->acquire();
  LLRule::release(rule_);
  rule_ = rule;
}

void LLRuleMeaning::print_contents(std::ostream& out) const {
  // Nothing is printed when get_name gives null.
  if (const char* name = get_name(rule_)) out << name;
}

int LLRuleMeaning::cmp(const Meaning& other) const {
  const auto* o = dynamic_cast<const LLRuleMeaning*>(&other);
  if (o == nullptr) return -2;
  // -2 for another meaning type, 0 for the same rule object, and 1 otherwise; the result gives no
  // order.
  return o->rule_ == rule_ ? 0 : 1;
}

void LLRuleMeaning::initialize(IRSlist* s) {
  IRSlist* first = s != nullptr ? s->first() : nullptr;
  if (first == nullptr) return;
  if (first->is_list()) {
    // A list is an inline ((LEFT ... ~ RIGHT ...) ACTION) rule; when make fails, hold(null) just
    // drops any rule held before.
    hold(LLRule::make(first));
  } else if (first->val() != nullptr) {
    hold(static_cast<LLRule*>(get_named_obj(first->val(), "LLRule", 1)));
  }
}

// ---- apply-llrule ----

ApplyLLRule::ApplyLLRule() {
  set_input_type(match_type());
  set_output_type(match_type());
}

void* ApplyLLRule::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  auto* m = static_cast<Match*>(input);
  const LexItem* item = m->item();
  const auto* meaning =
      item != nullptr ? dynamic_cast<const LLRuleMeaning*>(item->meaning()) : nullptr;
  if (meaning == nullptr || meaning->rule() == nullptr || m->analyzer() == nullptr) return nullptr;
  // The match is returned even when the rule's contexts are not found, because apply's result is
  // ignored.
  meaning->rule()->apply(*m->analyzer(), m->low(), m->high());
  return m;
}

constexpr CommandDef kCommands[] = {
    {"make-llrule", make_llrule, kUsage},
};

void llrule_init() {
  static bool done = false;
  if (done) return;
  done = true;
  // meaning_maker_init runs first; when Meaning::maker() is still null, the llrule meaning type is
  // not entered.
  meaning_maker_init();
  enter_commands(kCommands);
  LExp::exp_proto(std::make_unique<ApplyLLRule>(), nullptr, nullptr);
  if (ObjMaker* maker = Meaning::maker()) {
    maker->enter(LLRuleMeaning::kTypeName, new LLRuleMeaning,
                 "(llrule NAME) or (llrule ((LEFT ... ~ RIGHT ...) ACTION)) a context rule");
  }
}

}  // namespace lorvan
