/*
 * Registers every corpus-statistics command set in a fixed order: the shared database commands,
 * then the triple database with its dump, listing and feature commands, then the word-sequence
 * counter.
 */
#include "stats/tripledb_init.h"

#include "stats/plhash_commands.h"
#include "stats/triple_dump_commands.h"
#include "stats/triple_feature_commands.h"
#include "stats/triple_listing_commands.h"
#include "stats/tripledb_commands.h"
#include "stats/word_seq_commands.h"

namespace lorvan {

void tripledb_init() {
  static bool done = false;
  if (done) return;
  done = true;
  plhash_init();
  tripledb_commands_init();
  triple_dump_commands_init();
  triple_listing_commands_init();
  triple_feature_commands_init();
  wordseqcounter_init();
}

}  // namespace lorvan
