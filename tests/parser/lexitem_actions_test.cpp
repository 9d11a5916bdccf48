// The lexical-rule actions on the parser's analyzer: where the head of a
// multi-word item goes, and how an item that names a lexicon entry is
// replaced by that entry's items.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "features/attvec.h"
#include "lexicon/avmeaning.h"
#include "lexicon/lex_entry.h"
#include "lexicon/lexicon.h"
#include "parser/builtin_atts.h"
#include "pitem_exps_fixture.h"

namespace lorvan::parsertest {
namespace {

const char* const kNp = "(load \"np.lsp\")";

class LexItemActionTest : public ExpTest {
 protected:
  void SetUp() override {
    ExpTest::SetUp();
    define(kNp);
  }
  LexAnalyzer& analyzer() { return *parser_->lex_analyzer(); }
  // The items of the lattice spanning low..high with root `root` and an
  // attribute-vector meaning.
  std::vector<LexItem*> lexitems(int low, int high, const char* root) {
    std::vector<LexItem*> out;
    for (LexAnalyzerIterator it(&analyzer()); !it.finished(); it.next()) {
      LexItem* l = it.current();
      if (l->low() == low && l->high() == high && l->root() != nullptr &&
          std::string(l->root()) == root && AVMeaning::castToAVMeaning(l->meaning()) != nullptr) {
        out.push_back(l);
      }
    }
    return out;
  }
  // Evaluates `text` on `input` as a rule's action would see it.
  void act(const std::string& text, LexItem* input) { compile(text)->eval(input, -1); }
  const AttVec& vec_of(const LexItem* l) { return AVMeaning::castToAVMeaning(l->meaning())->vec(); }
};

// An item with the first meaning of the word `word` in the lexicon,
// spanning low..high of "big dog , x"; `components` gives it a sub-item.
struct HeadCase {
  const char* name;
  const char* word;
  int low;
  int high;
  bool components;
  int head;
};

void PrintTo(const HeadCase& c, std::ostream* out) { *out << c.name; }

class SetHeadTest : public LexItemActionTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(SetHeadTest, PutsTheHeadWhereTheCategoryWantsIt) {
  const HeadCase& c = GetParam();
  parser_->prepare_to_parse("big dog , x", nullptr);
  LexEntry* entry = analyzer().lexicon()->search_entry(c.word);
  ASSERT_NE(entry, nullptr);
  LexItem* l = analyzer().make_lexitem("phrase", entry->meanings()[0].get(), c.low, c.high);
  l->head(c.low + 1);
  if (c.components) l->add_component(analyzer().make_lexitem("part", nullptr, c.low, c.low));
  EXPECT_EQ(compile("(set-head-of-lexitem)")->eval(l, -1), nullptr);
  EXPECT_EQ(l->head(), c.head);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SetHeadTest,
    ::testing::Values(HeadCase{"noun_takes_its_last_word", "dog", 1, 2, false, 2},
                      HeadCase{"noun_passes_a_final_comma", "dog", 1, 3, false, 2},
                      HeadCase{"adjective_takes_its_last_word", "big", 1, 2, false, 2},
                      HeadCase{"verb_takes_its_first_word", "barks", 2, 4, false, 2},
                      HeadCase{"item_with_components_keeps_its_head", "dog", 1, 3, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// refword names the entry "target" and carries one argument; target has a
// noun, a verb and a noun that defines ref.  Entered once per process.
void add_referring_entries() {
  static bool done = false;
  if (done) return;
  done = true;
  run("(lex L (refword (avm ((cat n) (node target) (args ((num pl))))) (freq N 7.4))"
      "       (target (avm ((cat n) (num sg))) (avm ((cat v))) (avm ((cat n) +ref)))"
      "       (lostword (avm ((cat n) (node nowhere) (args ((num pl)))))))");
}

TEST_F(LexItemActionTest, RefEntryReplacesTheItemByTheEntryItNames) {
  add_referring_entries();
  parser_->prepare_to_parse("refword barks", nullptr);
  std::vector<LexItem*> refs = lexitems(1, 1, "refword");
  ASSERT_EQ(refs.size(), 1u);
  act("(ref-entry (ident))", refs[0]);
  EXPECT_TRUE(refs[0]->deleted());
  EXPECT_TRUE(lexitems(1, 1, "refword").empty());
  std::vector<LexItem*> made = lexitems(1, 1, "target");
  ASSERT_EQ(made.size(), 1u);  // the verb and the ref noun are left out
  const BuiltinAtts& atts = builtin_atts();
  EXPECT_EQ(vec_of(made[0]).get_val(atts.cat), atts.cat_n);
  EXPECT_STREQ(vec_of(made[0]).str_val(AttInterpreterList::get_att("syn", "num")), "pl");
  EXPECT_FLOAT_EQ(made[0]->weight(), 7.0f);  // refword's frequency of N, rounded
  EXPECT_EQ(made[0]->lex_entry(), parser_->lex_analyzer()->lexicon()->search_entry("target"));
}

TEST_F(LexItemActionTest, RefEntryWorksAsALexicalRuleAction) {
  add_referring_entries();
  use_rules("(ref (lexitem (comp (root) (str= refword))) (ref-entry (litem)))");
  ASSERT_TRUE(parse("refword barks"));
  EXPECT_TRUE(lexitems(1, 1, "refword").empty());
  EXPECT_EQ(lexitems(1, 1, "target").size(), 1u);
  EXPECT_NE(item("V", 1, 2), nullptr);  // the noun it became is the subject
}

TEST_F(LexItemActionTest, RefEntryLeavesItemsWithoutAReachableEntry) {
  add_referring_entries();
  parser_->prepare_to_parse("lostword dog", nullptr);
  std::vector<LexItem*> lost = lexitems(1, 1, "lostword");
  std::vector<LexItem*> dog = lexitems(2, 2, "dog");
  ASSERT_EQ(lost.size(), 1u);
  ASSERT_EQ(dog.size(), 1u);
  act("(ref-entry (ident))", lost[0]);  // its entry does not exist
  act("(ref-entry (ident))", dog[0]);   // it names none
  act("(ref-entry (ident))", nullptr);
  EXPECT_FALSE(lost[0]->deleted());
  EXPECT_FALSE(dog[0]->deleted());
}

}  // namespace
}  // namespace lorvan::parsertest
