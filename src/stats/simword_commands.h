// The commands of the similar-word database:
//   (make-simworddb NAME [:max-syns N] [:size N] [:min-sim X] [:range WORDS]
//      [:noun HDR] [:verb HDR] [:adj/adv HDR] [:src FILE] [:db HDR [:access rw]])
//   (load-simworddb DB FILE)
//   (simwords DB WORD...)               the entries, in the load format
//   (get-sim DB WORD1 WORD2 [POS])      WORD1 \t WORD2 \t similarity
//   (get-grouped-sim-words DB WORD... [:color (COLOR...)])
//       an HTML listing: each word's lists, similar words linked to
//       "/cgi-bin/getsim.cgi?word=" and coloured by the group they are in
//   (get-group-sims DB POS (WORD...) [:scope WORD])
//       the words similar to the given ones with their summed similarity,
//       highest first; with a scope word only words similar to it count
//   (expand-using-group-sims DB POS (WORD...) [:f-threshold F])
//       the words, then those of every group of their lists that holds
//       another of the words, at least the share F of its members being
//       given words
//   (expand-sims DB :words (WORD...) [:threshold F])
//       the words, then every word whose similarity to one of them, in any
//       part of speech, is at least F
#ifndef LORVAN_STATS_SIMWORD_COMMANDS_H_
#define LORVAN_STATS_SIMWORD_COMMANDS_H_

namespace lorvan {

// Registers the commands above.  Needs CmdInterpreter::the_interpreter.
// Runs once.
void simword_commands_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_SIMWORD_COMMANDS_H_
