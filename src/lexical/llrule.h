// LLRule: a context rule carried by a lexicon meaning.  It has an optional
// left context and an optional right context, each a sequence pattern
// (lpattern.h), and an action over "Match*".  A lexical rule's action asks
// the items it matched to run their context rules with (apply-llrule):
// for an item spanning a..b, the rule runs its action when the left context
// has a match ending at a-1 and the right context one beginning at b+1.
//
//   (make-llrule NAME (LEFT ... ~ RIGHT ...) ACTION)   a named rule
//   (word (llrule NAME))                    a lexicon meaning holding it
//   (word (llrule ((LEFT ... ~ RIGHT ...) ACTION)))   or a rule of its own
//
// The pattern list is split at the atom "~": the elements before it are
// the left context (seq ...), those after it the right context.  The match
// the action receives: for each left match, that match followed by a
// match of a..b and copies of every right match, spanning them all; with
// only a right context, each right match preceded by a match of a..b; with
// neither, a match of a..b.
//
// Ownership: a rule is shared by reference count between its named object
// and the meanings that hold it, and destroyed when the last lets go.  Not
// thread-safe.
#ifndef LORVAN_LEXICAL_LLRULE_H_
#define LORVAN_LEXICAL_LLRULE_H_

#include <memory>

#include "expr/lexp.h"
#include "lexical/lpattern.h"
#include "lexicon/meaning.h"

namespace lorvan {

class IRSlist;
class LexAnalyzer;

class LLRule {
 public:
  // The rule written as (PATTERN-LIST ACTION) in the elements of `def`,
  // with a reference count of 0; null after a message when there is no
  // pattern list or no usable action, or a context is unusable.
  static LLRule* make(IRSlist* def);

  // Takes / drops a reference; the rule is destroyed when its last
  // reference is dropped.
  void acquire() { ++references_; }
  static void release(LLRule* rule);
  int references() const { return references_; }

  // Runs the action for the item spanning a..b when both contexts match
  // (see the header comment); whether the action ran.
  bool apply(LexAnalyzer& analyzer, int a, int b);

  LPattern* left() const { return left_.get(); }
  LPattern* right() const { return right_.get(); }

 private:
  LLRule() = default;

  int references_ = 0;
  std::unique_ptr<LPattern> left_;
  std::unique_ptr<LPattern> right_;
  std::unique_ptr<LExp> action_;
};

// The deleter of rules registered as named objects: drops that reference.
void delLLRule(void* rule);

// The "llrule" meaning: holds one reference to an LLRule.
class LLRuleMeaning : public Meaning {
 public:
  static constexpr const char* kTypeName = "llrule";

  LLRuleMeaning() = default;
  LLRuleMeaning(const LLRuleMeaning& other);
  LLRuleMeaning& operator=(const LLRuleMeaning&) = delete;
  ~LLRuleMeaning() override;

  const char* type_name() const override { return kTypeName; }
  // The rule's name when it has one.
  void print_contents(std::ostream& out) const override;
  // -2 for another type; 0 when both hold the same rule, 1 otherwise.
  int cmp(const Meaning& other) const override;
  // A first atom names an LLRule; a first list is (PATTERN-LIST ACTION).
  void initialize(IRSlist* s) override;
  Meaning* duplicate() const override { return new LLRuleMeaning(*this); }

  LLRule* rule() const { return rule_; }

 private:
  void hold(LLRule* rule);

  LLRule* rule_ = nullptr;
};

// (make-llrule NAME PATTERN-LIST ACTION).
void* make_llrule(IRSlist* args);

// apply-llrule (input and output "Match*"): runs the context rule of the
// match's item's "llrule" meaning over the match's span; the match, or null
// when the item has no such meaning.
class ApplyLLRule : public LExp {
 public:
  ApplyLLRule();
  const char* type_name() const override { return "apply-llrule"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ApplyLLRule>(*this); }
  void* eval(void* input, int type) override;
};

// Registers make-llrule, apply-llrule and the "llrule" meaning.  Runs
// once; needs CmdInterpreter::the_interpreter.
void llrule_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_LLRULE_H_
