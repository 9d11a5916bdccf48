// The commands that list what a triple database holds, one fact a line
// with tab-separated fields (numbers in the stream's default format):
//   (print-total-mutinfo DB [:feature LEXP] [:inv-feature LEXP])
//       KEY  TOTAL -- the entry's total mutual information, or with a
//       feature selection the sum over the records it admits
//   (print-entries-with-few-features DB [:limit L] [:cond LEXP])
//       the entries (printed whole) whose head + modifier count is below L
//       (40) and whose key LEXP accepts
//   (print-low-mutinfo DB [:max M])
//       KEY  [-]REL  COUNT  MI -- records whose association with their
//       relation is at most M (-1)
//   (print-high-mutinfo DB [:rels (REL...)] [:background DB2] [:words-only]
//      [:min-mutinfo MI] [:min-count C] [:min-score S]
//      [:min-total-mutinfo I] [:output FILE])
//       KEY  REL  WORD  COUNT  MI  SCORE (or KEY  WORD with :words-only)
//       for the head details of entries whose total is at least I (0),
//       counted at least C (1) times, whose mutual information is at
//       least MI (0) and whose score -- the mutual information less that
//       of the same triple in the background database -- is at least S (0)
//   (print-noise DB [SHARE])
//       KEY  [-]REL  WORD  COUNT  MI -- details less associated than chance
//       (negative mutual information) that make less than SHARE (0.4) of
//       their record's count
//   (print-possible-errors)
//       the lines print-low-mutinfo and print-noise listed since the last
//       call, each after the name of its database; then forgets them
//   (search-regexp :db DB :pattern REGEXP)
//       the entries (printed whole), in id order, of the words and relation
//       names that the pattern matches at their start
//   (get-all-rels DB X Y)   X  [-]REL  Y  COUNT -- every relation from X to Y
//   (get-rel-mi DB X Y)     the same with the mutual information
#ifndef LORVAN_STATS_TRIPLE_LISTING_COMMANDS_H_
#define LORVAN_STATS_TRIPLE_LISTING_COMMANDS_H_

namespace lorvan {

// Registers the commands above.  Needs CmdInterpreter::the_interpreter.
// Runs once.
void triple_listing_commands_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_LISTING_COMMANDS_H_
