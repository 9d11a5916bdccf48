// Expression kinds that read, or extend an item over, the words around a
// parse item (input "PItem*"; the words are those of the lexical analyzer
// of the item's parser):
//
//   (pitem-head-word [E])      the words of the item's span       "char*"
//   (pitem-preceding-word [E]) the nearest word before the item that is
//                              not skippable; null before word 2   "char*"
//   (pitem-following-word [:no-skip] [E])         "char*" (E's type with E)
//       with E: the item's last word when E holds for it; otherwise the
//       word after the item (with :no-skip, after the skippable words
//       that follow it), or E's result on that word; null at the end
//   (pitem-followed-by-or-end-with-word [:no-skip] E)
//       the item when E holds for its last word or for the word after it
//       (with :no-skip, past skippable words), or when the sentence ends
//       right after it; else null
//   (pitem-preceded-by CATEGORY [E])
//       the first head item of CATEGORY ending at the word before the item
//       (positions from the last down, stopping after a necessary one) for
//       which E holds; null when there is none
//   (include-following-word [E])  extends the item to the next word that
//       is not skippable, when E holds for that word; the item
//   (include-preceding-word)      extends the item to the nearest earlier
//       word that is not skippable; the item
//
// E is evaluated on a word ("char*") except in pitem-preceded-by, where it
// is evaluated on the candidate item ("PItem*").  A null input, a wrong
// input type or an item of a parser without analyzer gives null.  Word
// texts belong to the analyzer; a span's text is valid until the
// analyzer's next words() call.  Evaluation allocates nothing.
//
// pitem-preceded-by finds CATEGORY by name in the item's parser at each
// evaluation, so a condition may name a category defined after it.
//
// Ownership: expressions own their sub-expressions.  Not thread-safe.
#ifndef LORVAN_PARSER_PITEM_WORD_EXPS_H_
#define LORVAN_PARSER_PITEM_WORD_EXPS_H_

#include <memory>
#include <string>

#include "expr/lexp.h"

namespace lorvan {

// pitem-following-word.
class PItemFollowingWord : public LExp {
 public:
  PItemFollowingWord();
  const char* type_name() const override { return "pitem-following-word"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<PItemFollowingWord>(*this);
  }
  // The flag :no-skip, then the optional expression.
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  bool no_skip_ = false;
  SubExp inner_;
};

// pitem-followed-by-or-end-with-word.
class PItemFollowedByOrEndWithWord : public LExp {
 public:
  PItemFollowedByOrEndWithWord();
  const char* type_name() const override { return "pitem-followed-by-or-end-with-word"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<PItemFollowedByOrEndWithWord>(*this);
  }
  // The flag :no-skip, then the expression (reported when missing; then
  // only the end of the sentence counts).
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  bool no_skip_ = false;
  SubExp word_cond_;
};

// pitem-preceded-by.
class PItemPrecededBy : public LExp {
 public:
  PItemPrecededBy();
  const char* type_name() const override { return "pitem-preceded-by"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<PItemPrecededBy>(*this);
  }
  // CATEGORY (reported when missing), then the optional expression.
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::string category_;
  SubExp cond_;
};

// include-following-word.
class IncludeFollowingWord : public LExp {
 public:
  IncludeFollowingWord();
  const char* type_name() const override { return "include-following-word"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<IncludeFollowingWord>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp word_cond_;
};

// Registers every kind above.  Runs once.
void pitem_word_exps_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_PITEM_WORD_EXPS_H_
