// Expression kinds over a lexical item (input "LexItem*"), for pattern
// conditions and constraints and for rule actions:
//
//   (att [E])              the attribute vector of the item's meaning when
//                          that is an attribute-vector meaning ("AttVec*")
//   (lexitem-meaning [E])  the item's meaning ("Meaning*")
//   (lexitem-rel [E])      the item's relation inside a larger item
//   (root [E])             the item's root
//   (surform [E])          the words of the item's span; null when empty
//   (get-sub-lexitem [REL] [E])  the first sub-item whose relation is REL
//                          (ignoring case), or the first sub-item
//   (no-alternative COND)  the item, unless an item of the same span
//                          (itself included) satisfies COND
//   (is-deleted [E])       the item when it is deleted
//   (cap [E])              the item when its words are mostly capitalised
//   (lexitem-length [E])   the number of words of the span ("int")
//   (ending SUFFIX)        the item when one of its affixes is SUFFIX
//   (set-cate NAME)        sets the item's category to NAME's text
//
// The first ten are adaptors (expr/ladaptor.h): with E, the value is E
// evaluated on what they compute.  A null item gives null throughout,
// without evaluating E.  All are registered by lexpred_init, without help
// texts.
//
// Ownership: expressions own their sub-expressions and texts; they read
// items (and surform the words) of the item's analyzer.  Not thread-safe.
#ifndef LORVAN_LEXICAL_LEX_PREDS_H_
#define LORVAN_LEXICAL_LEX_PREDS_H_

#include <memory>
#include <optional>
#include <string>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

class LexItem;

// The base of the item adaptors.  `conversion_type` null: any type.
class LexPred : public LAdaptor {
 public:
  explicit LexPred(const char* conversion_type);
  void* eval(void* input, int type) override;
  void* convert(void* input) override;

 protected:
  // The value for a non-null item.
  virtual void* value(LexItem& item) = 0;
};

// Declares an item adaptor `Class` called `name` whose value() is defined
// in the source file.
#define LORVAN_LEX_PRED(Class, name, conversion_type)                                           \
  class Class : public LexPred {                                                                \
   public:                                                                                      \
    Class() : LexPred(conversion_type) {}                                                       \
    const char* type_name() const override { return name; }                                     \
    std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Class>(*this); } \
                                                                                                \
   protected:                                                                                   \
    void* value(LexItem& item) override;                                                        \
  }

LORVAN_LEX_PRED(AttComponentPred, "att", "AttVec*");
LORVAN_LEX_PRED(MeaningComponentPred, "lexitem-meaning", "Meaning*");
LORVAN_LEX_PRED(LexItemRel, "lexitem-rel", "char*");
LORVAN_LEX_PRED(RootPred, "root", "char*");
LORVAN_LEX_PRED(SurformPred, "surform", "char*");
LORVAN_LEX_PRED(IsDeleted, "is-deleted", nullptr);
LORVAN_LEX_PRED(CapPred, "cap", nullptr);
LORVAN_LEX_PRED(LexItemLength, "lexitem-length", nullptr);

#undef LORVAN_LEX_PRED

class GetSubLexItem : public LexPred {
 public:
  GetSubLexItem() : LexPred("LexItem*") {}
  const char* type_name() const override { return "get-sub-lexitem"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<GetSubLexItem>(*this);
  }
  // A first atom is REL; the next argument, if any, is E.
  void init(IRSlist* args) override;

 protected:
  void* value(LexItem& item) override;

 private:
  std::optional<std::string> relation_;
};

class NoAlternativePred : public LexPred {
 public:
  NoAlternativePred() : LexPred(nullptr) {}
  const char* type_name() const override { return "no-alternative"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<NoAlternativePred>(*this);
  }
  // The first argument is COND (reported when missing); no inner E.
  void init(IRSlist* args) override;

 protected:
  void* value(LexItem& item) override;

 private:
  SubExp condition_;
};

class EndingPred : public LExp {
 public:
  EndingPred();
  const char* type_name() const override { return "ending"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<EndingPred>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::optional<std::string> suffix_;
};

// The function behind set-cate: "Cannot set-cate a nil lexitem." for a
// null item.
void* set_cate(void* item, void* name);

// Whether the words low..high of `item` are capitalised as a name is: words
// beginning with a lower-case letter a-z count against it; in spans of
// three words or more such words of at most three letters ("of") are
// allowed, up to fewer than half of the words.
bool is_capitalised(const LexItem& item);

// Registers the kinds above.  Runs once.
void lexpred_init();

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_LEX_PREDS_H_
