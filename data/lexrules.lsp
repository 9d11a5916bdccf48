;;; lexrules.lsp -- the lexical rules "english-rules" of the analyzer.
;;;
;;; Applied to every sentence after the lexicon look-up, in this order:
;;; first the guesser, which gives readings to words the lexicon lacks by
;;; their shape (the first rule that fits wins: a later rule finds the word
;;; in the lattice already); then "reading", which turns each reading's
;;; lemma into its item's root and its cost "lw" into the item's weight.
;;;
;;; The guesser's costs follow the words seen once in the training
;;; treebank (a stand-in for words never seen): among capitalised ones,
;;; 77% are names, 15% nouns, 4% adjectives; cost 1 + 2 * -ln(share).

(def-rules english-rules
  ;; Marks and symbols: ":-(", "**", "#".
  (guess-punctuation (& (not-in-lexicon) (word (reg-match "^[^A-Za-z0-9]+$")))
    (assert (make-lexitem (low) (high) (avm avm (punct (lw 1)))))
  ;; Web and e-mail addresses.
  (guess-address (& (not-in-lexicon) (word (reg-match "(@|://|^www\\.|\\.(com|org|net|edu)$)")))
    (assert (make-lexitem (low) (high) (avm avm (propn (lw 1)))))
  ;; Numbers, dates, times, prices: digits and no letters.
  (guess-number (& (not-in-lexicon) (word (reg-match "^[^A-Za-z]*[0-9][^A-Za-z]*$")))
    (assert (make-lexitem (low) (high) (avm avm (num (lw 1) (NumForm "Digit") (NumType "Card"))))))
  ;; Capitalised words: names, now and then a noun or an adjective.
  (guess-capitalised (& (not-in-lexicon) (word (reg-match "^[A-Z]")))
    (assert (make-lexitem (low) (high) (avm avm (propn (lw 1) (Number "Sing")))))
  (guess-ly (& (not-in-lexicon) (word (reg-match "ly$")))
    (assert (make-lexitem (low) (high) (avm avm (adv (lw 1)))))
  (guess-ing (& (not-in-lexicon) (word (reg-match "ing$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (lw 1) (VerbForm "Ger")))))
  (guess-ed (& (not-in-lexicon) (word (reg-match "ed$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (lw 1) (Tense "Past") (VerbForm "Part")))))
  (guess-noun-ending (& (not-in-lexicon)
                        (word (reg-match "(tion|ness|ment|ity|ism|ist|er|or|ance|ence|ship)s?$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1)))))
  (guess-adjective-ending (& (not-in-lexicon)
                             (word (reg-match "(ous|ful|ive|able|ible|al|ic|less|ish|ary)$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (lw 1) (Degree "Pos")))))
  (guess-s (& (not-in-lexicon) (word (reg-match "[^s]s$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1) (Number "Plur")))))
  (guess-hyphenated (& (not-in-lexicon) (word (reg-match "-")))
    (assert (make-lexitem (low) (high) (avm avm (adj (lw 1) (Degree "Pos")))))
  (guess-other (not-in-lexicon)
    (assert (make-lexitem (low) (high) (avm avm (noun (lw 1) (Number "Sing")))))
