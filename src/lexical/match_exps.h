// Expression kinds that read the match handed to a lexical rule's action
// (input "Match*") and make and enter lexical items:
//
//   (litem [E])   the match's item (null for a match of words)  "LexItem*"
//   (low [E])     the match's low                               "int"
//   (high [E])    the match's high                              "int"
//   (make-lexitem LOW HIGH MEANING [:head HEAD] [:root ROOT])
//                 a new item of the match's analyzer spanning LOW..HIGH
//                 (each an expression evaluated on the match) with a copy
//                 of MEANING's value ("Meaning*", may be null), no affixes,
//                 its head at HEAD's value (LOW without :head) and as root
//                 the atom ROOT, the value of the expression ROOT, or
//                 else the words LOW..HIGH.  Not yet in the lattice.
//   (assert ITEM) enters ITEM's value into its analyzer's lattice (or
//                 finds the equal item already there); the item entered,
//                 or null for null
//
// The accessors are adaptors: with E, the value is E evaluated on what
// they read.  All are registered by matchexp_init, without help texts.
//
// Ownership: expressions own their sub-expressions and texts; items belong
// to their analyzer.  Not thread-safe.
#ifndef LORVAN_LEXICAL_MATCH_EXPS_H_
#define LORVAN_LEXICAL_MATCH_EXPS_H_

#include <memory>
#include <optional>
#include <string>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

// The base of the match accessors: input "Match*", null for a null match.
class MatchAccessor : public LAdaptor {
 public:
  explicit MatchAccessor(const char* conversion_type);
};

class MatchItem : public MatchAccessor {
 public:
  MatchItem() : MatchAccessor("LexItem*") {}
  const char* type_name() const override { return "litem"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MatchItem>(*this); }
  void* convert(void* input) override;
};

class MatchLow : public MatchAccessor {
 public:
  MatchLow() : MatchAccessor("int") {}
  const char* type_name() const override { return "low"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MatchLow>(*this); }
  void* convert(void* input) override;
};

class MatchHigh : public MatchAccessor {
 public:
  MatchHigh() : MatchAccessor("int") {}
  const char* type_name() const override { return "high"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MatchHigh>(*this); }
  void* convert(void* input) override;
};

class MakeLexItem : public LExp {
 public:
  MakeLexItem();
  const char* type_name() const override { return "make-lexitem"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<MakeLexItem>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp low_;
  SubExp high_;
  SubExp meaning_;
  SubExp head_;
  std::optional<std::string> root_text_;
  SubExp root_;
};

// The function behind assert.
void* assert_lexitem(void* match, void* item);

// Registers litem, low, high, make-lexitem and assert.  Runs once.
void matchexp_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_EXPS_H_
