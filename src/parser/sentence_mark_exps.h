// Expression kinds by which lexical rules and conditions mark positions of
// the sentence being parsed:
//
//   (case-mark-position PARSER)      input "int" i: marks position i + 1
//   (oblique-case-mark PARSER)       as case-marked / oblique-case-marked
//                                    in the named parser; result 0
//   (is-case-marked PARSER)          input "int" i: 1 when position i
//   (is-oblique-case-marked PARSER)  itself is marked, else 0
//   (isolate A B)                    input "Match*": records the span
//                                    A..B (integer expressions evaluated
//                                    on the match) in the current parser,
//                                    so that no merged item crosses it;
//                                    result 0
//
// The parser is looked up by name at each evaluation (a missing one is
// reported and the result is 0), so an expression never points at a
// deleted parser.  Positions outside the sentence a parser can hold
// (negative, or from 32768 on) are neither marked nor marked-tested; an
// isolated span must lie inside the current sentence.  The marks and spans
// last until the parser's next reset.
//
// Ownership: an expression owns its copy of the parser name.  Not
// thread-safe.
#ifndef LORVAN_PARSER_SENTENCE_MARK_EXPS_H_
#define LORVAN_PARSER_SENTENCE_MARK_EXPS_H_

#include <memory>
#include <string>

#include "expr/lexp.h"

namespace lorvan {

class VanticParser;

class CaseMarkExp : public LExp {
 public:
  // What the kind does with position p of `parser` (the input i, plus 1
  // for the marking kinds); its result.
  using Op = void* (*)(VanticParser& parser, int p);

  // `name` must outlive the expression (a string literal); `offset` is
  // added to the input to give the position.
  CaseMarkExp(const char* name, Op op, int offset);
  const char* type_name() const override { return name_; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CaseMarkExp>(*this);
  }
  // PARSER, the name of a VanticParser (reported when missing).
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  const char* name_;
  Op op_;
  int offset_;
  std::string parser_;
};

// Registers the kinds above.  Runs once.
void sentence_mark_exps_init();

}  // namespace lorvan

#endif  // LORVAN_PARSER_SENTENCE_MARK_EXPS_H_
