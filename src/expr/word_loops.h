// Loops over the words of a text:
//
//   (exist-word [DELIMITERS] <test>)   1 when the test is true for some word
//   (all-words [DELIMITERS] <test>)    the input when the test is true for
//                                      every word (also for none), else null
//
// DELIMITERS is an atom naming a CharSet (ranges such as a-z allowed); the
// default is blank, tab, line feed and carriage return.  The input is cut at
// every delimiter and every non-empty piece is given to the test with the
// input's type.  exist-word stops at the first piece that passes; all-words
// tests every piece.  Without a test, exist-word gives 0 and all-words null.
//
// The pieces are cut in a buffer of the expression (no allocation once it
// is large enough); they are valid during the test.  Expressions own their
// test (copied deeply).  Not thread-safe.
#ifndef LORVAN_EXPR_WORD_LOOPS_H_
#define LORVAN_EXPR_WORD_LOOPS_H_

#include <memory>
#include <string>

#include "charset.h"
#include "expr/str_preds.h"

namespace lorvan {

class LoopOnStr : public CharPred {
 public:
  void init(IRSlist* args) override;

 protected:
  LoopOnStr();
  struct Tally {
    int pieces = 0;  // tested
    int passed = 0;
  };
  // Cuts `text` into pieces and gives each, in order, to the test on
  // (piece, type); with `stop_at_pass`, stops after the first that passes.
  Tally tally(const char* text, int type, bool stop_at_pass);
  bool has_test() const { return static_cast<bool>(test_); }

 private:
  CharSet delimiters_;
  SubExp test_;
  std::string buffer_;
};

class ExistWord : public LoopOnStr {
 public:
  ExistWord();
  const char* type_name() const override { return "exist-word"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ExistWord>(*this); }
  void* eval(void* input, int type) override;
};

class AllWords : public LoopOnStr {
 public:
  AllWords();
  const char* type_name() const override { return "all-words"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<AllWords>(*this); }
  void* eval(void* input, int type) override;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_WORD_LOOPS_H_
