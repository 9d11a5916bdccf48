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

;;; "addressee": the one object of "tell", "ask", "inform" and the like is
;;; the person addressed, an indirect object ("told reporters that ...",
;;; "ask him to go", "notify the sender"; 9 in 10 in the training treebank);
;;; beside an indirect object the other is the direct one ("told me the
;;; truth").
(def-tree-rules english-tree
  (down :name "addressee"
        (tree (and (node2word (in (tell tells told telling ask asks asked asking inform informs informed informing
                                   notify notifies notified notifying remind reminds reminded reminding
                                   assure assures assured assuring advise advises advised advising
                                   convince convinces convinced convincing urge urges urged urging
                                   warn warns warned warning)))
                   (not (exist-child (rel (in (iobj))))))
              (node (rel (in (obj)))))
        (set-rel (match 1) (str iobj))))

(set-deps-modifier english-parser english-tree)
