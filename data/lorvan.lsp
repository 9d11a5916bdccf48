;;; lorvan.lsp -- start-up file of the bundled English grammar.
;;;
;;; parsedemo runs this file from the data search path (-p or LORVANPATH)
;;; before it reads any sentence.  It loads, in dependency order:
;;;   syn.lsp          the attribute-vector type "syn"
;;;   word-classes.lsp one word class per UD part of speech
;;;   english.lex      the hand-written lexicon (words the treebank lacks)
;;;   ewt.lex          the generated lexicon (every word of the treebank)
;;;   lexrules.lsp     the lexical rules: unknown words, lemmas and costs
;;;   tokenizer.lsp    the word splitter (UD English tokens)
;;;   grammar.lsp      the parser: categories, relations (relations.lsp),
;;;                    roots, distances (dist.txt) and the triple
;;;                    database (triples.txt)
;;;
;;; Objects made here, by name:
;;;   syn              AttInterpreterList
;;;   english          Lexicon
;;;   english-rules    LexRuleList
;;;   english-analyzer LexAnalyzer
;;;   ewt-triples      TripleDb
;;;   english-parser   VanticParser (the current parser)

(load "syn.lsp")

;; The parser's built-in attributes are looked up in "syn" once it exists.
(init-attributes)

;; Lexicon meanings written (avm ...) are vectors of "syn".  The name "avm"
;; is also the one the lexicon printer writes, so printed entries read back.
(make-avmeaning-proto syn avm)

(load "word-classes.lsp")

;; Every form of the treebank has an entry of its own, so the lexicon needs
;; no ending table: unknown forms get their readings from the guesser.
(make-lexicon english 40009)
(load-lex english "english.lex")
(load-lex english "ewt.lex")

(load "lexrules.lsp")
(make-lex-analyzer english-analyzer
  :lexicon english
  :lexical-rules english-rules
  :suggested-sentence-length 64)
(load "tokenizer.lsp")

(load "grammar.lsp")
