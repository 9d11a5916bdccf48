// Expression kinds that read the match handed to a lexical rule's action
// (input "Match*"):
//
//   ($ N [E])          the N-th sub-match, counting from 1; N < 0 counts
//                      from the end (-1: the last); null for N = 0 and
//                      beyond the sub-matches                      "Match*"
//   (litem [E])        the match's item (null for a match of words)
//                                                                 "LexItem*"
//   (meaning [E])      the meaning of the match's item, or null  "Meaning*"
//   (low [E])          the match's low                                "int"
//   (high [E])         the match's high                               "int"
//   (matching-word [E]) the word at low when low = high, the words
//                      low..high (LexAnalyzer::words) when low < high, null
//                      for an empty match                           "char*"
//   (analyzer [E])     the match's analyzer                  "LexAnalyzer*"
//   (foreach-match-component E)
//                      E on every sub-match in order; 0
//
// The accessors are adaptors: with E, the value is E evaluated on what
// they read.  A null match gives null.
//
// Ownership: expressions own their sub-expressions; what they read belongs
// to the match and its analyzer.  Not thread-safe.
#ifndef LORVAN_LEXICAL_MATCH_ACCESSORS_H_
#define LORVAN_LEXICAL_MATCH_ACCESSORS_H_

#include <memory>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

// The base of the match accessors: input "Match*".
class MatchAccessor : public LAdaptor {
 public:
  explicit MatchAccessor(const char* conversion_type);
};

#define LORVAN_MATCH_ACCESSOR(Class, name, conversion_type)                                     \
  class Class : public MatchAccessor {                                                          \
   public:                                                                                      \
    Class() : MatchAccessor(conversion_type) {}                                                 \
    const char* type_name() const override { return name; }                                     \
    std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Class>(*this); } \
    void* convert(void* input) override;                                                        \
  }

LORVAN_MATCH_ACCESSOR(MatchItem, "litem", "LexItem*");
LORVAN_MATCH_ACCESSOR(MatchMeaning, "meaning", "Meaning*");
LORVAN_MATCH_ACCESSOR(MatchLow, "low", "int");
LORVAN_MATCH_ACCESSOR(MatchHigh, "high", "int");
LORVAN_MATCH_ACCESSOR(MatchWord, "matching-word", "char*");
LORVAN_MATCH_ACCESSOR(MatchAnalyzer, "analyzer", "LexAnalyzer*");

#undef LORVAN_MATCH_ACCESSOR

class MatchComponent : public MatchAccessor {
 public:
  MatchComponent() : MatchAccessor("Match*") {}
  const char* type_name() const override { return "$"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<MatchComponent>(*this);
  }
  // Reads N, then the optional expression.
  void init(IRSlist* args) override;
  void* convert(void* input) override;
  int index() const { return index_; }

 private:
  int index_ = 0;
};

class ForEachMatchComp : public LExp {
 public:
  ForEachMatchComp();
  const char* type_name() const override { return "foreach-match-component"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ForEachMatchComp>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp each_;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_MATCH_ACCESSORS_H_
