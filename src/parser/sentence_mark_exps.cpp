/*
 * Provides expressions that mark sentence positions as case-marked in a named parser, or ask
 * whether they are marked, plus isolate, which closes a span of the current sentence to crossing
 * items. One class, CaseMarkExp, serves the four marking kinds; a table row sets the operation it
 * runs and the offset added to its integer input. The parser is found by name on each evaluation,
 * so init only stores the name.
 */
#include "parser/sentence_mark_exps.h"

#include <iostream>

#include "command/arg_types.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "expr/marg_exp.h"
#include "lexical/lex_analyzer.h"
#include "parser/vantic_parser.h"

namespace lorvan {

namespace {

// Position i + offset, or -1 when that is no position a sentence can have
// (i may be any value, so it is tested before anything is added).
int position(long i, int offset) {
  // The bounds are checked against i before the offset is added, so an out-of-range long is never
  // narrowed. Example: offset 1 and i = -1 give 0, and i = kPositionLimit - 1 gives -1.
  return i >= -offset && i < LexAnalyzer::kPositionLimit - offset ? static_cast<int>(i + offset)
                                                                   : -1;
}

void* mark(VanticParser& parser, int p) {
  // The marking operations return null, so inside a condition they act as a step that never holds.
  parser.case_mark(p);
  return nullptr;
}

void* mark_oblique(VanticParser& parser, int p) {
  parser.oblique_case_mark(p);
  return nullptr;
}

void* is_marked(VanticParser& parser, int p) { return int_to_value(parser.is_case_marked(p)); }

void* is_marked_oblique(VanticParser& parser, int p) {
  return int_to_value(parser.is_oblique_case_marked(p));
}

void* isolate(void* /*match*/, void* a, void* b) {
  // isolate works on the global current parser rather than on a named one.
  VanticParser* parser = VanticParser::the_parser;
  const long low = value_to_int(a);
  const long high = value_to_int(b);
  // A low below 0 or a high at or past the sentence length is ignored without a message.
  if (parser != nullptr && low >= 0 && high < parser->sentleng()) {
    parser->add_span(static_cast<int>(low), static_cast<int>(high));
  }
  return nullptr;
}

struct MarkKind {
  const char* name;
  CaseMarkExp::Op op;
  int offset;
  const char* help;
};

const MarkKind kMarkKinds[] = {
    {"case-mark-position", mark, 1,
     "(case-mark-position PARSER)\n    marks the position after the input position as "
     "case-marked in PARSER"},
    {"oblique-case-mark", mark_oblique, 1,
     "(oblique-case-mark PARSER)\n    marks the position after the input position as "
     "oblique-case-marked in PARSER"},
    {"is-case-marked", is_marked, 0,
     "(is-case-marked PARSER)\n    1 when the input position is case-marked in PARSER"},
    {"is-oblique-case-marked", is_marked_oblique, 0,
     "(is-oblique-case-marked PARSER)\n    1 when the input position is oblique-case-marked "
     "in PARSER"},
};

}  // namespace

CaseMarkExp::CaseMarkExp(const char* name, Op op, int offset)
    : name_(name), op_(op), offset_(offset) {
  set_input_type(arg_type_id("int"));
}

void CaseMarkExp::init(IRSlist* args) {
  // The parser name is taken only from an atom in first position. When it is missing, parser_
  // stays empty and eval always returns null.
  const char* name = args->first() != nullptr && !args->first()->is_list() ? args->get_val() : nullptr;
  if (name == nullptr) {
    std::cerr << "(" << name_ << " PARSER) needs the name of a parser\n";
    return;
  }
  parser_ = name;
}

void* CaseMarkExp::eval(void* input, int type) {
  if (!valid_arg_type(type) || parser_.empty()) return nullptr;
  auto* parser = static_cast<VanticParser*>(get_named_obj(parser_.c_str(), "VanticParser", 1));
  // The marking kinds use offset 1, so input 3 marks position 4; the query kinds use offset 0 and
  // test the input position itself.
  const int p = position(value_to_int(input), offset_);
  if (parser == nullptr || p < 0) return nullptr;
  return op_(*parser, p);
}

void sentence_mark_exps_init() {
  // The static flag makes later calls return at once, so no kind is registered twice.
  static bool done = false;
  if (done) return;
  done = true;
  for (const MarkKind& k : kMarkKinds) {
    LExp::exp_proto(std::make_unique<CaseMarkExp>(k.name, k.op, k.offset), nullptr, k.help);
  }
  LExp::exp_proto(std::make_unique<TwoArgExp>("isolate", isolate, "Match*", nullptr, "int", "int"),
                  nullptr,
                  "(isolate <lexp-low> <lexp-high>)\n    no parse item may cross the span "
                  "<lexp-low>..<lexp-high> of the current sentence");
}

}  // namespace lorvan
