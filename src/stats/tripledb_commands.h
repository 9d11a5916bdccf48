// The commands that make, fill and query triple databases:
//   (make-tripledb NAME [SIZE] [:save-mutinfo] [:non-auto-increase]
//      [:no-inverting] [:clean-up-after N] [:tmp-file-prefix P]
//      [:smooth-db SIMDB] [:sort-by freq|alpha|mi] [:id-table-size N])
//   (search-tripledb DB [:rel PATTERN] KEY...), also (st ...)
//   (load-tripledb DB FILE)          head \t relation \t modifier \t count
//   (add-triples DB RELATION FILE...) head \t modifier \t count
//   (add-tripledb-entry DB FILE)     as load-tripledb; ';' starts a comment line
//   (merge-tripledbs DEST SRC)  (copy-tripledb SRC DEST)
//   (get-count DB WORD)  (get-total-inst-count DB)  (print-keys DB)
//   (vmi DB X REL Y)  (ig K C W N)
// Files are looked up on the search path; lines that are short or carry
// no usable count are skipped with a message.
#ifndef LORVAN_STATS_TRIPLEDB_COMMANDS_H_
#define LORVAN_STATS_TRIPLEDB_COMMANDS_H_

namespace lorvan {

// Registers the commands above.  Needs CmdInterpreter::the_interpreter.
// Runs once.
void tripledb_commands_init();

}  // namespace lorvan

#endif  // LORVAN_STATS_TRIPLEDB_COMMANDS_H_
