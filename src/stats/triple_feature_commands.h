// The commands that look at entries as bundles of features -- a feature of
// a word being a relation record with one of its details, ([-]REL, WORD):
//   (count-features DB)
//       KEY  HEAD-FEATURES  MODIFIER-FEATURES per entry, then the sums on a
//       line keyed "*total*"
//   (avg-features DB KEYS)
//       [-]REL  WORD  AVERAGE -- each feature of the words KEYS (a file or a
//       list) with its count averaged over them, highest first
//   (make-avg-entry DB :words (WORD...) :mi-threshold MI :name NAME
//      [:pos POS] [:spread S])
//       makes the entry NAME (or adds to it) with the features of the words
//       whose mutual information is at least MI (0) and that at least S (1)
//       of them have, each counted on average; with POS only the records
//       whose relation key puts POS at the word's place (POS:... for head
//       records, ...:POS for inverse ones).  Only NAME changes: no inverse
//       view, no totals.
//   (cmp-tripledb-entries DB WORD1 WORD2 [:codes ((ID TEXT) ...)])
//       [-]REL  WORD  COUNT1  COUNT2 -- the features of both words side by
//       side, relations written as the codes translate them
//   (print-tripledb-entry-in-html DB [:codes ((ID TEXT) ...)] :words (WORD...))
//       each word's records as an HTML table
//   (name-cluster-by-features DB :clusters FILE [:feature LEXP]
//      [:inv-feature LEXP])
//       for each cluster (a list of words in the command-language file
//       FILE) its words, then its five strongest selected features with
//       their summed positive mutual information
//   (get-assoc-sim DB REL WORDS [:min-sim SIM])
//       WORD1  WORD2  SIMILARITY -- the cosine of the two words' detail
//       counts in the record REL, for each pair at least SIM (0) similar
#ifndef LORVAN_STATS_TRIPLE_FEATURE_COMMANDS_H_
#define LORVAN_STATS_TRIPLE_FEATURE_COMMANDS_H_

namespace lorvan {

// Registers the commands above.  Needs CmdInterpreter::the_interpreter.
// Runs once.
void triple_feature_commands_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLE_FEATURE_COMMANDS_H_
