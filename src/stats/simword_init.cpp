/*
 * Runs the start-up registration of the similar-word commands and of the word-sim and expand-word
 * expression prototypes, behind a static flag so that later calls do nothing.
 */
#include "stats/simword_init.h"

#include <memory>

#include "expr/lexp.h"
#include "stats/simword_commands.h"
#include "stats/simword_exps.h"

namespace lorvan {

void simword_init() {
  static bool done = false;
  if (done) return;
  done = true;
  // simword_commands_init keeps its own flag, so an earlier direct call does not register the
  // commands twice.
  simword_commands_init();
  LExp::exp_proto(std::make_unique<WordSim>(), nullptr,
                  "(word-sim SIMDB <pos> <word1> <word2>)\n"
                  "    1000 times the similarity of <word1> and <word2> as <pos>, an integer");
  LExp::exp_proto(std::make_unique<ExpandWord>(), nullptr,
                  "(expand-word :simdb SIMDB :lexicon LEXICON)\n"
                  "    prints the root of the input word and its similar nouns");
}

}  // namespace lorvan
