// simword_init: the start-up registration of the similar-word database: its
// commands (simword_commands.h) and the expression kinds word-sim and
// expand-word (simword_exps.h).
#ifndef LORVAN_STATS_SIMWORD_INIT_H_
#define LORVAN_STATS_SIMWORD_INIT_H_

namespace lorvan {

// Needs CmdInterpreter::the_interpreter.  Runs once.
void simword_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_SIMWORD_INIT_H_
