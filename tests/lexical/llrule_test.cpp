// Context rules carried by lexicon meanings: left and right contexts,
// the match the action receives, named and inline rules, reference counts
// and the mistakes make-llrule reports.
#include "lexical/llrule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexical/lex_rule.h"

namespace lorvan::lexantest {
namespace {

// The rules made by the commands below, by name.
LLRule* named_rule(const char* name) {
  // Returns null when no rule has that name; MistakesAreReported relies on this for the rejected
  // definitions.
  return static_cast<LLRule*>(get_named_obj(name, "LLRule", 0));
}

class LLRuleTest : public ::testing::Test {
 protected:
  // RIVER is a named rule with left context "the", the item at ~ and right context "of". bank uses
  // RIVER by name. shore, edge and now have inline rules: shore has only a right context, edge has
  // "the" then an optional "very", and now has no context at all. of has no rule. In CTX, (lexitem
  // (t)) matches every item and (apply-llrule) runs that item's own rule. The commands define
  // named objects, so they run once per process.
  LLRuleTest() {
    init_rules_runtime();
    static bool made = false;
    if (!made) {
      made = true;
      run("(make-llrule RIVER ((word (str= the)) ~ of) (record))"
          "(make-lexicon LLX 101)"
          "(lex LLX (bank (llrule RIVER)) (shore (llrule ((~ (word (str= of))) (record))))"
          "  (edge (llrule ((the (? very) ~) (record)))) (now (llrule ((~) (record))))"
          "  (of (pos prep)))"
          "(def-rules CTX (ctx (lexitem (t)) (apply-llrule)))"
          "(make-lex-analyzer LLA :lexicon LLX :lexical-rules CTX)");
    }
    // recorded is shared by all tests, so each test starts from empty.
    recorded.clear();
  }
  // recorded is cleared after feed() and before the search, so only the matches given to (record)
  // during the search are returned.
  static std::string analyse(const char* sentence) {
    auto* a = static_cast<LexAnalyzer*>(get_named_obj("LLA", "LexAnalyzer", 1));
    a->clear();
    feed(*a, sentence);
    recorded.clear();
    a->lexical_search();
    return recorded;
  }
};

// The span recorded is the whole context match, not the item's. For "the bank of the river" it is
// [1,3] (the, bank, of). Each sentence on its own line shows which context was missing.
TEST_F(LLRuleTest, ActionsRunWhenTheContextsMatch) {
  struct Case {
    const char* sentence;
    const char* acted_on;
  };
  const Case cases[] = {
      {"the bank of the river", "[1,3] "},
      {"a bank of the river", ""},  // no left context
      {"the bank", ""},             // no right context
      {"shore of", "[1,2] "},
      {"the shore", ""},
      {"the edge", "[1,2] "},
      {"the very edge", "[1,3] "},
      {"edge", ""},
      {"now", "[1,1] "},
      // Items without a context rule are passed over.
      {"of", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(analyse(c.sentence), c.acted_on) << c.sentence;
}

// SHOW is defined after the lattice of "the bank of" is built and is applied directly to the item
// span [2,2]. apply returns true and hands the action the match.
TEST_F(LLRuleTest, TheMatchHoldsTheContextsAroundTheItem) {
  auto* a = static_cast<LexAnalyzer*>(get_named_obj("LLA", "LexAnalyzer", 1));
  analyse("the bank of");
  run("(make-llrule SHOW ((word (str= the)) ~ of) (record-print))");
  LLRule* show = named_rule("SHOW");
  ASSERT_NE(show, nullptr);
  recorded_print.clear();
  EXPECT_TRUE(show->apply(*a, 2, 2));
  // The left match itself, then the item's span, then the right match.
  EXPECT_EQ(recorded_print,
            "M[1,3] the bank of\n"
            "  M[1,1] the\n"
            "  M[2,2] bank\n"
            "  M[3,3] of\n"
            "    M[3,3] of\n");
  // On [1,1], "the" has no "the" before it, so apply returns false and the action never runs.
  recorded_print.clear();
  EXPECT_FALSE(show->apply(*a, 1, 1));
  EXPECT_EQ(recorded_print, "");
}

// Counts start at 2: one for the named object and one for bank's meaning. Each meaning made from
// "(RIVER)", and each duplicate, adds one, and deleting them brings the count back to 2.
TEST_F(LLRuleTest, RulesAreSharedByReference) {
  LLRule* river = named_rule("RIVER");
  ASSERT_NE(river, nullptr);
  // The named object and the meaning of "bank".
  EXPECT_EQ(river->references(), 2);
  auto* meaning = new LLRuleMeaning;
  auto t = make_command_tokenizer();
  std::unique_ptr<IRSlist> s = make_irslist("(RIVER)", t.get());
  meaning->initialize(s.get());
  EXPECT_EQ(river->references(), 3);
  Meaning* copy = meaning->duplicate();
  EXPECT_EQ(river->references(), 4);
  EXPECT_EQ(copy->cmp(*meaning), 0);
  std::ostringstream out;
  copy->print(out);
  EXPECT_EQ(out.str(), "(llrule RIVER)");
  delete copy;
  delete meaning;
  EXPECT_EQ(river->references(), 2);
}

// The inline rule has no named object, so its only reference is the meaning itself. After the
// original meaning is deleted, the copy's rule still shows one reference.
TEST_F(LLRuleTest, AnUnnamedRuleLivesAsLongAsItsMeanings) {
  auto t = make_command_tokenizer();
  std::unique_ptr<IRSlist> s = make_irslist("(((the ~) (record)))", t.get());
  auto* meaning = new LLRuleMeaning;
  meaning->initialize(s.get());
  ASSERT_NE(meaning->rule(), nullptr);
  EXPECT_EQ(meaning->rule()->references(), 1);
  Meaning* copy = meaning->duplicate();
  delete meaning;
  EXPECT_EQ(static_cast<LLRuleMeaning*>(copy)->rule()->references(), 1);
  delete copy;  // destroys the rule; the sanitizers check that it is freed once
}

// Each command is run on its own with the error stream captured, and its message must match
// exactly. The cases cover: no name, a pattern that is not a list, an undefined sub-pattern, no
// action, a reused name, and a lexicon entry naming a rule that does not exist.
TEST_F(LLRuleTest, MistakesAreReported) {
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"(make-llrule)", "(make-llrule RULENAME PATTERN ACTION): the rule needs a name\n"},
      {"(make-llrule BAD1)",
       "(make-llrule RULENAME PATTERN ACTION): the pattern is a list (LEFT ... ~ RIGHT ...)\n"},
      {"(make-llrule BAD2 the (record))",
       "(make-llrule RULENAME PATTERN ACTION): the pattern is a list (LEFT ... ~ RIGHT ...)\n"},
      {"(make-llrule BAD3 ((foo) ~ of) (record))", "The pattern foo is not defined\n"},
      {"(make-llrule BAD4 (the ~ of))",
       "(make-llrule RULENAME PATTERN ACTION): no usable action\n"},
      {"(make-llrule RIVER (the ~) (record))", "Duplicate definition of RIVER\n"},
      {"(make-lexicon LLBAD 11)(lex LLBAD (x (llrule NOPE)))",
       "The named object 'NOPE' (type=LLRule) is not found\n"},
  };
  for (const Case& c : cases) {
    Captured out;
    run(c.command);
    EXPECT_EQ(out.err(), c.message) << c.command;
  }
  // The rejected definitions must not leave named objects behind.
  for (const char* name : {"BAD1", "BAD2", "BAD3", "BAD4"}) EXPECT_EQ(named_rule(name), nullptr);
  // The rejected second RIVER did not change the existing rule's reference count.
  EXPECT_EQ(named_rule("RIVER")->references(), 2);
}

// apply-llrule gives null for a match with no item (a bare span), for the item of "of", which has
// no context rule, and for null input. bucket(1)->front() is the first item at position 1.
TEST_F(LLRuleTest, ApplyLLRuleNeedsAnItemWithAContextRule) {
  std::unique_ptr<LExp> apply = compile("(apply-llrule)");
  auto* a = static_cast<LexAnalyzer*>(get_named_obj("LLA", "LexAnalyzer", 1));
  analyse("of");
  MatchPtr words = Match::make(a, 1, 1);
  MatchPtr of = Match::make(a, 1, 1, a->bucket(1)->front());
  EXPECT_EQ(apply->eval(words.get(), arg_type_id("Match*")), nullptr);
  EXPECT_EQ(apply->eval(of.get(), arg_type_id("Match*")), nullptr);
  EXPECT_EQ(apply->eval(nullptr, arg_type_id("Match*")), nullptr);
}

}  // namespace
}  // namespace lorvan::lexantest
