; Lexical rules that give items to what no lexicon lists: numbers, sums of
; money, dates and the names of people and organisations.  Names are
; remembered in an antecedent list, so that a later, shorter mention of a
; name gets the item of the name it stands for.

(def-att-list entsyn
  (defattribute cat DisjAtt
    (allowable-values det verb prep noun unit month punc currency num money name)))
(make-avmeaning-proto entsyn entavm)

(make-lexicon ENTLX 101)
(lex ENTLX
  (the (entavm ((cat det)))) (a (entavm ((cat det))))
  (paid (entavm ((cat verb)))) (signed (entavm ((cat verb)))) (met (entavm ((cat verb))))
  (on (entavm ((cat prep)))) (in (entavm ((cat prep)))) (for (entavm ((cat prep))))
  (contract (entavm ((cat noun))))
  (dollars (entavm ((cat unit)))) (cents (entavm ((cat unit))))
  ($ (entavm ((cat currency))))
  (January (entavm ((cat month)))) (March (entavm ((cat month))))
  (December (entavm ((cat month))))
  (. (entavm ((cat punc)))) ("," (entavm ((cat punc)))))

(make-antecedent-list ENTNAMES)

(def-rules ENTITIES
  ; 42, 1,200, 3.5
  (number (& (not-in-lexicon) (word (reg-match "[0-9][0-9,.]*$")))
    (assert (make-lexitem (low) (high) (avm entavm ((cat num))))))
  ; $ 42: a sum of money whose parts are the currency and the amount
  (money-sign (seq (lexitem (root (str= $))) (lexitem (att (contain entsyn ((cat num))))))
    (assert (add-component
              (add-component (make-lexitem (low) (high) (avm entavm ((cat money))) :head (high))
                             ($ 1 (litem)) (str unit))
              ($ 2 (litem)) (str amount))))
  ; 42 dollars
  (money-unit (seq (lexitem (att (contain entsyn ((cat num)))))
                   (lexitem (att (contain entsyn ((cat unit))))))
    (assert (add-component
              (add-component (make-lexitem (low) (high) (avm entavm ((cat money))) :head (low))
                             ($ 1 (litem)) (str amount))
              ($ 2 (litem)) (str unit))))
  ; December 13 [, 2026]: the month with the day and the year
  (date (seq (lexitem (att (contain entsyn ((cat month)))))
             (lexitem (att (contain entsyn ((cat num)))))
             (? (seq (lexitem (root (str= ","))) (lexitem (att (contain entsyn ((cat num))))))))
    (combine-lexitems ($ 1 (litem)) day ($ 2 (litem)) year ($ 3 ($ 2 (litem)))))
  ; Smith, after John Smith: the name's item, preferred (weight -1)
  (known-name (seq (+ (& (not-in-lexicon) (word (reg-match "[A-Z][a-z]")))))
    (add-weight (find-prev-occ (low) (high) (named-obj ENTNAMES AntecedentList)) (int -1)))
  ; John Smith, Acme Widget Company
  (name (seq (+ (& (not-in-lexicon) (word (reg-match "[A-Z][a-z]")))))
    (assert (make-lexitem (low) (high) (avm entavm ((cat name))))))
  (remember-name (lexitem (att (contain entsyn ((cat name)))))
    (litem (register-name ENTNAMES))))

(make-lex-analyzer ENTPLAIN :lexicon ENTLX)
(make-lex-analyzer ENTRULED :lexicon ENTLX :lexical-rules ENTITIES)
