;;; lexrules.lsp -- the lexical rules "english-rules" of the analyzer.
;;;
;;; Applied to every sentence after the lexicon look-up: the guesser gives
;;; a reading to each word the lexicon lacks, by its shape and place; the
;;; rules after it keep, of a word's readings, the one its spelling
;;; (capitals) or its neighbour leaves little doubt about; then
;;; "reading-cost" names every item's part of speech, so that the parser
;;; weighs the readings left by their costs in the word's entry.  The
;;; shares quoted are from the training treebank.  Of the guessers the
;;; first that fits wins (a later one finds the word in the lattice
;;; already).  A word pattern matches from the start of the word; "$"
;;; ends it at the word's end.
;;;
;;; Each guess is the commonest part of speech of the words of that shape
;;; seen once in the training treebank (a stand-in for words never seen):
;;; of the capitalised ones 77% are names, of those ending in -ly 89% are
;;; adverbs, in -ing 72% verbs, in -ed 83% verbs, in -s 79% nouns.  One
;;; guess per word: every further reading multiplies the analyses.

;; A verb in the third person singular for an unknown -s word; its
;; lemma loses "s", "es" after ch, sh, x, ss, and "ies" becomes "y".
(defmacro assert-s-verb ()
  (assert (make-lexitem (low) (high) (avm avm (verb (Mood "Ind") (Number "Sing") (Person "3") (Tense "Pres") (VerbForm "Fin")))
                        :root (comp (matching-word) (reg-sub "ies$" "ys") (reg-sub "(ch|sh|x|ss)es$" "\\1s") (reg-sub "s$" "")))))

;; An article or a possessive pronoun: a noun phrase starts here.
(defmacro article-or-possessive ()
  (reg-match "([Tt]he|[Aa]n?|[Mm]y|[Yy]our|[Hh]is|[Ii]ts|[Oo]ur|[Tt]heir)$"))

;; A verb or adjective that takes an infinitive with "to" ("want to go",
;; "able to go", "have to go").
(defmacro takes-infinitive ()
  (reg-match "(want|wants|wanted|need|needs|needed|able|unable|going|trying|try|tried|tries|hope|hoped|hopes|plan|plans|planned|decided|decide|began|begin|started|start|continue|continued|seem|seems|seemed|used|supposed|likely|wish|would|like|love|hate|prefer|have|has|had|got|afford|allowed|forced|asked|told|expect|expected)$"))

;; A modal auxiliary ("can", "will"; "wo" and "ca" of "won't", "can't").
(defmacro modal-word ()
  (reg-match "(will|would|can|could|should|may|might|must|'ll|wo|ca)$"))

;; A word read as the infinitive of a verb instead.
(defmacro noun-as-verb ()
  (prog (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Inf")))))
        (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB")))))))

;; A form of "get".
(defmacro get-form ()
  (reg-match "([Gg]et|[Gg]ets|[Gg]ot|[Gg]etting|[Gg]otten)$"))

(def-rules english-rules
  ;; Emoticons are symbols (":-)", ";P").
  (guess-emoticon (& (not-in-lexicon) (word (reg-match "[:;=][-']?[]()DPpO3/|*[]+$")))
    (assert (make-lexitem (low) (high) (avm avm (sym)))))
  ;; Rules of "=" or "+" signs are symbols (10 of 12).
  (guess-symbol-rule (& (not-in-lexicon) (word (reg-match "===+$" "\\+\\+\\++$")))
    (assert (make-lexitem (low) (high) (avm avm (sym)))))
  ;; Other marks: "**", "#", "-----".
  (guess-punctuation (& (not-in-lexicon) (word (reg-match "^[^A-Za-z0-9]+$")))
    (assert (make-lexitem (low) (high) (avm avm (punct)))))
  ;; Web and e-mail addresses.
  (guess-address (& (not-in-lexicon) (word (reg-match ".*(@|://|^www\\.|\\.(com|org|net|edu)$)")))
    (assert (make-lexitem (low) (high) (avm avm (propn)))))
  ;; File names are nouns, capitalised or not ("Budget.xls", "memo.doc";
  ;; 76% in the training treebank).
  (guess-file-name (& (not-in-lexicon) (word (reg-match ".*[A-Za-z0-9]\\.(pdf|docx?|xlsx?|pptx?|html?|jpe?g|gif|png|txt|zip|csv|mp3|exe)$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Sing"))))))
  ;; Laughter, hesitation and other cries, however drawn out or
  ;; capitalised ("hahaha", "Hmmm", "LMAO", "ewww", "plz"): interjections
  ;; (all of 24 such words seen up to three times).
  (guess-interjection (& (not-in-lexicon)
                         (word (reg-match "(([Hh]a)+h?|[Hh]e(he)*h?|([Ll]o)+ls?|[Ll]mf?a+o+|[Rr]ofl|[Hh]+m+|[Uu]+m+|[Uu]+h+|[Ee]+r+m+|[Aa]+h+|[Oo]+h+|[Ee]+w+|[Yy]+a+y+|[Yy]+u+m+|[Yy]+u+c+k+|[Pp]l+[sz]+|[Ee]+h+|[Ww]+o+w+|[Oo]+o+p+s+|[Gg]+r+|[Bb]+l+a+h+|[Mm]+)$"
                                          "((HA)+H?|HE(HE)*H?|(LO)+LS?|LMF?A+O+|ROFL|H+M+|U+M+|U+H+|E+R+M+|A+H+|O+H+|E+W+|Y+A+Y+|Y+U+M+|Y+U+C+K+|PL+[SZ]+|E+H+|W+O+W+|O+O+P+S+|G+R+|B+L+A+H+|M+)$")))
    (assert (make-lexitem (low) (high) (avm avm (intj)))))
  ;; Numbers, dates, times, prices: digits and no letters.
  (guess-number (& (not-in-lexicon) (word (reg-match "^[^A-Za-z]*[0-9][^A-Za-z]*$")))
    (assert (make-lexitem (low) (high) (avm avm (num (NumForm "Digit") (NumType "Card"))))))
  ;; Capitalised words: names; but the first word of a sentence with the
  ;; ending of a common word goes on to the guesses by ending (seen once
  ;; or twice in the training treebank, first words in -ly are adverbs in
  ;; 79%, in -ing verbs in 84%, in -ed verbs in 79%).
  ;; but capitalised words with the ending of an adjective of kind or
  ;; origin are adjectives ("Geometric", "Bosnian", "Kurdish",
  ;; "Taiwanese"; 73% of such words seen once or twice after the first).
  (guess-capitalised-adjective (& (not-in-lexicon) (word (reg-match "[A-Z][a-z]+(ic|ous|ful|ive|ible|able|less|ish|ian|ese)$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos"))))))
  (guess-capitalised (seq (word (reg-match "."))
                          (& (not-in-lexicon) (word (reg-match "^[A-Z]"))))
    ($ 2 (assert (make-lexitem (low) (high) (avm avm (propn (Number "Sing")))))))
  (guess-capitalised-first (& (not-in-lexicon) (word (reg-match "^[A-Z]"))
                              (no (word (reg-match ".*[a-z](ly|ing|ed|est|tion|ness)$"))))
    (assert (make-lexitem (low) (high) (avm avm (propn (Number "Sing"))))))
  ;; After a degree adverb an adjective ("very tidy", "so excited"; 90% of
  ;; such words seen once or twice, not -ly, -s or a noun ending); after a form of "be"
  ;; and before a mark, a conjunction or the end, the predicate adjective
  ;; ("it was tacky."; 76%, not -ed, -ing, -ly or -s).
  (guess-adjective-after-degree (seq (word (reg-match "([Vv]ery|[Ss]o|[Tt]oo|[Rr]eally|[Ee]xtremely|[Pp]retty|[Qq]uite|[Mm]ore|[Mm]ost|[Ll]ess|[Ss]uper|[Rr]ather|[Ff]airly|[Ii]ncredibly)$"))
                                     (& (not-in-lexicon) (word (reg-match "[a-z]")) (no (word (reg-match ".*(ly|s|tion|ness|ment|ity|ism|ship|ance|ence)$")))))
    ($ 2 (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos")))))))
  (guess-predicate-adjective (seq (& (lexitem (att (comp (att-str-val lemma) (str= "be"))))
                                     (no (lexitem (att (comp (att-str-val upos) (str= "AUX") (is-nil))))))
                                  (& (not-in-lexicon) (word (reg-match "[a-z]")) (no (word (reg-match ".*(ed|ing|ly|s)$"))))
                                  (! ($)
                                     (& (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|CCONJ)$"))))
                                        (no (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|CCONJ)$") (is-nil))))))))
    ($ 2 (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos")))))))
  (guess-ly (& (not-in-lexicon) (word (reg-match ".*ly$")))
    (assert (make-lexitem (low) (high) (avm avm (adv)))))
  ;; Verbs' lemmas: a doubled consonant is single ("stopped" -> stop),
  ;; "-ied" is "-y", some stems end in a silent e ("located" -> locate);
  ;; in the training treebank these rules give the lemma of three in four
  ;; unseen -ed and -ing verbs.
  ;; Negated participles are adjectives ("unrelated", "unchanged": 90%).
  (guess-un-ed (& (not-in-lexicon) (word (reg-match "un.*ed$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos"))))))
  ;; An -s word after "he", "she", "it" or a relative pronoun, or before a
  ;; word that can only be a determiner, is a verb ("it evacuates", "he
  ;; recruits the"; 94% and 75% of such words seen once or twice).
  (guess-s-verb-after-subject (seq (word (reg-match "([Hh]e|[Ss]he|[Ii]t|[Ww]ho|[Ww]hich|[Tt]hat)$"))
                                   (& (not-in-lexicon) (word (reg-match "[a-z].*[^s]s$"))))
    ($ 2 (assert-s-verb)))
  (guess-s-verb-before-determiner (seq (& (not-in-lexicon) (word (reg-match "[a-z].*[^s]s$")))
                                       (& (lexitem (att (comp (att-str-val upos) (str= "DET"))))
                                          (no (lexitem (att (comp (att-str-val upos) (str= "DET") (is-nil)))))))
    ($ 1 (assert-s-verb)))
  ;; An -ing word after a word that can only be a determiner, an
  ;; adjective or a possessive pronoun is a noun ("the browsing", "their
  ;; bottling"; 68% of such words seen once or twice, verbs 16%).
  (guess-ing-noun (seq (! (& (lexitem (att (comp (att-str-val upos) (reg-match "(DET|ADJ)$"))))
                             (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN|VERB|AUX|ADV|ADP|PRON|SCONJ|CCONJ|PART|NUM|INTJ)$"))))))
                          (& (lexitem (att (comp (att-str-val Poss) (str= "Yes"))))
                             (no (lexitem (att (comp (att-str-val Poss) (str= "Yes") (is-nil)))))))
                       (& (not-in-lexicon) (word (reg-match "[a-z].*ing$"))))
    ($ 2 (assert (make-lexitem (low) (high) (avm avm (noun (Number "Sing")))))))
  (guess-ing-doubled (& (not-in-lexicon) (word (reg-match ".*(bb|dd|gg|mm|nn|pp|rr|tt)ing$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Ger")))
                          :root (comp (matching-word) (reg-sub ".ing$" "")))))
  (guess-ing-e (& (not-in-lexicon) (word (reg-match ".*[^aeiou](at|iz|is|ur|ag|uc|ok|ib|ud|ir|in|ar|as|gu|os|ov|ac|iv|av|ic|us)ing$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Ger")))
                          :root (comp (matching-word) (reg-sub "ing$" "e")))))
  (guess-ing (& (not-in-lexicon) (word (reg-match ".*ing$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Ger")))
                          :root (comp (matching-word) (reg-sub "ing$" "")))))
  (guess-ied (& (not-in-lexicon) (word (reg-match ".*ied$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (Tense "Past") (VerbForm "Part")))
                          :root (comp (matching-word) (reg-sub "ied$" "y")))))
  (guess-ed-doubled (& (not-in-lexicon) (word (reg-match ".*(bb|dd|gg|mm|nn|pp|rr|tt)ed$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (Tense "Past") (VerbForm "Part")))
                          :root (comp (matching-word) (reg-sub ".ed$" "")))))
  (guess-ed-e (& (not-in-lexicon) (word (reg-match ".*[^aeiou](at|iz|is|ur|ag|uc|ok|ib|ud|ir|in|ar|as|gu|os|ov|ac|iv|av|ic|us)ed$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (Tense "Past") (VerbForm "Part")))
                          :root (comp (matching-word) (reg-sub "d$" "")))))
  (guess-ed (& (not-in-lexicon) (word (reg-match ".*ed$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (Tense "Past") (VerbForm "Part")))
                          :root (comp (matching-word) (reg-sub "ed$" "")))))
  ;; After a subject pronoun, a verb ("we sang", "I crave"; 81% of such
  ;; words seen once or twice, adverbs in -ly most of the rest).
  (guess-verb-after-subject (& (not-in-lexicon) (word (reg-match "[a-z]+$")))
    (when (preceded-by-word (pred (reg-match "(I|[Ww]e|[Tt]hey|[Yy]ou)$")))
      (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Fin")))))))
  ;; Before an object pronoun, a verb ("slot him", "maime them"; 99% of
  ;; such words seen once or twice).
  (guess-s-verb-before-object (& (not-in-lexicon) (word (reg-match "[a-z]+[^s]s$")))
    (when (followed-by-word (pred (reg-match "(me|him|them|us|everyone|everybody)$")))
      (assert-s-verb)))
  (guess-verb-before-object (& (not-in-lexicon) (word (reg-match "[a-z]+$")))
    (when (followed-by-word (pred (reg-match "(me|him|them|us|everyone|everybody)$")))
      (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Inf")))))))
  ;; Endings of nouns and of adjectives.
  (guess-noun-ending-plural (& (not-in-lexicon) (word (reg-match ".*(tion|ment|ity|ism|ist|er|or|ance|ence|ship)s$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Plur")))
                          :root (comp (matching-word) (reg-sub "s$" "")))))
  (guess-noun-ending (& (not-in-lexicon) (word (reg-match ".*(tion|ness|ment|ity|ism|ist|er|or|ance|ence|ship)$")))
    (assert (make-lexitem (low) (high) (avm avm (noun)))))
  ;; Verbs' endings ("deploy" has none): -ize, -ify, -ate (72%).
  (guess-verb-ending (& (not-in-lexicon) (word (reg-match ".*(ize|ify|ate)$")))
    (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Inf"))))))
  ;; Superlatives (74%), lemma without -est ("hottest" -> hot, "happiest"
  ;; -> happy, "slightest" -> slight).
  (guess-est-doubled (& (not-in-lexicon) (word (reg-match ".*(bb|dd|gg|mm|nn|pp|tt)est$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Sup")))
                          :root (comp (matching-word) (reg-sub ".est$" "")))))
  (guess-iest (& (not-in-lexicon) (word (reg-match ".*iest$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Sup")))
                          :root (comp (matching-word) (reg-sub "iest$" "y")))))
  (guess-est (& (not-in-lexicon) (word (reg-match ".*est$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Sup")))
                          :root (comp (matching-word) (reg-sub "est$" "")))))
  (guess-adjective-ending (& (not-in-lexicon) (word (reg-match ".*(ous|ful|ive|able|ible|al|ic|less|ish|ary|ory|ant)$")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos"))))))
  ;; Plurals; hyphenated words ("well-known" stays whole after a prefix).
  ;; Plurals' lemmas: "-ies" is "-y", "-ches", "-shes", "-xes" lose "es".
  (guess-ies (& (not-in-lexicon) (word (reg-match ".*ies$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Plur")))
                          :root (comp (matching-word) (reg-sub "ies$" "y")))))
  (guess-es (& (not-in-lexicon) (word (reg-match ".*(ch|sh|x)es$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Plur")))
                          :root (comp (matching-word) (reg-sub "es$" "")))))
  (guess-s (& (not-in-lexicon) (word (reg-match ".*[^s]s$")))
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Plur")))
                          :root (comp (matching-word) (reg-sub "s$" "")))))
  (guess-hyphenated (& (not-in-lexicon) (word (reg-match ".*-")))
    (assert (make-lexitem (low) (high) (avm avm (adj (Degree "Pos"))))))
  ;; After "to", a modal or "not", a verb (90% of the words left here).
  (guess-verb-after-modal (& (not-in-lexicon) (word (reg-match "[a-z]")))
    (when (preceded-by-word (pred (reg-match "([Tt]o|will|would|can|could|should|may|might|must|not|n't)$")))
      (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Inf")))))))
  ;; Anything else: a noun.
  (guess-other (not-in-lexicon)
    (assert (make-lexitem (low) (high) (avm avm (noun (Number "Sing"))))))

  ;; A word read both as a name and as a common word ("Department",
  ;; "Brown"; ewt.lex gives it both when most of its capitalised uses are
  ;; names): capitalised and not first in its sentence it is the name
  ;; ("the Department of Defense"), in lower case the common word ("a
  ;; department").  A first word keeps both.
  (name-reading (& (word (reg-match "[A-Z].*[a-z]"))
                   (lexitem (att (comp (att-str-val upos) (str= "PROPN")))))
    (when (preceded-by-word (pred (reg-match ".*[A-Za-z0-9]")))
      (keep-tags (pred (att (comp (att-str-val upos) (str= "PROPN")))))))
  (common-reading (& (word (reg-match "[a-z]"))
                     (lexitem (att (comp (att-str-val upos) (str= "PROPN") (is-nil)))))
    (keep-tags (pred (att (comp (att-str-val upos) (str= "PROPN") (is-nil))))))

  ;; Function words with two readings, read by their neighbour where the
  ;; training treebank leaves little doubt: "to" before a word that can be
  ;; a verb marks the infinitive (in 97% of such uses), before a
  ;; determiner, pronoun, name or number it is a preposition (99%).
  ;; Before an -ing word that can be a verb, "to" is the subordinator of
  ;; its clause ("looking forward to seeing"; 58%, the infinitive marker
  ;; 27%).
  ;; After "according", "due", "prior", "thanks", "contrary", "owing",
  ;; "pursuant" and "opposed", "to" is the preposition but before a gerund
  ;; ("according to him", "due to rain"; 95%).
  (to-after-preposition-word (seq (word (reg-match "([Aa]ccording|[Dd]ue|[Pp]rior|[Tt]hanks|[Cc]ontrary|[Oo]wing|[Pp]ursuant|[Oo]pposed)$"))
                                  (& (word (str= "to")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                                  (no (word (reg-match ".*ing$"))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  (to-gerund (seq (& (word (str= "to")) (lexitem (att (comp (att-str-val upos) (str= "PART")))))
                  (& (word (reg-match ".*ing$")) (lexitem (att (comp (att-str-val upos) (str= "VERB"))))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (sconj))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ"))))))))
;; After a verb or adjective that takes an infinitive ("want", "able",
  ;; "have", "going"), "to" before a word that can be a noun is the
  ;; infinitive marker and that word the verb ("want to place", "able to
  ;; advance"; 97%), a verb even when the lexicon knows it only as a noun
  ;; (all of 12).
  (to-after-control-verb (seq (word (takes-infinitive))
                              (& (lexitem (att (comp (att-str-val upos) (str= "PART")))) (word (str= "to")))
                              (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                 (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(DET|PRON|PROPN|NUM|ADJ|ADV|ADP|AUX)$")))))))
    (prog ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "PART"))))))
          ($ 3 (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))))
  (noun-as-verb-after-control-verb (seq (word (takes-infinitive))
                                        (& (lexitem (att (comp (att-str-val upos) (str= "PART")))) (word (str= "to")))
                                        (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                           (no (lexitem (att (comp (att-str-val upos) (str= "NOUN") (is-nil)))))))
    (prog ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "PART"))))))
          ($ 3 (prog (assert (make-lexitem (low) (high) (avm avm (verb (VerbForm "Inf")))))
                     (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB")))))))))
  ;; Elsewhere "to" before a word that can only be a noun or an adjective
  ;; is the preposition ("to hostile fire", "subject to liens"; 80%).
  (to-before-noun (seq (no (word (takes-infinitive)))
                       (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (str= "to")))
                       (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ)$"))))
                          (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ)$") (is-nil)))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  (to-infinitive (seq (& (word (str= "to")) (lexitem (att (comp (att-str-val upos) (str= "PART")))))
                      (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "PART")))))))
  (to-preposition (seq (& (word (str= "to")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                       (lexitem (att (comp (att-str-val upos) (reg-match "(DET|PRON|PROPN|NUM)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  ;; "that" before a verb is a pronoun, the subject of a relative clause
  ;; ("the house that stands there"; 98%).
  (that-subject (seq (& (word (str= "that")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                     (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "PRON")))))))
  ;; "that" after a word that can only be a verb, before a pronoun, a
  ;; determiner, a name or an adverb, starts a complement clause ("said
  ;; that he", "know that the"; 99%).
  (that-complement (seq (& (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                           (no (lexitem (att (comp (att-str-val upos) (str= "VERB") (is-nil))))))
                        (& (word (str= "that")) (lexitem (att (comp (att-str-val upos) (str= "SCONJ")))))
                        (& (lexitem (att (comp (att-str-val upos) (reg-match "(PRON|DET|PROPN|ADV|NUM)$"))))
                           (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX|PUNCT|NOUN|ADP|PART|CCONJ)$")))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ")))))))
  ;; "that" after a form of "be" in lower case (not the "Is that" of a
  ;; question) starts the predicate clause ("the problem is that we";
  ;; 96%).
  (that-after-be (seq (word (reg-match "(is|was|are|were|be)$"))
                      (& (word (str= "that")) (lexitem (att (comp (att-str-val upos) (str= "SCONJ"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ")))))))
  ;; "that" between a preposition and a noun or an adjective is the
  ;; determiner ("in that area"; 100%).
  (that-determiner (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADP"))))
                           (no (lexitem (att (comp (att-str-val upos) (str= "ADP") (is-nil))))))
                        (word (str= "that"))
                        (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN|ADJ)$"))))
                           (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX|ADV|ADP|PRON|DET|SCONJ|PART)$")))))))
    ($ 2 (prog (assert (make-lexitem (low) (high) (avm avm (det (Number "Sing") (PronType "Dem")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "DET"))))))))
  ;; "'s" after a pronoun, determiner or adverb is "is" or "has" ("it's",
  ;; "that's", "here's"; 97%), after a noun or a name the possessive (98%).
  (s-verb (seq (lexitem (att (comp (att-str-val upos) (reg-match "(PRON|DET|ADV)$"))))
               (& (word (str= "'s")) (lexitem (att (comp (att-str-val upos) (str= "AUX"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "AUX")))))))
  (s-possessive (seq (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$"))))
                     (& (word (str= "'s")) (lexitem (att (comp (att-str-val upos) (str= "PART"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "PART")))))))
  ;; "do", "did", "does" after a question word, or first before a subject,
  ;; are auxiliaries ("how did you", "Do you"; 93% and 97%).
  (do-in-question (! (seq (word (reg-match "([Ww]hat|[Hh]ow|[Ww]hy|[Ww]here|[Ww]hen|[Ww]ho|[Ww]hich)$"))
                          (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (reg-match "(do|did|does)$"))))
                     (seq (^)
                          (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (reg-match "(D|d)(o|id|oes)$")))
                          (! (word (reg-match "([Ii]|[Yy]ou|[Hh]e|[Ss]he|[Ii]t|[Ww]e|[Tt]hey)$"))
                             (& (lexitem (att (comp (att-str-val upos) (str= "DET"))))
                                (no (lexitem (att (comp (att-str-val upos) (str= "DET") (is-nil)))))))))
    (foreach-match-component
      (when (litem)
        (keep-tags (pred (att (comp (att-str-val upos) (reg-match "(AUX|PRON|DET)$"))))))))
  ;; "have", "has", "do" before a word that can only be a verb, or before
  ;; "not", are auxiliaries (97%); before a determiner, a noun, an
  ;; adjective or "to", main verbs (99%).
  (auxiliary-before-verb (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
                                 (lexitem (att (comp (att-str-val upos) (str= "VERB")))))
                              (! (word (reg-match "(not|n't)$"))
                                 (& (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$"))))
                                    (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$") (is-nil))))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "AUX")))))))
  (verb-before-object (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
                              (lexitem (att (comp (att-str-val upos) (str= "VERB")))))
                           (! (word (str= "to"))
                              (& (lexitem (att (comp (att-str-val upos) (reg-match "(DET|NOUN|ADJ)$"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$"))))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB")))))))
  ;; "have" before an adverb and a verb is the auxiliary ("has strongly
  ;; opposed", "have always been"; 100%).
  (auxiliary-before-adverb (seq (& (word (reg-match "([Hh]ave|[Hh]as|[Hh]ad|[Hh]aving)$"))
                                   (lexitem (att (comp (att-str-val upos) (str= "AUX")))))
                                (& (lexitem (att (comp (att-str-val upos) (str= "ADV"))))
                                   (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN|VERB|AUX|ADJ|ADP|PRON|DET|SCONJ|CCONJ|PART|NUM)$"))))))
                                (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "AUX")))))))
;; A form of "get" before a past participle that can be no adjective
  ;; or noun is the auxiliary of a passive ("got tossed", "get fired";
  ;; 24 of 24 in the training treebank; "get used to" is the verb); the
  ;; lexicon lacks that reading of the forms that seldom have it.
  ;; Elsewhere a form of "get" is the verb (96%).
  (get-passive-reading (seq (& (lexitem (att (comp (att-str-val upos) (str= "VERB")))) (no (lexitem (att (comp (att-str-val upos) (str= "AUX"))))) (word (get-form)))
                            (& (word (reg-match "[a-z]+(ed|en|wn)$"))
                               (no (word (str= "used")))
                               (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                               (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|NOUN|ADV)$")))))))
    ($ 1 (assert (make-lexitem (low) (high) (avm avm (aux (lemma "get")))))))
  (get-passive (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (get-form)))
                    (& (word (reg-match "[a-z]+(ed|en|wn)$"))
                       (no (word (str= "used")))
                       (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                       (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|NOUN|ADV)$")))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "AUX")))))))
  (get-verb (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
               (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
               (word (get-form)))
    (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))
  ;; "'d" before a past participle is "had" ("I'd been", "we'd seen";
  ;; 100%), before an infinitive or an adverb "would" ("I'd go"; 100%).
  (d-had (seq (& (word (str= "'d")) (lexitem (att (comp (att-str-val lemma) (str= "have")))))
              (& (lexitem (att (comp (att-str-val VerbForm) (str= "Part"))))
                 (lexitem (att (comp (att-str-val Tense) (str= "Past"))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val lemma) (str= "have")))))))
  (d-would (seq (& (word (str= "'d")) (lexitem (att (comp (att-str-val lemma) (str= "would")))))
                (! (lexitem (att (comp (att-str-val VerbForm) (str= "Inf"))))
                   (lexitem (att (comp (att-str-val upos) (str= "ADV"))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val lemma) (str= "would")))))))
  ;; "there" before a form of "be" is the expletive subject (98%), before
  ;; a mark, a preposition or a conjunction the adverb (100%).
  (there-subject (seq (& (word (str= "there")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                      (lexitem (att (comp (att-str-val upos) (str= "AUX")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "PRON")))))))
  (there-adverb (seq (& (word (str= "there")) (lexitem (att (comp (att-str-val upos) (str= "ADV")))))
                     (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|ADP|CCONJ)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV")))))))
  ;; A preposition before a gerund introduces a clause ("by making",
  ;; "of doing", "about being"): a subordinating conjunction (90%; not the
  ;; particle "up").
  (preposition-before-gerund (seq (& (no (word (str= "up")))
                                     (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                                  (& (word (reg-match ".*ing$"))
                                     (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$") (is-nil)))))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (sconj))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ"))))))))
  ;; A preposition before an -ing word that can also be a noun, itself
  ;; before a determiner or a pronoun, starts a clause with that verb
  ;; ("for fixing my garage", "of building a wall"; 97%).
  (preposition-before-gerund-object
      (seq (& (no (word (str= "up")))
              (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
           (& (word (reg-match ".*ing$"))
              (lexitem (att (comp (att-str-val upos) (str= "VERB")))))
           (& (lexitem (att (comp (att-str-val upos) (reg-match "(DET|PRON)$"))))
              (no (lexitem (att (comp (att-str-val upos) (reg-match "(DET|PRON)$") (is-nil)))))))
    (prog ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (sconj))))
                     (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ")))))))
          ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))))
  ;; "be" after the expletive "there" is the main verb of the sentence
  ;; ("there is a problem"; 100% in the training treebank).
  (existential-be (seq (& (word (str= "there")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                       (lexitem (att (comp (att-str-val lemma) (str= "be")))))
    ($ 2 (prog (assert (make-lexitem (low) (high) (avm avm (verb (lemma "be")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))))
  ;; So after "there" and an auxiliary ("there will be", "there have
  ;; been"; 93%).
  (existential-be-after-auxiliary
      (seq (& (word (reg-match "[Tt]here$")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
           (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
              (no (lexitem (att (comp (att-str-val upos) (str= "AUX") (is-nil))))))
           (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (reg-match "(be|been)$"))))
    ($ 3 (prog (assert (make-lexitem (low) (high) (avm avm (verb (lemma "be")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))))
  ;; "there" after a form of "be", before a determiner, noun, pronoun,
  ;; number or adjective, is the expletive subject of a question ("is
  ;; there any"; 93%).
  (there-subject-of-question
      (seq (word (reg-match "([Ii]s|[Ww]as|[Aa]re|[Ww]ere)$"))
           (& (word (str= "there")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
           (lexitem (att (comp (att-str-val upos) (reg-match "(DET|NOUN|PRON|NUM|ADJ)$")))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "PRON")))))))
  ;; The form of "be" before that "there" is the existential verb ("are
  ;; there any"; 97%).
  (existential-be-in-question
      (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (reg-match "([Ii]s|[Ww]as|[Aa]re|[Ww]ere)$")))
           (& (word (str= "there")) (no (lexitem (att (comp (att-str-val upos) (str= "PRON") (is-nil)))))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (verb (lemma "be")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "VERB"))))))))
  ;; "no" before a mark or the end is the interjection ("no, it was";
  ;; 100%).
  (no-interjection (seq (& (word (reg-match "[Nn]o$")) (lexitem (att (comp (att-str-val upos) (str= "INTJ")))))
                        (! ($)
                           (& (lexitem (att (comp (att-str-val upos) (str= "PUNCT"))))
                              (no (lexitem (att (comp (att-str-val upos) (str= "PUNCT") (is-nil))))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "INTJ")))))))
  ;; "no" before a word that can be a noun or an adjective, and not an
  ;; adverb or a mark, is the determiner ("no doubt", "no legal grounds";
  ;; 97%).
  (no-determiner (seq (& (word (reg-match "[Nn][Oo]$")) (lexitem (att (comp (att-str-val upos) (str= "DET")))))
                      (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ|PROPN|NUM)$"))))
                         (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADV|PUNCT|INTJ)$")))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET")))))))
  ;; A word in lower case that can be a verb, after "to", a modal, "not"
  ;; or a subject pronoun, is the verb ("to work", "we drink"; 97%).
  (verb-after-subject (seq (word (reg-match "(to|will|would|can|could|should|may|might|must|'ll|'d|wo|ca|not|n't|[Ii]|[Yy]ou|[Hh]e|[Ss]he|[Ii]t|[Ww]e|[Tt]hey)$"))
                           (& (word (reg-match "[a-z]"))
                              (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$"))))
                              (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$") (is-nil))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))))
  ;; A word in lower case, not a plural, that the lexicon knows only as
  ;; a noun (or a name), after a modal, or a modal and "not", is the verb
  ;; ("could advice me", "can't blog", "will surprise"; 8 of 10 in the
  ;; training treebank).
  (noun-as-verb-after-modal (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (modal-word)))
                                 (& (word (reg-match "[a-z]+([^s]|ss)$"))
                                    (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                    (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX|ADJ|ADV|ADP|PRON|DET|NUM|PART|SCONJ|CCONJ|INTJ)$")))))))
    ($ 2 (noun-as-verb)))
  (noun-as-verb-after-negated-modal (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX")))) (word (modal-word)))
                                         (word (reg-match "(not|n't)$"))
                                         (& (word (reg-match "[a-z]+([^s]|ss)$"))
                                            (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                            (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX|ADJ|ADV|ADP|PRON|DET|NUM|PART|SCONJ|CCONJ|INTJ)$")))))))
    ($ 3 (noun-as-verb)))
  ;; A word that can be a noun or a verb, between a word that can only be
  ;; a noun or a name and a mark, is the noun: the head of a compound
  ;; ("the asset purchase.", "a bottling plant,"; 84%); not an -s word
  ;; or a past tense, which may be the verb of that noun ("the system
  ;; works.", "prices rose.").
  (noun-after-noun (seq (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$"))))
                           (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$") (is-nil))))))
                        (& (no (word (reg-match ".*s$")))
                           (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                           (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                           (no (lexitem (att (comp (att-str-val Tense) (str= "Past")))))
                           (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$"))))))
                        (& (lexitem (att (comp (att-str-val upos) (str= "PUNCT"))))
                           (no (lexitem (att (comp (att-str-val upos) (str= "PUNCT") (is-nil)))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN")))))))
  ;; "this", "these", "those" after a word that can only be a preposition
  ;; or only a verb, before a word that can be a noun or a verb, are the
  ;; determiner of that noun ("on this matter", "love this park"; 82%).
  (determiner-of-object (seq (& (lexitem (att (comp (att-str-val upos) (reg-match "(ADP|VERB)$"))))
                                (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADP|VERB)$") (is-nil))))))
                             (& (word (reg-match "(this|these|those)$")) (lexitem (att (comp (att-str-val upos) (str= "DET")))))
                             (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                                (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$")))))))
    (prog ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET"))))))
          ($ 3 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  ;; Wherever they stand, before such a word with no ending of a plural,
  ;; a third person or a past ("this sort", "so this move"), they
  ;; are its determiner too (98%; "this left" is the pronoun).
  (determiner-of-noun (seq (& (lexitem (att (comp (att-str-val upos) (str= "DET")))) (word (reg-match "([Tt]his|[Tt]hese|[Tt]hose)$")))
                           (& (no (word (reg-match ".*s$")))
                              (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                              (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                              (no (lexitem (att (comp (att-str-val Tense) (str= "Past")))))
                              (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$")))))))
    (prog ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET"))))))
          ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  ;; "these" and "those" so before such a word in -s ("those details",
  ;; "these dates"; 5 of 5).
  (determiner-of-plural-noun (seq (& (lexitem (att (comp (att-str-val upos) (str= "DET")))) (word (reg-match "([Tt]hese|[Tt]hose)$")))
                                  (& (word (reg-match ".*s$"))
                                     (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                     (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                                     (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$")))))))
    (prog ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET"))))))
          ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  ;; A word that can be a noun or a verb, before a word that can only be
  ;; an auxiliary, is the noun, its subject ("the talk was", "this move
  ;; will"; 97%), unless a subject pronoun, "to" or a modal comes before.
  (noun-before-auxiliary (seq (! (^) (no (word (reg-match "(to|will|would|can|could|should|may|might|must|'ll|'d|wo|ca|not|n't|[Ii]|[Yy]ou|[Hh]e|[Ss]he|[Ii]t|[Ww]e|[Tt]hey|[Ww]ho|[Tt]hat|[Ww]hich)$"))))
                              (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                 (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$"))))))
                              (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
                                 (no (lexitem (att (comp (att-str-val upos) (str= "AUX") (is-nil)))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN")))))))
  ;; "this", "those" before a noun or an adjective are determiners (98%),
  ;; before a verb, a preposition or a mark pronouns (97%).
  (determiner-before-noun (seq (& (lexitem (att (comp (att-str-val upos) (str= "DET"))))
                                  (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                               (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ|PROPN|NUM)$"))))
                                  (no (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET")))))))
  (pronoun-before-verb (seq (& (lexitem (att (comp (att-str-val upos) (str= "DET"))))
                               (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                            (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX|ADP|PUNCT)$")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "PRON")))))))
  ;; "about" and "over" before a number or a symbol are adverbs ("about
  ;; 50", "over $100"; 91%); "about" before any other word but a verb the
  ;; preposition (82%).  "up" and "off" are prepositions wherever they
  ;; stand (the treebank's particles too: "pick up"; 79%).
  (adverb-before-number (seq (& (word (reg-match "(about|over)$"))
                                (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                             (lexitem (att (comp (att-str-val upos) (reg-match "(NUM|SYM)$")))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (adv))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV"))))))))
  (about-preposition (seq (& (word (reg-match "[Aa]bout$")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                          (no (lexitem (att (comp (att-str-val upos) (reg-match "(NUM|SYM|VERB|AUX)$"))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  (particle-preposition (& (word (reg-match "([Uu]p|[Oo]ff)$")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
    (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP"))))))
  ;; A day after its month is a noun ("May 5th", "on February 3rd"; all
  ;; of 28 in the training treebank).
  (day-after-month (seq (word (reg-match "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\\.?$"))
                        (word (reg-match "[0-9]+(st|nd|rd|th)$")))
    ($ 2 (prog (assert (make-lexitem (low) (high) (avm avm (noun (Number "Sing") (NumForm "Combi") (NumType "Ord")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  ;; "out of" and "outside of" start with a preposition (99%), and so does
  ;; "along with" (86%).
  (out-of (! (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (reg-match "([Oo]ut|[Oo]utside)$")))
                  (word (str= "of")))
             (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (reg-match "[Aa]long$")))
                  (word (str= "with"))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  ;; A preposition of place or time with nothing after it, before a mark
  ;; (not a bracket or a quote), a conjunction or the end, is the adverb
  ;; ("come in.", "later on,", "the year before"; 74%).
  (adverb-before-mark (seq (& (word (reg-match "([Ii]n|[Oo]n|[Aa]round|[Oo]ver|[Bb]efore|[Aa]fter|[Ii]nside|[Oo]utside|[Aa]long|[Aa]cross|[Bb]ehind|[Aa]bove|[Bb]elow)$"))
                              (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                           (! ($)
                              (& (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|CCONJ)$"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|CCONJ)$") (is-nil)))))
                                 (no (word (reg-match "[-(\"'/`]"))))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (adv))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV"))))))))
  ;; "as" before an adjective or adverb and a second "as" ("as soon as",
  ;; "as good as"), or before "well", "far", "soon", "long", is the adverb
  ;; of degree (99% of either in the training treebank).
  (as-degree (seq (& (word (reg-match "[Aa]s$")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                  (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV)$"))))
                  (word (str= "as")))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (adv))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV"))))))))
  (as-well (seq (& (word (reg-match "[Aa]s$")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                (word (reg-match "(well|far|soon|long)$")))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (adv))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV"))))))))
  ;; "right" before an adverb of time or place or a preposition is the
  ;; adverb ("right now", "right after"; 97%).
  (right-adverb (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADV")))) (word (reg-match "[Rr]ight$")))
                     (word (reg-match "(now|away|here|there|then|at|in|on|after|before|back|behind|next)$")))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV")))))))
  ;; "as" after or before "such" is the preposition ("such as Paris", "as
  ;; such"; 90%).
  (as-such (! (seq (word (reg-match "[Ss]uch$"))
                   (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (str= "as"))))
              (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (reg-match "[Aa]s$")))
                   (word (str= "such"))))
    (foreach-match-component
      (when (litem)
        (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP"))))))))
  ;; A word that can be an adjective, before a noun, is the adjective
  ;; ("a hard time", "the top floor"; 93%); one that can also be a noun,
  ;; before a mark or a preposition, the noun ("the top of"; 84%).
  (adjective-before-noun (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADJ"))))
                                 (lexitem (att (comp (att-str-val upos) (reg-match "(ADV|NOUN)$")))))
                              (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$") (is-nil)))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADJ")))))))
  (noun-before-mark (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADJ"))))
                            (lexitem (att (comp (att-str-val upos) (str= "NOUN")))))
                         (& (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|ADP)$"))))
                            (no (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|ADP)$") (is-nil)))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN")))))))
  ;; A word that can be an adjective or an adverb, after a form of "be"
  ;; and before a mark, a preposition, "to", a subordinator or a
  ;; conjunction, is the predicate adjective ("is likely to", "it is hard
  ;; to", "I am well ."; 92%).
  (predicate-adjective (seq (word (reg-match "([Ii]s|[Ww]as|[Aa]re|[Ww]ere|[Bb]e|[Bb]een|[Aa]m|[Bb]eing|'s|'m|'re)$"))
                            (& (lexitem (att (comp (att-str-val upos) (str= "ADJ"))))
                               (lexitem (att (comp (att-str-val upos) (str= "ADV")))))
                            (& (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|ADP|SCONJ|PART|CCONJ)$"))))
                               (no (lexitem (att (comp (att-str-val upos) (reg-match "(PUNCT|ADP|SCONJ|PART|CCONJ)$") (is-nil)))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADJ")))))))
  ;; A word that can be an adjective or an adverb, before "of" or "than",
  ;; is the adjective ("most of", "more than"; 82%).
  (adjective-before-comparison (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADJ"))))
                                       (lexitem (att (comp (att-str-val upos) (str= "ADV")))))
                                    (word (reg-match "(of|than)$")))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADJ")))))))
  ;; A word that can be a noun or a verb, after a word that can only be
  ;; a determiner or only an adjective, is the noun ("the talk", "a long
  ;; walk"; 95% after either); so after a word that can only be a
  ;; possessive pronoun ("my talk", "their walk"; 98%) and after a
  ;; possessive "'s" ("the company's plant"; 97%).
  (noun-after-determiner (seq (! (& (lexitem (att (comp (att-str-val upos) (reg-match "(DET|ADJ)$"))))
                                    (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN|VERB|AUX|ADV|ADP|PRON|SCONJ|CCONJ|PART|NUM|INTJ)$"))))))
                                 (& (lexitem (att (comp (att-str-val Poss) (str= "Yes"))))
                                    (no (lexitem (att (comp (att-str-val Poss) (str= "Yes") (is-nil))))))
                                 (& (word (str= "'s"))
                                    (no (lexitem (att (comp (att-str-val upos) (str= "PART") (is-nil)))))))
                              (& (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))
                                 (lexitem (att (comp (att-str-val upos) (str= "VERB"))))
                                 (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|ADP|PRON|DET|PROPN|AUX)$")))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN")))))))
  ;; A word that can be an adjective or an adverb, but no noun or
  ;; preposition ("the above mentioned"), after a word that can only be a
  ;; determiner or a possessive pronoun, is the adjective ("the first",
  ;; "his only", "an early"; 90%), but for the adverbs of degree ("the
  ;; most", "any more").
  (adjective-after-determiner (seq (! (& (lexitem (att (comp (att-str-val upos) (str= "DET"))))
                                         (no (lexitem (att (comp (att-str-val upos) (str= "DET") (is-nil))))))
                                      (& (lexitem (att (comp (att-str-val Poss) (str= "Yes"))))
                                         (no (lexitem (att (comp (att-str-val Poss) (str= "Yes") (is-nil)))))))
                                   (& (lexitem (att (comp (att-str-val upos) (str= "ADJ"))))
                                      (lexitem (att (comp (att-str-val upos) (str= "ADV"))))
                                      (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADP)$")))))
                                      (no (word (reg-match "([Mm]ost|[Mm]ore|[Ll]ess|[Ll]east|[Mm]uch|[Ff]urther|[Ll]onger)$")))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADJ")))))))
    ;; A word the lexicon knows only as a verb, not a participle, after an
  ;; article or a possessive pronoun, is a noun ("the battles", "a
  ;; try", "their offers"; 74% in the training treebank, the verb 24%).
  (verb-as-plural-noun (seq (word (article-or-possessive))
                            (& (word (reg-match "[a-z]+[^s]s$"))
                               (no (lexitem (att (comp (att-str-val upos) (str= "VERB") (is-nil)))))))
    ($ 2 (prog (assert (make-lexitem (low) (high) (avm avm (noun (Number "Plur")))
                                     :root (comp (matching-word) (reg-sub "ies$" "ys") (reg-sub "(ch|sh|x|ss)es$" "\\1s") (reg-sub "s$" ""))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  (verb-as-singular-noun (seq (word (article-or-possessive))
                              (& (word (reg-match "[a-z]+([^s]|ss)$"))
                                 (no (word (reg-match ".*(ed|ing|en|wn)$")))
                                 (no (lexitem (att (comp (att-str-val upos) (str= "VERB") (is-nil)))))))
    ($ 2 (prog (assert (make-lexitem (low) (high) (avm avm (noun (Number "Sing")))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN"))))))))
  ;; "what" before a word that can only be a noun or an adjective is the
  ;; determiner ("what kind"; 82%), before any other word the pronoun
  ;; ("what we need", "what is"; 98%).
  (what-determiner (seq (& (word (reg-match "[Ww]hat$")) (lexitem (att (comp (att-str-val upos) (str= "DET")))))
                        (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ)$"))))
                           (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ)$") (is-nil)))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET")))))))
  (what-pronoun (seq (& (word (reg-match "[Ww]hat$")) (lexitem (att (comp (att-str-val upos) (str= "PRON")))))
                     (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|ADJ)$"))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "PRON")))))))
  ;; "all" after a word that can only be an auxiliary is the adverb ("we
  ;; are all set"; 77%), before a word that can be no adjective, adverb
  ;; or verb the determiner ("all the", "all of"; 98%).
  (all-adverb (seq (& (lexitem (att (comp (att-str-val upos) (str= "AUX"))))
                      (no (lexitem (att (comp (att-str-val upos) (str= "AUX") (is-nil))))))
                   (& (word (reg-match "[Aa]ll$")) (lexitem (att (comp (att-str-val upos) (str= "ADV"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV")))))))
  (all-determiner (seq (& (word (reg-match "[Aa]ll$")) (lexitem (att (comp (att-str-val upos) (str= "DET")))))
                       (no (lexitem (att (comp (att-str-val upos) (reg-match "(ADJ|ADV|VERB)$"))))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "DET")))))))
  ;; "one" after a word that can only be a determiner or an adjective is
  ;; a noun ("the one", "the right one"; 67%, a number 31%), elsewhere the
  ;; number ("one of", "one day"; 81%).
  (one-noun (seq (& (lexitem (att (comp (att-str-val upos) (reg-match "(DET|ADJ)$"))))
                    (no (lexitem (att (comp (att-str-val upos) (reg-match "(DET|ADJ)$") (is-nil))))))
                 (& (word (reg-match "[Oo]ne$")) (lexitem (att (comp (att-str-val upos) (str= "NOUN"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "NOUN")))))))
  (one-number (& (word (reg-match "[Oo]ne$")) (lexitem (att (comp (att-str-val upos) (str= "NUM")))))
    (keep-tags (pred (att (comp (att-str-val upos) (str= "NUM"))))))
  ;; "so" is the adverb ("so good", "so I left"; 91%) except before "that"
  ;; ("so that"; the conjunction 84%).
  (so-adverb (seq (& (word (reg-match "[Ss]o$")) (lexitem (att (comp (att-str-val upos) (str= "ADV")))))
                  (no (word (str= "that"))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADV")))))))
  ;; "like" after a word that can only be a noun or a name, not before a
  ;; subject pronoun, is the preposition ("countries like Fiji"; 80%).
  (like-preposition (seq (& (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$"))))
                            (no (lexitem (att (comp (att-str-val upos) (reg-match "(NOUN|PROPN)$") (is-nil))))))
                         (& (word (str= "like")) (lexitem (att (comp (att-str-val upos) (str= "ADP")))))
                         (no (lexitem (att (comp (att-str-val Case) (str= "Nom"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (str= "ADP")))))))
  ;; "like" after "look", "sound", "seem" or "feel" is no verb ("it
  ;; looks like rain", "feels like we won"; the preposition or the
  ;; subordinator in all of 66 in the training treebank).
  (like-after-linking-verb (seq (& (lexitem (att (comp (att-str-val upos) (str= "VERB")))) (word (reg-match "([Ll]ook|[Ss]ound|[Ss]eem|[Ff]eel)(s|ed|ing)?$" "([Ff]elt)$")))
                                (& (word (str= "like")) (lexitem (att (comp (att-str-val upos) (str= "VERB"))))))
    ($ 2 (keep-tags (pred (att (comp (att-str-val upos) (reg-match "(ADP|SCONJ)$")))))))
  ;; "for" before a noun or pronoun and an infinitive introduces the
  ;; clause whose subject that is ("for us to get"; 84%).
  (for-subject-infinitive (seq (& (lexitem (att (comp (att-str-val upos) (str= "ADP")))) (word (reg-match "[Ff]or$")))
                               (lexitem (att (comp (att-str-val upos) (reg-match "(PRON|NOUN|PROPN)$"))))
                               (word (str= "to"))
                               (lexitem (att (comp (att-str-val upos) (reg-match "(VERB|AUX)$")))))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (sconj))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ"))))))))
  ;; "because" is the subordinator except in "because of" (100% either
  ;; way); a preposition before "how" or "whether" introduces their
  ;; clause ("on how to", "about whether"; 76%).
  (because-conjunction (seq (& (word (reg-match "[Bb]ecause$")) (lexitem (att (comp (att-str-val upos) (str= "SCONJ")))))
                            (no (word (str= "of"))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ")))))))
  (preposition-before-how (seq (lexitem (att (comp (att-str-val upos) (str= "ADP"))))
                               (word (reg-match "(how|whether)$")))
    ($ 1 (prog (assert (make-lexitem (low) (high) (avm avm (sconj))))
               (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ"))))))))
  ;; A subordinating conjunction that can be a preposition ("as",
  ;; "before", "since") before a subject pronoun starts a clause (95%).
  (conjunction-before-subject (seq (lexitem (att (comp (att-str-val upos) (str= "SCONJ"))))
                                   (lexitem (att (comp (att-str-val Case) (str= "Nom")))))
    ($ 1 (keep-tags (pred (att (comp (att-str-val upos) (str= "SCONJ")))))))

  ;; Every reading of a word with several: the item's category becomes its
  ;; part of speech, under which the parser finds the reading's cost in the
  ;; word's (freq ...) list (ewt.lex).
  (reading-cost :act-on-all-matches (lexitem (att (defined (upos))))
    (litem (set-cate (att (att-str-val upos))))))
