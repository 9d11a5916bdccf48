// Expression kinds of the similar-word database:
//
//   (word-sim SIMDB <pos> <word1> <word2>)   1000 times the similarity of
//       the two words in the part of speech <pos> names, as an integer; 0
//       when a word or the part of speech is missing or unknown.  The three
//       arguments are expressions evaluated on the input, giving "char*".
//   (expand-word :simdb SIMDB :lexicon LEXICON)   on a word ("char*"):
//       reduces it to its root with the lexicon and, when the root has an
//       entry, prints "(", "root=1" and a "word=similarity" line for each
//       noun-list pair, then ")", each on its own line.  Gives 0.
//
// The databases and the lexicon are named objects that outlive the
// expressions.  Not thread-safe.
#ifndef LORVAN_STATS_SIMWORD_EXPS_H_
#define LORVAN_STATS_SIMWORD_EXPS_H_

#include <memory>

#include "expr/lexp.h"

namespace lorvan {

class Lexicon;
class SimWordDb;

class WordSim : public LExp {
 public:
  WordSim();
  const char* type_name() const override { return "word-sim"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<WordSim>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SimWordDb* db_ = nullptr;
  SubExp pos_;
  SubExp word1_;
  SubExp word2_;
};

class ExpandWord : public LExp {
 public:
  ExpandWord();
  const char* type_name() const override { return "expand-word"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ExpandWord>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SimWordDb* db_ = nullptr;
  Lexicon* lexicon_ = nullptr;
};

}  // namespace lorvan

#endif  // LORVAN_STATS_SIMWORD_EXPS_H_
