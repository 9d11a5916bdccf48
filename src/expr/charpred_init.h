// Start-up registration of the text and integer vocabulary of the
// expression language.  The prototypes belong to the "LExp" maker of the
// object factory.  Runs at start-up, single-threaded.
#ifndef LORVAN_EXPR_CHARPRED_INIT_H_
#define LORVAN_EXPR_CHARPRED_INIT_H_

namespace lorvan {

// Registers, in this order, the kinds str=, str-eq, strstr, str-prefix,
// reg-match, reg-sub, translate-word, in, suffix, contain-tokens,
// exist-word, all-words, null-str, remove-prefix, inverse, stem-word,
// last-word, html-escape, quote-white, remove-punc, remove-char, format,
// str-sim, print-str, pad, flush-output, write-to-file, int2str and
// ent2str, then the commands make-word-list and add-to-word-list.  Runs
// once; needs CmdInterpreter::the_interpreter.
void charpred_init();

// Registers int-eq, int-gt, int-diff, int-sum, +1 and -1.  Runs once.
void intpred_init();

}  // namespace lorvan

#endif  // LORVAN_EXPR_CHARPRED_INIT_H_
