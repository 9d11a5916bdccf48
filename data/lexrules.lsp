;;; lexrules.lsp -- the lexical rules "english-rules" of the analyzer.
;;;
;;; Applied to every sentence after the lexicon look-up: the guesser gives
;;; a reading to each word the lexicon lacks, by its shape.  The first rule
;;; that fits wins (a later rule finds the word in the lattice already).
;;; A pattern must match the whole word from its start.
;;;
;;; Each guess is the commonest part of speech of the words of that shape
;;; seen once in the training treebank (a stand-in for words never seen):
;;; of the capitalised ones 77% are names, of those ending in -ly 89% are
;;; adverbs, in -ing 72% verbs, in -ed 83% verbs, in -s 79% nouns.  One
;;; guess per word: every further reading multiplies the analyses.

(def-rules english-rules
  ;; Marks and symbols: ":-(", "**", "#".
  (guess-punctuation (& (not-in-lexicon) (word (reg-match "^[^A-Za-z0-9]+$")))
    (assert (make-lexitem (low) (high) (avm avm (punct (lw 1))))))
  ;; Web and e-mail addresses.
  (guess-address (& (not-in-lexicon) (word (reg-match ".*(@|://|^www\\.|\\.(com|org|net|edu)$)")))
    (assert (make-lexitem (low) (high) (avm avm (propn (lw 1))))))
  ;; Numbers, dates, times, prices: digits and no letters.
  (guess-number (& (not-in-lexicon) (word (reg-match "^[^A-Za-z]*[0-9][^A-Za-z]*$")))
    (assert (make-lexitem (low) (high) (avm avm (num (lw 1) (NumForm "Digit") (NumType "Card"))))))
  ;; Capitalised words: names.
  (guess-capitalised (& (not-in-lexicon) (word (reg-match "^[A-Z]")))
    (assert (make-lexitem (low) (high) (avm avm (propn (lw 1) (Number "Sing"))))))
  (guess-ly (& (not-in-lexicon) (word (reg-match ".*ly$")))
    (assert (make-lexitem (low) (high) (avm avm (adv (lw 1))))))
  (guess-ing (& (not-in-lexicon) (word (reg-match ".*ing$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (lw 1) (VerbForm "Ger"))))))
  (guess-ed (& (not-in-lexicon) (word (reg-match ".*ed$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (lw 1) (Tense "Past") (VerbForm "Part"))))))
  ;; Endings of nouns and of adjectives.
  (guess-noun-ending (& (not-in-lexicon) (word (reg-match ".*(tion|ness|ment|ity|ism|ist|er|or|ance|ence|ship)s?$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1))))))
  (guess-adjective-ending (& (not-in-lexicon) (word (reg-match ".*(ous|ful|ive|able|ible|al|ic|less|ish|ary)$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (lw 1) (Degree "Pos"))))))
  ;; Plurals; hyphenated words ("well-known" stays whole after a prefix).
  (guess-s (& (not-in-lexicon) (word (reg-match ".*[^s]s$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1) (Number "Plur"))))))
  (guess-hyphenated (& (not-in-lexicon) (word (reg-match ".*-")))
    (assert (make-lexitem (low) (high) (avm avm (adj (lw 1) (Degree "Pos"))))))
  ;; Anything else: a noun.
  (guess-other (not-in-lexicon)
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1) (Number "Sing")))))))
