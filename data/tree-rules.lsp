;;; tree-rules.lsp -- the tree rules "english-tree", applied by the parser to
;;; every dependency tree it returns.
;;;
;;; "lemma": a word whose reading names its dictionary form (ewt.lex,
;;; (lemma "go") for "went") gets that form as its root, which -conllu
;;; prints as LEMMA.  The lexicon keys stay the word forms themselves.

(def-tree-rules english-tree
  (down :name "lemma"
        (node (node2attvec (defined (lemma))))
        (set-root (match) (match (node2attvec (att-str-val lemma))))))

(set-deps-modifier english-parser english-tree)
