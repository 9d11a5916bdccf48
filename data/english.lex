;;; english.lex -- the hand-written lexicon of the bundled grammar.
;;;
;;; Words the training treebank lacks, or readings it gets wrong, in the
;;; format of ewt.lex: (WORD (avm (CLASS (lemma "...") FEATURES)) ... [(freq CLASS COST ...)])
;;; with a class of word-classes.lsp.  scripts/make_lexicon.py leaves every
;;; word listed here out of ewt.lex, so these entries win.  Keys are
;;; case-insensitive.

