;;; tree-rules.lsp -- the tree rules "english-tree", applied by the parser to
;;; every dependency tree it returns.
;;;
;;; "lemma": a word whose reading names its dictionary form (ewt.lex,
;;; (lemma "go") for "went") gets that form as its root, which -conllu
;;; prints as LEMMA.  The lexicon keys stay the word forms themselves.
;;;
;;; "expletive": "it" as the subject of an adjective with a "to", "that" or
;;; "whether" clause after it stands for that clause, which is the
;;; adjective's clausal subject ("It is hard to say", "It is true that he
;;; left"; 91 of 121 such sentences of the training treebank).  Not after
;;; "likely", "sure", "certain", "bound": "it" is their subject and the
;;; infinitive their xcomp ("It is likely to rain"; 16 of 19 with "likely").

(def-tree-rules english-tree
  (down :name "lemma"
        (node (node2attvec (defined (lemma))))
        (set-root (match) (match (node2attvec (att-str-val lemma)))))
  (down :name "expletive"
        (tree (and (node2attvec (contain ((upos "ADJ"))))
                   (not (node2word (in (likely unlikely certain sure bound)))))
              (node (and (rel (in (nsubj))) (node2word (in (it)))))
              (tree (rel (in (xcomp ccomp))) (node (and (rel (in (mark))) (node2word (in (to that whether)))))))
        (and (set-rel (match 1) (str expl)) (set-rel (match 2) (str csubj)))))

(set-deps-modifier english-parser english-tree)
