;;; word-classes.lsp -- named word classes (aliases) of the type "syn".
;;;
;;; One class per UD part of speech.  A lexicon meaning such as
;;; (avm (noun (lemma "mouse") (Number "Plur"))) merges the class with the attributes
;;; written out.  Each class names its category of grammar.lsp ("node")
;;; and the part of speech printed in the UPOS column ("upos"); the two are
;;; the same name.  Nouns, names, pronouns, numbers and symbols also carry
;;; (cat p): once a preposition has passed its "pform" up to such a phrase,
;;; the weights key it by the preposition ("sat in the garden": sit, "in",
;;; garden) rather than by its relation.  A preposition's reading names it
;;; (ewt.lex: (adp (pform "in"))).

(alias adj   (make-av syn ((node "ADJ") (upos "ADJ"))))      ; big, other
(alias adp   (make-av syn ((node "ADP") (upos "ADP"))))      ; in, of, to (a place)
(alias adv   (make-av syn ((node "ADV") (upos "ADV"))))      ; very, not, here
(alias aux   (make-av syn ((node "AUX") (upos "AUX"))))      ; is, have, will, can
(alias cconj (make-av syn ((node "CCONJ") (upos "CCONJ"))))  ; and, or, but
(alias det   (make-av syn ((node "DET") (upos "DET"))))      ; the, a, this, some
(alias intj  (make-av syn ((node "INTJ") (upos "INTJ"))))    ; yes, please, hi
(alias noun  (make-av syn ((node "NOUN") (upos "NOUN") (cat p))))    ; dog, time
(alias num   (make-av syn ((node "NUM") (upos "NUM") (cat p))))      ; two, 2004
(alias part  (make-av syn ((node "PART") (upos "PART"))))    ; to (a verb), 's, not
(alias pron  (make-av syn ((node "PRON") (upos "PRON") (cat p))))    ; I, it, who
(alias propn (make-av syn ((node "PROPN") (upos "PROPN") (cat p))))  ; Bush, Texas
(alias punct (make-av syn ((node "PUNCT") (upos "PUNCT"))))  ; . , ( "
(alias sconj (make-av syn ((node "SCONJ") (upos "SCONJ"))))  ; that, if, because
(alias sym   (make-av syn ((node "SYM") (upos "SYM") (cat p))))      ; $ % :)
(alias verb  (make-av syn ((node "VERB") (upos "VERB"))))    ; run, saw
(alias x     (make-av syn ((node "X") (upos "X"))))          ; foreign words, typos
