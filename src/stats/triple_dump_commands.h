// The commands that dump, populate and prune triple databases:
//   (dump-tripledb DB RELFILE DETAILSFILE)   sortAndDump ("-": standard output)
//   (tripledb-dump-and-clear DB)
//   (set-tripledb-tmp-file-prefix DB PREFIX)
//   (min-dump-freq FREQ)
//   (populate-tripledb DB RELFILE [DETAILSFILE] [:min-inst N] [:min-freq N]
//      [:min-rel-freq N] [:max-discard-freq N] [:min-info N] [:min-logl N])
//      -- the thresholds hold for this command only
//   (del-tripledb-entry DB FILE [LEXP])  lines KEY \t [-]REL [\t WORD]
//   (delete-triples DB :x XLIST :rel LEXP :y LEXP)
// Expressions are evaluated on a word or relation name ("char*"); a
// missing one accepts everything.
#ifndef LORVAN_STATS_TRIPLE_DUMP_COMMANDS_H_
#define LORVAN_STATS_TRIPLE_DUMP_COMMANDS_H_

namespace lorvan {

// Registers the commands above.  Needs CmdInterpreter::the_interpreter.
// Runs once.
void triple_dump_commands_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_DUMP_COMMANDS_H_
