// Expression kinds that make lexical items from the match handed to a
// lexical rule's action (input "Match*"), and the registration of every
// kind a rule action may use:
//
//   (make-lexitem LOW HIGH MEANING [:head HEAD] [:root ROOT])
//                 a new item of the match's analyzer spanning LOW..HIGH
//                 (each an expression evaluated on the match) with a copy
//                 of MEANING's value ("Meaning*", may be null), no affixes,
//                 its head at HEAD's value (LOW without :head) and as root
//                 the atom ROOT, the value of the expression ROOT, or
//                 else the words LOW..HIGH.  Not yet in the lattice.
//   (retrieve-lexitem LOW HIGH MEANING)
//                 the first item of the end list of HIGH that starts at LOW
//                 and whose meaning compares with MEANING's value below 2
//                 (Meaning::cmp: equal, more specific, more general or of
//                 another kind); null when none or MEANING gives null
//   (combine-lexitems [NAME1] E1 [NAME2] E2 ...)
//                 the non-null items the expressions give, in order, as
//                 sub-items of a new item that has the root, meaning,
//                 affixes and head of the first and spans them all; an
//                 atom before an expression becomes the relation of that
//                 expression's item.  The new item is entered (or the
//                 equal item found there); null when every value is null.
//
// Ownership: expressions own their sub-expressions and texts; items belong
// to their analyzer.  Not thread-safe.
#ifndef LORVAN_LEXICAL_MATCH_EXPS_H_
#define LORVAN_LEXICAL_MATCH_EXPS_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class LexAnalyzer;
class Match;
class Meaning;

class MakeLexItem : public LExp {
 public:
  MakeLexItem();
  const char* type_name() const override { return "make-lexitem"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MakeLexItem>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 protected:
  // Compiles LOW, HIGH and MEANING from the positional arguments; false,
  // with a message showing `usage`, when one is missing.
  bool init_span_and_meaning(IRSlist* args, const char* usage);
  int low(void* match, int type) const;
  int high(void* match, int type) const;
  const Meaning* meaning(void* match, int type) const;

 private:
  SubExp low_;
  SubExp high_;
  SubExp meaning_;
  SubExp head_;
  std::optional<std::string> root_text_;
  SubExp root_;
};

class RetrieveLexItem : public MakeLexItem {
 public:
  const char* type_name() const override { return "retrieve-lexitem"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<RetrieveLexItem>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;
};

class CombineLexItems : public LExp {
 public:
  CombineLexItems();
  const char* type_name() const override { return "combine-lexitems"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CombineLexItems>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::vector<SubExp> exps_;
  // Parallel to exps_: the relation written before each expression.
  std::vector<std::optional<std::string>> names_;
};

// Registers the accessors, the item-making kinds above, the functions of
// match_item_funcs.h, match_lattice_funcs.h and abbrev_def.h, the analyzer
// kinds, extract-proxy-fts and the command make-antecedent-list.  Runs
// once; needs CmdInterpreter::the_interpreter.
void matchexp_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_EXPS_H_
