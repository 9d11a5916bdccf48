// Lexical rules and rule lists: which matches a rule acts on, the order in
// which rules see each other's items, preconditions, disabled and debugged
// rules; the rule-list commands; and rule files with mistakes, which load
// what they can.
#include "lexical/lex_rule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexical/lex_analyzer_rules.h"

namespace lorvan::lexantest {
namespace {

class RuleTest : public ::testing::Test {
 protected:
  // "saw" has two meanings, which yields two items over 2..2. "New York" and "York" both end at
  // position 3.
  RuleTest()
      : lexicon_({"(a (pos det))", "(saw (pos noun) (pos verb))", "(New York (pos noun))",
                  "(York (pos noun))", "(in (pos prep))"}) {
    init_rules_runtime();
    a_.set_lexicon(&lexicon_.lexicon());
    // `recorded` is shared, and every (record) action appends "[low,high] " to it, so it is
    // emptied before each test.
    recorded.clear();
  }

  // The rules written in `rules` (a list of rule definitions) as a list of
  // their own.
  static LexRuleList make_list(const char* rules) {
    LexRuleList list;
    auto t = make_command_tokenizer();
    std::unique_ptr<IRSlist> defs = make_irslist(rules, t.get());
    // Every definition is appended, including ones that fail to build. Those stay in the list as
    // unusable rules.
    for (IRSlist* def = defs->first(); def != nullptr; def = def->next()) {
      list.append(LexRule::make(def));
    }
    return list;
  }
  // Analyses `sentence` with `list` as the analyzer's rules.
  void analyse(const char* sentence, LexRuleList& list) {
    // The rules are attached only for this one search and then detached, because the list is often
    // a local of the test.
    a_.set_rules(&list);
    a_.clear();
    feed(a_, sentence);
    a_.lexical_search();
    a_.set_rules(nullptr);
  }
  // An unknown name gives null, as the insert-lex-rules test checks.
  static LexRuleList* named(const char* name) { return find_rule_list(name, 0); }
  // "name" of each rule, "-" after a disabled one and "*" after one being
  // debugged.
  static std::string rule_names(const char* list_name) {
    std::string out;
    const LexRuleList* list = named(list_name);
    // A null list yields an empty string rather than a crash.
    for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
      const LexRule& r = list->rule(i);
      out +=
          (out.empty() ? "" : " ") + r.name() + (r.enabled() ? "" : "-") + (r.debug() ? "*" : "");
    }
    return out;
  }

  FixtureLexicon lexicon_;
  LexAnalyzer a_{16};
};

// ---- Which matches are acted on ----

struct ActCase {
  const char* rule;
  const char* sentence;
  // The spans the (record) action saw, each followed by a blank, in the order in which they were
  // acted on.
  const char* acted_on;
};

// This lets gtest name the rule and sentence of a failing case.
void PrintTo(const ActCase& c, std::ostream* os) { *os << c.rule << " on \"" << c.sentence << '"'; }

class ActOnTest : public RuleTest, public ::testing::WithParamInterface<ActCase> {};

TEST_P(ActOnTest, ActsOnTheFirstSpanAtEachEnd) {
  LexRuleList list = make_list(GetParam().rule);
  analyse(GetParam().sentence, list);
  EXPECT_EQ(recorded, GetParam().acted_on);
}

// Traced on "a a a": plain (seq a a) acts only on [2,3], while :overlapping acts on both [1,2] and
// [2,3]. (^) matches position 0 and ($) matches position 4, just past the last word. Both (nil)
// and (is-nil) as preconditions block the rule. A :precondition placed after the pattern is still
// honoured.
INSTANTIATE_TEST_SUITE_P(
    Rules, ActOnTest,
    ::testing::Values(
        // New York and York end together: only the first span counts...
        ActCase{"((r (lexitem (t)) (record)))", "in New York", "[1,1] [2,3] "},
        // ... unless every match is wanted.
        ActCase{"((r :act-on-all-matches (lexitem (t)) (record)))", "in New York",
                "[1,1] [2,3] [3,3] "},
        // Two items of one span are both acted on.
        ActCase{"((r (lexitem (t)) (record)))", "I saw", "[2,2] [2,2] "},
        ActCase{"((r (seq a a) (record)))", "a a a", "[2,3] "},
        ActCase{"((r (seq a a :overlapping) (record)))", "a a a", "[1,2] [2,3] "},
        ActCase{"((r (seq (+ a)) (record)))", "a a a", "[1,3] "},
        ActCase{"((r (seq (^) a) (record)))", "a a a", "[0,1] "},
        ActCase{"((r (seq a ($)) (record)))", "a a a", "[3,4] "},
        ActCase{"((r :precondition (nil) (word (str= a)) (record)))", "a", ""},
        ActCase{"((r :precondition (is-nil) (word (str= a)) (record)))", "a", ""},
        ActCase{"((r (word (str= a)) :precondition (not (is-nil)) (record)))", "a", "[1,1] "},
        // Keywords are exact; other atoms are ignored.
        ActCase{"((r :Act-On-All-Matches junk (lexitem (t)) (record)))", "in New York",
                "[1,1] [2,3] "},
        // Rules apply in order, each once.
        ActCase{"((r1 (word (str= a)) (record)) (r2 (word (str= in)) (record)))", "in a",
                "[2,2] [1,1] "}));

TEST_F(RuleTest, LaterRulesSeeTheItemsOfEarlierOnes) {
  // Each all-digit word gets a new item with root equal to the word and meaning (pos num), which
  // later rules can see.
  const char* make_num =
      "(num (word (reg-match \"[0-9]+$\")) (assert (make-lexitem (low) (high) (avm pos num))))";
  const char* see_num = "(see (lexitem (comp (root) (str= 42))) (record))";
  // Here num comes first, so when see runs, the item for 42 is already in the lattice.
  LexRuleList before = make_list((std::string("(") + make_num + see_num + ")").c_str());
  analyse("in 42", before);
  EXPECT_EQ(recorded, "[2,2] ");
  EXPECT_EQ(lattice(a_),
            "[1,1] in (pos prep) w=0 hd=1 (root in)\n"
            "[2,2] 42 (pos num) w=0 hd=2 (root 42)\n");
  recorded.clear();
  // With the order reversed, see runs before any num item exists. Since rules apply once each, in
  // list order, nothing is recorded.
  LexRuleList after = make_list((std::string("(") + see_num + make_num + ")").c_str());
  analyse("in 42", after);
  EXPECT_EQ(recorded, "");
}

TEST_F(RuleTest, DisabledRulesAreNeverApplied) {
  Captured quiet;
  // r1 is disabled, so in both analyses only r2 fires, on "in" at [1,1].
  run("(def-rules DIS (r1 (word (str= a)) (record)) (r2 (word (str= in)) (record)))"
      "(disable-rules DIS r1)");
  analyse("in a", *named("DIS"));
  analyse("in a", *named("DIS"));
  EXPECT_EQ(recorded, "[1,1] [1,1] ");
}

TEST_F(RuleTest, DebuggedRulesShowTheirMatches) {
  Captured c;
  // The "lo" prefix selects only loud, so only loud writes its matches to the error stream: an
  // "M[low,high] words" line for each, followed by the matched items.
  run("(def-rules DBG (quiet (word (str= in)) (record)) (loud (lexitem (t)) (record)))"
      "(debug-rules DBG lo)");
  analyse("in New York", *named("DBG"));
  EXPECT_EQ(c.err(),
            "\nLexical Rule: loud\n"
            "M[1,1] in\n"
            "    [1,1] in (pos prep) w=0 hd=1 (root in)\n"
            "M[2,3] New York\n"
            "    [2,3] New York (pos noun) w=0 hd=2 (root New York)\n"
            "M[3,3] York\n"
            "    [3,3] York (pos noun) w=0 hd=3 (root York)\n");
  // The York match at [3,3] is shown by the debugger, but it is not acted on, because it ends
  // where New York ends.
  EXPECT_EQ(recorded, "[1,1] [1,1] [2,3] ");
}

TEST_F(RuleTest, RulesWithoutPatternOrActionStayInTheListButNeverApply) {
  Captured c;
  LexRuleList list = make_list(
      "((no-pattern (record)) (no-action (word (str= a))) (bad-action (word (str= a)) (foo))"
      " (ok (word (str= a)) (record)))");
  EXPECT_EQ(c.err(),
            "The pattern record is not defined\n"
            "The lexical rule no-pattern has no usable pattern and is never applied\n"
            "The lexical rule no-action has no usable action and is never applied\n"
            "LExp::get_exp:  unknown type: 'foo'\n"
            "The lexical rule bad-action has no usable action and is never applied\n");
  // All four rules are kept. Only the rules without a usable pattern or action are marked
  // unusable.
  ASSERT_EQ(list.size(), 4U);
  EXPECT_FALSE(list.rule(0).usable());
  EXPECT_TRUE(list.rule(3).usable());
  analyse("a", list);
  EXPECT_EQ(recorded, "[1,1] ");
}

// ---- Commands ----

TEST_F(RuleTest, DefRulesMakesTheListAndAppendsToIt) {
  // The second call uses the same name in lower case and appends to the existing list instead of
  // making a new one.
  run("(def-rules DEF (r1 (word (str= a)) (nil)) (r2 (word (str= b)) (nil)))"
      "(def-rules def (r3 (word (str= c)) (nil)))");
  EXPECT_EQ(rule_names("DEF"), "r1 r2 r3");
}

TEST_F(RuleTest, InsertLexRulesGoesBeforeTheAnchorOrAtTheEnd) {
  Captured c;
  // n1 and n2 go before r2, and n4 goes before r1. "R1" matches no rule exactly, so n3 goes at the
  // end. An unknown list is reported, and it is not created.
  run("(def-rules INS (r1 (.) (nil)) (r2 (.) (nil)))"
      "(insert-lex-rules INS r2 (n1 (.) (nil)) (n2 (.) (nil)))"
      "(insert-lex-rules INS R1 (n3 (.) (nil)))"  // anchors compare exactly
      "(insert-lex-rules INS r1 (n4 (.) (nil)))"
      "(insert-lex-rules NOPE r1 (n5 (.) (nil)))");
  EXPECT_EQ(rule_names("INS"), "n4 r1 n1 n2 r2 n3");
  EXPECT_EQ(c.err(), "(insert-lex-rules ...): the lexical rule set 'NOPE' is not defined\n");
  EXPECT_EQ(named("NOPE"), nullptr);
}

TEST_F(RuleTest, DebugAndDisableRulesPickRulesByTheStartOfTheirNames) {
  Captured c;
  // debug-rules flips the flag of each rule whose name starts with the prefix. "num" turns it on
  // for num-int and num-real, and "num-r" turns num-real off again. Without a prefix, as in the
  // next call, every rule flips.
  run("(def-rules SEL (num-int (.) (nil)) (num-real (.) (nil)) (name (.) (nil)) (xnum (.) (nil)))"
      "(debug-rules SEL num)"
      "(debug-rules SEL num-r)"
      "(disable-rules SEL x (name) nam)");
  EXPECT_EQ(rule_names("SEL"), "num-int* num-real name- xnum-");
  run("(debug-rules SEL)");
  EXPECT_EQ(rule_names("SEL"), "num-int num-real* name-* xnum-*");
  // An unknown list is reported once by each command.
  run("(debug-rules NOPE)(disable-rules NOPE x)");
  EXPECT_EQ(c.err(),
            "the lexical rules `NOPE' are not found\n"
            "the lexical rules `NOPE' are not found\n");
}

TEST_F(RuleTest, RuleListNamesTakenByOtherObjectsAreReported) {
  Captured c;
  // A name already held by a Lexicon is refused, with both the type mismatch and the duplicate
  // reported. A def-rules with no name is reported too.
  run("(make-lexicon TAKEN 11)(def-rules TAKEN (r (.) (nil)))(def-rules)");
  EXPECT_EQ(c.err(),
            "The named object 'TAKEN' is of the type 'Lexicon', not the expected type "
            "'LexRuleList'.\n"
            "Duplicate definition of TAKEN\n"
            "(def-rules name rule1 rule2 ...) needs the name of a rule set\n");
}

TEST_F(RuleTest, ARuleFileWithMistakesLoadsTheRest) {
  Captured c;
  std::istringstream file(
      "(def-rules FILE\n"
      "  (unknown-kind (digits) (record))\n"
      "  (wrong-argument (word 12) (record))\n"
      "  an-atom\n"
      "  ((no-name) (word (str= a)) (record))\n"
      "  (good (word (str= a)) (record)))\n"
      ")\n"  // a stray parenthesis
      "(def-rules FILE (open (word (str= in)) (record)\n");
  // The interpreter reads the stream as a command file, reporting each mistake and carrying on.
  CmdInterpreter::the_interpreter->interpret(file);
  EXPECT_EQ(c.err(),
            "The pattern digits is not defined\n"
            "The lexical rule unknown-kind has no usable pattern and is never applied\n"
            "LExp::get_exp: 12 is not a LExp\n"
            "The pattern word needs a condition\n"
            "The lexical rule wrong-argument has no usable pattern and is never applied\n"
            "A lexical rule is a list that begins with its name, not an-atom\n"
            "A lexical rule is a list that begins with its name, not ((no-name) (word (str= a)) "
            "(record))\n");
  // Rules whose patterns failed stay in the list. Entries that do not start with a name are
  // dropped. After the stray parenthesis, the unclosed second def-rules still appends "open".
  EXPECT_EQ(rule_names("FILE"), "unknown-kind wrong-argument good open");
  analyse("in a", *named("FILE"));
  // good comes before open in the list, so its match on "a" at [2,2] is recorded before the match
  // on "in" at [1,1].
  EXPECT_EQ(recorded, "[2,2] [1,1] ");
}

}  // namespace
}  // namespace lorvan::lexantest
