;;; grammar.lsp -- the parser "english-parser" of the bundled grammar.
;;;
;;; The grammar draws Universal Dependencies trees directly: content words
;;; head their phrases, and case markers, auxiliaries, the copula,
;;; determiners and conjunctions attach to them ("in the garden": garden
;;; heads both "in" (case) and "the" (det)).  There is one category per UD
;;; part of speech, named as the part of speech (word-classes.lsp).
;;;
;;; Each category lists its dependents in the order English puts them,
;;; from the outermost before the head to the outermost after it, each
;;; with its UD relation.  The order matters for speed as much as for
;;; accuracy: every order left free multiplies the analyses of a sentence.
;;;
;;; The grammar itself allows many analyses; the weights choose among them:
;;;   - each reading's cost (the (freq ...) lists of ewt.lex);
;;;   - per dependency, -ln of the probability of (head word, relation
;;;     key, dependent word) in the triple database "ewt-triples" (counts
;;;     of the treebank, triples.txt); the key is HEAD:relation:DEPENDENT,
;;;     for example NOUN:det:DET, and for a noun, name, pronoun or number
;;;     with a preposition HEAD:preposition:DEPENDENT (VERB:in:NOUN);
;;;   - per dependency, -ln of the probability of its length for its
;;;     relation (dist.txt);
;;;   - per sentence, the root's category (roots.lsp) and the seams
;;;     between pieces when no analysis covers the sentence.

(def-vantic-parser english-parser
  :hashtable-size 197
  :attribute-vector-type syn
  :lexical-analyzer english-analyzer
  ;; "node" only chooses a meaning's category; items do not need it.
  :lexical-attributes (node)
  ;; A word left outside every analysis costs about as much as a piece of
  ;; its own: a forced attachment is often worse than none.
  :weights-of-words (int 30)
  :dist "dist.txt")

;;; ------------------------------------------------------------------------
;;; Conditions on items, written once as macros.  They keep a dependent
;;; from taking a relation its own dependents rule out, so that the
;;; weights choose among fewer, likelier analyses.
;;; ------------------------------------------------------------------------

;;; A noun or adjective with a form of "be" before it is a predicate.
(defmacro predicate () (pitem-attvec (defined (copula))))
;;; A form of "be", which can be a copula.
(defmacro copula-form () (pitem-attvec (defined (copula))))
;;; An auxiliary that heads a clause of its own, its verb left out ("but
;;; they did n't"), serves no other verb or predicate.
(defmacro bare-auxiliary ()
  (not (or (get-modifier-by-type "nsubj") (get-modifier-by-type "advmod") (get-modifier-by-type "cc")
           (get-modifier-by-type "mark") (get-modifier-by-type "discourse"))))
(defmacro copula-serving () (and (copula-form) (bare-auxiliary)))
(defmacro auxiliary-serving () (and (not (copula-form)) (bare-auxiliary)))
;;; A finite verb ("went", "says"), as its commonest reading has it.
(defmacro finite () (pitem-attvec (contain ((VerbForm "Fin")))))

;;; A conjunct has its conjunction or comma before it ("and cats", ", dogs").
(defmacro coordinated () (or (get-modifier-by-type "cc") (get-modifier-by-type "punct")))
;;; A word with a comma and no conjunction before it is a conjunct only
;;; inside a list that goes on after it ("Paris, London and Rome") or ends
;;; the sentence ("Hot, fresh, delicious."); before a verb it is rather
;;; the subject of a clause of its own ("of the dog , the children
;;; laughed").
(defmacro list-goes-on () (pitem-following-word (in ("," "and" "or" "nor" "but" "&" "/" ";" "etc" "etc."))))
(defmacro sentence-ends () (pitem-followed-by-or-end-with-word (in ("." "!" "?" ".." "..."))))
(defmacro conjunct-by-mark ()
  (or (get-modifier-by-type "punct" (pitem-head-word (not (in (",")))))
      (and (get-modifier-by-type "punct") (or (list-goes-on) (sentence-ends)))))
;;; A phrase in brackets after a noun is rather its apposition ("the
;;; Housing Authority ( HANO )", "Joan ( 3-5213 )": 155 of the 190 nouns
;;; and names in brackets after a noun in the training treebank); it takes
;;; its closing bracket.
(defmacro parenthesized () (get-modifier-by-type "punct" (pitem-head-word (in ("(")))))
(defmacro closing-bracket () (pitem-head-word (in (")"))))
(defmacro conjunct ()
  (or (get-modifier-by-type "cc") (and (not (parenthesized)) (conjunct-by-mark))))
;;; A clause joined by a mark alone starts with it: a comma after a fronted
;;; phrase ("for al - Qaeda has appeared", "of their prophet , people
;;; had") sets off that phrase, and joins the clause to nothing.
(defmacro starts-with-mark () (pitem-head-word (reg-match "[-,;:] " "-- " "\\.\\.\\. ")))
;;; A clause after a comma with a subject of its own is no conjunct but a
;;; clause set beside the first (parataxis: "I came, I saw"); one with a
;;; conjunction, or with a comma and no subject, is a conjunct.
;;; (The pattern on the words last: it is the costly test.)
(defmacro coordinated-clause ()
  (or (get-modifier-by-type "cc") (and (not (get-modifier-by-type "nsubj")) (starts-with-mark))))
(defmacro run-on-clause ()
  (and (not (get-modifier-by-type "cc")) (get-modifier-by-type "nsubj") (starts-with-mark)))
;;; A clause with an auxiliary or subject of its own, or a finite verb.
(defmacro finite-clause () (or (get-modifier-by-type "aux") (get-modifier-by-type "nsubj") (finite)))
;;; A "to" infinitive with a subject ("a description of the work to be
;;; done") is no clause conjunct (7 of 3,500 in the training treebank).
(defmacro subject-infinitive () (and (get-modifier-by-type "nsubj") (to-infinitive)))
;;; A conjunct with a subordinator of its own ("because it rained") joins
;;; another such clause ("left because X and because Y"); otherwise it
;;; leads the clause after it (", but if you want to reach me, you can
;;; call": "call" is the conjunct, "want" its adverbial clause).
(defmacro parallel-subordinator () (or (not (pitem-modifier (adverbial-subordinator))) (subordinator)))
;;; A clause with a subject, a finite verb, or an imperative's bare verb
;;; starting the sentence.
(defmacro clause-with-subject ()
  (or (get-modifier-by-type "nsubj") (get-modifier-by-type "expl") (finite) (not (pitem-preceding-word))))
;;; A subject with a comma between it and its verb has an apposition or a
;;; clause that the comma closes.
(defmacro closed-subject ()
  (or (not (get-modifier-by-type "punct" (pitem-head-word (in (",")))))
      (pitem-modifier (or (get-modifier-by-type "appos") (get-modifier-by-type "acl:relcl") (get-modifier-by-type "acl")))))
(defmacro to-infinitive () (get-modifier-by-type "mark" (pitem-head-word (in (to)))))
(defmacro infinitive-subject ()
  (or (not (to-infinitive)) (get-modifier-by-type "aux") (get-modifier-by-type "cop")
      (pitem-modifier (pitem-preceding-word (in (for))))))
;;; After a colon, dash or dots a clause stands beside any word ("The
;;; President: I appreciate that").
(defmacro set-off-clause ()
  (and (run-on-clause) (get-modifier-by-type "punct" (pitem-head-word (in (":" "-" "--" "..." ";"))))))
;;; The conjuncts of a list hang from the first, which has neither
;;; ("apples, pears and plums": pears and plums are conjuncts of apples).
(defmacro first-conjunct () (not (coordinated)))
;;; A noun conjunct pays where the other readings are likelier: after a
;;; comma alone (703 of the 1,600 nouns and names after a comma without a
;;; conjunction in the training treebank are conjuncts, the others
;;; appositions, obliques, clauses: "John, my friend, said"), and after
;;; "and" or "or" with an auxiliary after it, where it rather is the
;;; subject of a clause of its own ("I have a dog and my mother is afraid":
;;; 1,000 subjects to 174 conjuncts).
(defmacro auxiliary-follows ()
  (pitem-following-word (in (is are was were am be been has have had will would can could should may might must do does did "'s" "'re" "'m" "'ll" "'d" "'ve" ca wo))))
(defmacro weighed-noun-conjunct ()
  (and (or (pitem-modifier (get-modifier-by-type "cc")) (pitem-add-weight 4.0))
       (or (not (pitem-modifier (and (get-modifier-by-type "cc") (auxiliary-follows)))) (pitem-add-weight 3.0))))
;;; A pronoun conjunct is an indefinite or accusative one ("a trap or
;;; something", "the kids and me"); "and I", "and what" start a clause
;;; instead (792 subjects to 46 conjuncts among nominative pronouns after
;;; a conjunction in the training treebank).
(defmacro pronoun-conjunct ()
  (and (conjunct) (or (pitem-attvec (contain ((PronType "Ind")))) (accusative))))
;;; Any other dependent has none: "and cats" is no object, only a conjunct.
(defmacro uncoordinated () (not (get-modifier-by-type "cc")))

;;; A word before a noun that modifies it has nothing after it and no
;;; subject, auxiliary or copula of its own ("the broken window", not "it
;;; is broken window"); a comma before it opens the noun's phrase, save
;;; between adjectives ("a friendly, helpful staff").
(defmacro bare-modifier ()
  (and (uncoordinated) (head-last) (not (get-modifier-by-type "nsubj")) (not (get-modifier-by-type "aux"))
       (not (predicate)) (or (not (get-modifier-by-type "punct" (pitem-head-word (in (","))))) (pitem-preceded-by ADJ))
       (not (get-modifier-by-type "det"))))
;;; Superlatives and a few other adjectives stand for a noun after a
;;; determiner ("the best", "a little", "the same": 238 determiners of an
;;; adjective in the training treebank, most of them of these).
(defmacro adjective-as-noun ()
  (or (pitem-attvec (contain ((Degree "Sup"))))
      (pitem-head-child (pitem-head-word (in (little same other above first latter few last least most))))))
;;; An adjective before a noun may have its conjuncts after it ("a small
;;; and remote village").
(defmacro coordinated-modifier () (or (bare-modifier) (and (uncoordinated) (get-modifier-by-type "conj") (not (predicate)))))
;;; A possessive pronoun before a noun ("my keys"); a comma before it
;;; belongs to the noun.
(defmacro possessor () (and (uncoordinated) (pitem-attvec (defined (Poss))) (not (get-modifier-by-type "punct"))))
;;; The possessive particle ("'s", "'") marks a possessor, nothing else.
(defmacro possessive-particle () (pitem-head-word (reg-match "'")))
;;; A noun or name with its possessive "'s" ("the company 's", "John 's");
;;; a preposition before it belongs to the noun it possesses ("about the
;;; company 's plans").
(defmacro noun-possessor ()
  (and (uncoordinated) (not (set-apart))
       (get-modifier-by-type "case" (pitem-attvec (contain ((upos "PART")))))
       (not (get-modifier :cond (pitem-attvec (contain ((upos "ADP"))))))))
;;; A noun before a noun that is part of a compound has, besides, no
;;; determiner, preposition or possessor of its own ("the car bomb",
;;; "police station chief"), and no comma: a comma before it opens the
;;; whole phrase (", self-sacrifice"), which the two readings
;;; would otherwise pack as one.
(defmacro compound-noun ()
  (and (bare-modifier) (not (get-modifier-by-type "det")) (not (get-modifier-by-type "case"))
       (not (get-modifier-by-type "punct" (pitem-head-word (in (",")))))
       (not (get-modifier-by-type "nmod:poss"))))

;;; The preposition next to a noun names the phrase for the weights
;;; ("sat in the garden" is weighed as sit, "in", garden): the first one
;;; to attach passes its form up, the others ("because of") do not.
(defmacro first-preposition () (not (get-modifier-by-type "case")))

;;; "including", "regarding", "concerning" are the preposition of the noun
;;; after them ("the Iraqis , including a group of trainees"; 84 of 88 in
;;; the training treebank).
(defmacro participle-preposition () (pitem-head-child (pitem-head-word (in (including regarding concerning)))))
;;; A noun that modifies a verb or adjective as an oblique has its
;;; preposition ("sat in the garden"); a bare noun is a subject or object,
;;; and one with "'s" a possessor.
(defmacro oblique ()
  (and (uncoordinated)
       (get-modifier-by-type "case" (or (pitem-attvec (contain ((upos "ADP")))) (get-modifier-by-type "fixed") (participle-preposition)))
       (not (predicate))))
;;; A noun after a hyphen is no conjunct: "decision - maker" is a compound
;;; (99 of 108 noun - noun pairs in the training treebank).  Such a hyphen
;;; does not set the noun off as a comma or a dash before it does.
(defmacro hyphenated ()
  (and (get-modifier-by-type "punct" (pitem-head-word (in (-)))) (not (get-modifier-by-type "cc"))))
;;; The word before a hyphen that joins it to the next ("thought-provoking"),
;;; and the word the hyphen joins it to, written without a blank between
;;; (a dash between blanks sets a phrase off: "Great service - high
;;; class").
(defmacro glued-hyphen () (pitem-head-word (reg-match "-[^ ]")))
(defmacro hyphen-part () (and (pitem-following-word (in (-))) (not (get-modifier-by-type "punct")) (head-last)))
(defmacro hyphen-joined () (get-modifier-by-type "punct" (pitem-head-word (in (-)))))
(defmacro set-apart ()
  (and (get-modifier-by-type "punct")
       (or (get-modifier-by-type "punct" (not (pitem-head-word (in (-))))) (pitem-head-word (reg-match "- ")))))
;;; A noun after a noun that modifies it has no comma before it: ", the
;;; capital" is an apposition or a conjunct.
(defmacro noun-modifier () (and (oblique) (not (set-apart))))
;;; Nor is the second noun of a hyphenated pair ("decision-maker": the
;;; first is the compound of the second, 98 of 98 noun pairs in the
;;; training treebank).
(defmacro bare-noun-modifier () (and (uncoordinated) (not (set-apart)) (not (get-modifier-by-type "case")) (not (hyphenated))))
;;; An apposition follows its noun after a comma, without a preposition
;;; ("Paris, the capital").
(defmacro apposition ()
  (and (uncoordinated) (set-apart) (not (get-modifier-by-type "case")) (not (predicate))))
;;; "am" or "pm" after a time of day.
(defmacro clock-suffix () (pitem-head-word (in (am pm a.m. p.m.))))
;;; The name of a month, spelt out or cut short.
(defmacro month-name ()
  (pitem-head-word (in (january february march april may june july august september october november december
                        jan feb mar apr jun jul aug sep sept oct nov dec))))
;;; A year, and a day with its month ("May 26", "26 May").
(defmacro year () (pitem-head-child (pitem-head-word (reg-match "^[12][0-9][0-9][0-9]$"))))
(defmacro dated-day ()
  (or (get-modifier-by-type "nmod:unmarked" (month-name))
      (pitem-preceding-word (in (january february march april may june july august september october november december
                                 jan feb mar apr jun jul aug sep sept oct nov dec)))))
;;; An initial ("M.") or a first name before one ("Jennifer M. Anderson")
;;; belongs to a person's name, which flat strings together.
(defmacro common-name () (pitem-attvec (defined (common))))
;;; A title or a word naming someone's office or trade, which describes
;;; the name after it (all such words before a name in the training
;;; treebank are nmod:desc).
(defmacro title ()
  (pitem-head-child
    (pitem-head-word (in (mr. mrs. ms. dr. dr mr mrs ms st. st president general gen. minister judge governor gov.
                          professor prof. doctor chief king queen prince princess senator sen. representative rep.
                          secretary ambassador mayor chairman spokesman spokeswoman founder attorney colonel col.
                          captain capt. lieutenant lt. sergeant sgt. commander rev. reverend father sister pope
                          sheikh ayatollah mullah imam cleric envoy officer deputy director coach)))))
;;; The nouns that name a day by its distance from today.
(defmacro day-word () (pitem-head-child (pitem-head-word (in (today tonight yesterday tomorrow)))))
;;; A word right after a determiner ("the Gaza").
(defmacro after-determiner () (pitem-preceded-by DET))
;;; A phrase right after a form of "be" ("Is the food good?").
(defmacro after-copula () (pitem-preceded-by AUX (copula-form)))
(defmacro initial-before ()
  (or (pitem-head-word (reg-match "[A-Z]\\.$")) (pitem-following-word (reg-match "[A-Z]\\.$"))))
;;; "my", "his", "their" stand before a noun and are nothing else ("mine"
;;; and "theirs" stand alone, and "her" is also the object form).
(defmacro possessive-determiner () (pitem-head-word (in (my your his its our their))))
;;; A subject has no preposition or subordinator; a comma before it belongs
;;; to its clause ("If the house is old": "If" is the mark of "old").
;;; Nor is a comma between a subject and its verb, unless the subject
;;; ends in a phrase or clause the comma closes ("The man , who was old ,
;;; left"): "Great store , highly recommended" is a noun and its
;;; participle (in the training treebank a comma follows the phrase of 9
;;; of 16,500 subjects).
(defmacro subject ()
  (and (uncoordinated) (not (set-apart)) (not (get-modifier-by-type "case")) (not (predicate))
       (not (possessive-determiner)) (not (get-modifier-by-type "mark"))
       (or (not (pitem-following-word (in (",")))) (not (head-last)))))
;;; A noun of time or measure may modify a verb without a preposition
;;; ("left last week", "waited two hours", "helps a lot").
(defmacro time-or-measure ()
  (pitem-head-child (pitem-head-word (in (time times day days night nights week weeks month months year years hour hours
                                          minute minutes second seconds decade decades century morning afternoon evening
                                          weekend summer winter spring today tomorrow yesterday tonight way ways bit lot
                                          couple)))))
;;; "last week", "this morning", "every day" name a time, not an object.
(defmacro point-in-time ()
  (and (time-or-measure) (get-modifier :cond (pitem-head-word (in (last next this every each past))))))
(defmacro bare-oblique ()
  (and (uncoordinated) (not (get-modifier-by-type "case")) (not (set-apart)) (time-or-measure)))
;;; An object has no preposition of its own.
;;; A predicate, with its copula, is no object ("are what I was asked").
(defmacro object ()
  (and (uncoordinated) (not (get-modifier-by-type "case")) (not (point-in-time)) (not (possessive-determiner))
       (not (predicate))))
;;; "to" before an infinitive is its mark, never an adverb as "not" is.
(defmacro infinitive-to () (pitem-head-word (in (to))))
;;; A predicate that can take a subject: not one with "to" before it.
(defmacro finite-predicate () (and (predicate) (not (get-modifier-by-type "mark"))))
;;; A question word, or a phrase it determines ("what kind of meal").
(defmacro question-word () (pitem-attvec (contain ((PronType "Int")))))
(defmacro question-phrase () (get-modifier :cond (question-word)))
;;; "What" opening the sentence: with a form of "be" after it, it is the
;;; predicate of the question, never the subject of a predicate noun.
(defmacro opening-what () (and (not (pitem-preceding-word)) (pitem-head-child (pitem-head-word (in (what))))))
;;; Existential "there" is an expletive: the noun after the verb is its
;;; subject.
(defmacro there () (pitem-head-word (in (there))))
(defmacro existential () (get-modifier-by-type "expl"))
;;; Pronouns show their case: "we" is never an object, "them" never a
;;; subject of a verb ("it" and "you" serve as both).
(defmacro nominative () (and (pitem-attvec (contain ((Case "Nom")))) (not (pitem-head-word (in (it you))))))
(defmacro accusative () (pitem-attvec (contain ((Case "Acc")))))

;;; A clause after a noun that modifies it is a relative clause with a
;;; relative word ("the man who left", "the place where we met") or with a
;;; pronoun subject and a missing object, never after a comma ("the book I
;;; read", but not "Last month , he left"); or a reduced
;;; clause: a verb that is not finite, with neither subject nor auxiliary
;;; ("the man sitting there", "a way to go").
(defmacro relative-pronoun () (pitem-attvec (contain ((PronType "Rel")))))
(defmacro relative-word () (get-modifier :cond (pitem-attvec (contain ((PronType "Rel"))))))
;;; After a comma only a wh-word starts a relative clause ("the city,
;;; which ..."); a clause after a comma led by "that" or a bare subject is
;;; a clause of its own ("If you see a spot in the egg, that means ...").
(defmacro comma-before () (get-modifier-by-type "punct"))
(defmacro relative-that () (get-modifier :cond (and (pitem-attvec (contain ((PronType "Rel")))) (pitem-head-word (in (that))))))
(defmacro relative-clause ()
  (and (uncoordinated)
       (or (and (relative-word) (or (not (comma-before)) (not (relative-that))))
           (and (not (comma-before)) (get-modifier-by-type "nsubj" (pitem-attvec (contain ((upos "PRON")))))
                (not (get-modifier-by-type "obj"))))))
;;; A predicate adjective is a relative clause only with its relative word
;;; ("a date that is convenient").
(defmacro relative-predicate () (and (relative-clause) (relative-word) (predicate)))
(defmacro reduced-clause ()
  (and (uncoordinated) (not (finite)) (not (relative-word)) (not (get-modifier-by-type "nsubj"))
       (not (get-modifier-by-type "aux")) (participle-or-to)
       (or (not (comma-before)) (pitem-following-word (in (","))))))
;;; A participle ("sitting", "broken") or a "to" infinitive; a bare verb
;;; after a noun or pronoun is no clause of it ("I look forward").  After a
;;; comma the clause is set off by another ("The man, sitting there,
;;; laughed"); otherwise it belongs to the verb ("fired into the crowd,
;;; killing four").
(defmacro participle () (or (pitem-attvec (contain ((VerbForm "Part")))) (pitem-attvec (contain ((VerbForm "Ger"))))))
;;; An -ing clause that opens the sentence with no comma after it is the
;;; subject of the verb or predicate that follows ("Having a pet is n't
;;; easy", "Acquiring talent gives a company ..."; 69 of the 80 clausal
;;; subjects before their head in the training treebank are -ing forms).
;;; Such an -ing word takes no complement clause: "Resolving this conflict
;;; would be ..." is no "resolving that the conflict would be" (none in
;;; the training treebank).
(defmacro opening-gerund () (and (not (pitem-preceding-word)) (ing-form)))
(defmacro gerund-subject ()
  (and (uncoordinated) (not (pitem-preceding-word)) (ing-form) (not (get-modifier-by-type "nsubj"))
       (not (get-modifier-by-type "aux")) (not (get-modifier-by-type "mark")) (not (subordinator))
       (not (pitem-following-word (in (","))))))
(defmacro participle-or-to () (or (participle) (get-modifier-by-type "mark" (pitem-head-word (in (to))))))


;;; A reduced clause after a noun: an infinitive has its "to" ("a way to
;;; go"); a bare one starts a clause of its own ("Thanks. Call me").
(defmacro noun-clause ()
  (and (reduced-clause) (or (not (pitem-attvec (contain ((VerbForm "Inf"))))) (get-modifier-by-type "mark"))))

;;; A clause after a verb: with "that" or "whether" and a subject it is a
;;; complement ("said that he left"), as with a subject and no subordinator
;;; ("think he left"); with another subordinator it is adverbial ("left
;;; because it rained"); otherwise, not finite, its subject is the verb's
;;; ("wants to go").  Before the verb, only a clause with a subordinator is
;;; adverbial ("If it rains, we stay").
;;; "when" and "whenever" lead adverbial clauses as subordinators do ("call
;;; me when you get there"), though they are adverbs of their clause (looked
;;; for only as its advmod: a walk over every modifier costs speed).
(defmacro subordinator ()
  (or (get-modifier :cond (pitem-attvec (contain ((upos "SCONJ")))))
      (get-modifier-by-type "advmod" (when-word))))
(defmacro when-word () (pitem-head-word (in (when whenever))))
(defmacro complementizer () (get-modifier :cond (pitem-head-word (in (that whether)))))
(defmacro subordinate-clause () (and (uncoordinated) (subordinator) (not (complementizer))))
;;; Before the verb and a comma, a clause led by "when", "where",
;;; "whatever" ... is adverbial too ("When it rained, we stayed home").
(defmacro wh-clause ()
  (and (uncoordinated)
       (pitem-head-word (reg-match "[Ww]hen " "[Ww]henever " "[Ww]here " "[Ww]herever " "[Ww]hatever "
                                   "[Ww]hoever " "[Hh]owever "))))
;;; So is a participle or "to" clause without a subject that starts the
;;; sentence ("Listing his priorities, he spoke"; "To be honest, ..."); a
;;; bare infinitive there is an imperative.
(defmacro fronted-participle ()
  (and (not (pitem-preceding-word)) (not (subordinator)) (not (get-modifier-by-type "nsubj"))
       (or (participle) (get-modifier-by-type "mark"))))
;;; A "to" infinitive with a subject is no complement ("asked the man to
;;; leave": "man" is the object, "to leave" the open clause).
(defmacro complement-clause ()
  (and (uncoordinated) (not (get-modifier-by-type "punct")) (get-modifier-by-type "nsubj")
       (or (not (subordinator)) (complementizer)) (not (get-modifier-by-type "mark" (infinitive-to)))))
;;; A participle or adjective with a finite auxiliary or copula and no "to"
;;; is tensed, as a finite verb is ("found the filters had been cleaned":
;;; no open clause of "found").
(defmacro tensed ()
  (and (not (get-modifier-by-type "mark"))
       (or (get-modifier-by-type "aux" (finite)) (get-modifier-by-type "cop" (finite)))))
(defmacro open-clause ()
  (and (uncoordinated) (not (get-modifier-by-type "punct")) (not (finite)) (not (subordinator))
       (not (get-modifier-by-type "nsubj")) (not (tensed))))
;;; After a noun, a complement with "that" or "whether" states its content
;;; ("the fact that he left").
(defmacro content-clause () (and (complementizer) (complement-clause)))
;;; After a comma, such a clause is adverbial too ("fired into the crowd,
;;; killing four").
(defmacro adverbial-clause ()
  (or (subordinate-clause)
      (and (uncoordinated) (get-modifier-by-type "punct") (not (finite)) (not (subordinator))
           (not (get-modifier-by-type "nsubj")))))

;;; A "to" infinitive may also say what for ("came in to get a gift",
;;; "used my card to pay"): the weights choose it or the open clause.
(defmacro purpose-clause () (and (open-clause) (get-modifier-by-type "mark" (infinitive-to))))

;;; An adverbial clause ("if you see him", "when they arrive") takes no bare
;;; complement clause: a clause with a subject after it is the main one ("If
;;; you see him you will know"; 40 in 2,700 in the treebank).  Checked on
;;; the merged item of the ccomp and of the subordinator, whichever comes
;;; last.
(defmacro adverbial-subordinator () (and (subordinator) (not (complementizer))))
(defmacro bare-complement () (get-modifier-by-type "ccomp" (not (complementizer))))

;;; After "call", "name", "become" and "consider" a noun may say what the
;;; object is or becomes ("call me a fool", "a dog named Rex", "became a
;;; member").
(defmacro naming-verb ()
  (pitem-head-child (pitem-head-word (in (call calls called calling name names named naming become becomes became
                                          becoming consider considers considered considering)))))
;;; The -ing participle ("sitting", "needing").
(defmacro ing-form ()
  (or (pitem-attvec (contain ((VerbForm "Ger")))) (pitem-attvec (contain ((Tense "Pres") (VerbForm "Part"))))))
;;; An adverb that is a predicate heads its clause and modifies nothing.
(defmacro adverb () (not (predicate)))
;;; Adverbs of place can be predicates ("I 'm here"); other adverbs after
;;; "be" modify what follows ("is temporarily at the helm").
;;; A name that opens the sentence before a comma addresses the reader
;;; ("Ginny , please see ...", "Bob , you 're in"); an interjection there
;;; is a discourse word ("Yes , it would be a punishment").
(defmacro vocative () (and (not (pitem-preceding-word)) (pitem-following-word :no-skip (in (",")))))
;;; "Thanks", "Hi", "Hey", "Hello" address the name after them ("Thanks
;;; Josh", "Hi Bob": 34 of the 60 vocatives after their head in the
;;; training treebank).
(defmacro thanks-word () (pitem-head-child (pitem-head-word (in (thanks)))))
(defmacro greeting-word () (pitem-head-child (pitem-head-word (in (hi hey hello)))))
(defmacro place-adverb ()
  (pitem-head-child (pitem-head-word (in (here there out in away back up over around on off below above together home
                                          down inside outside everywhere anywhere somewhere nowhere near abroad
                                          overseas online upstairs downstairs)))))
;;; "here", and "how" opening a question ("How is your love life?"), take
;;; "be" and the subject after it.
(defmacro here-word ()
  (or (pitem-head-child (pitem-head-word (in (here))))
      (and (not (pitem-preceding-word)) (pitem-head-child (pitem-head-word (in (how)))))))
;;; The prepositions that serve as particles of a verb ("give up", "find
;;; out", "turn off"): all but 8 of the 749 particles of the training
;;; treebank; "of", "to", "for", "with" never are.
(defmacro particle ()
  (pitem-head-word (in (up out off down back away over on in through together around aside))))
;;; Any other preposition after a verb with no noun after it is left over
;;; from a noun before ("a post I can relate to", "what he was talking
;;; about"): it ends the clause (100 of 205 such prepositions in the
;;; training treebank stand before a mark, 159 of 12,300 others).
(defmacro stranded ()
  (or (is-nil (pitem-following-word)) (pitem-following-word (in ("," "." "!" "?" ";" ":" ")" "-" "--" "..." and or but)))))
;;; Adverbs of place, direction and time take a phrase with a preposition
;;; ("back to work", "far from home", "later in the day"); others leave it
;;; to the verb ("ran right to the door", "even in winter"): of the phrases
;;; right after an adverb in the training treebank, these adverbs head 158
;;; of their 256 and all the others 71 of 611.
(defmacro adverb-with-phrase ()
  (pitem-head-child (pitem-head-word (in (back away down around far apart late later earlier first next close aside there
                                          anywhere everywhere somewhere nowhere how where west east north south
                                          regardless pursuant ahead prior)))))
;;; A determiner with a phrase of "of" heads it, as a pronoun would ("some
;;; of them left": "some" the subject, "them" its nmod; 160 such
;;; determiners in the training treebank), and determines no noun.
(defmacro of-phrase () (get-modifier-by-type "case" (pitem-head-word (in (of)))))
;;; Alone before a mark or an auxiliary, such a word stands for a noun
;;; phrase ("I want some .", "Both are good").
(defmacro lone-determiner ()
  (and (pitem-head-child (pitem-head-word (in (all some any each both either neither another))))
       (or (is-nil (pitem-following-word))
           (pitem-following-word (in ("," "." "!" "?" ";" ":" ")" are were is was have has had will would can could may might
                                      must should do did "'re" "'ve" "'ll" "'d"))))))
(defmacro determiner-phrase () (or (get-modifier-by-type "nmod") (lone-determiner)))
(defmacro determiner-before-of ()
  (and (pitem-following-word (in (of))) (pitem-head-child (pitem-head-word (in (all some any each both either))))))
;;; The categories, one per UD part of speech.  Items of the same span and
;;; visible attributes are packed together, and the conditions of a
;;; relation see only the first of them: what a condition must tell apart
;;; is made visible (a verb's head word).
;;; "most", "many", "much", "few", "more", "several" with a phrase of "of"
;;; head it, as "some" does ("many of the Iraqis": nmod; 74 in the training
;;; treebank), and serve as subject, object or oblique.
(defmacro quantity-word () (pitem-head-child (pitem-head-word (in (most many much few more several)))))
(defmacro quantity-phrase () (and (quantity-word) (get-modifier-by-type "nmod")))
(defmacro quantity-of () (and (pitem-modifiee (quantity-word)) (pitem-modifier (of-phrase))))
(def-category ADJ (visible-atts (upos))     ; adjective: big, other, new
  ;; An adjective with a subject has its copula ("Is it possible?").
  (full-pitem-cond (or (not (get-modifier-by-type "nsubj")) (predicate))))
(def-category ADP (visible-atts (upos)))    ; adposition: in, of, to, for
(def-category ADV (visible-atts (upos))     ; adverb: very, not, here, also
  ;; An adverb of place before another need not modify it ("I 'm here
  ;; now"): the weights choose.
  (minimal-modifier-cond (not (place-adverb))))
(def-category AUX (visible-atts (upos)))    ; auxiliary and copula: is, have, will, can
(def-category CCONJ (visible-atts (upos)))  ; coordinating conjunction: and, or, but
(def-category DET (visible-atts (upos)))    ; determiner: the, a, this, some
(def-category INTJ (visible-atts (upos)))   ; interjection: yes, please, hi
(def-category NOUN (visible-atts (upos)))   ; noun: time, people, dog
(def-category NUM (visible-atts (upos)))    ; numeral: two, 2004, 5:30
(def-category PART (visible-atts (upos)))   ; particle: to (before a verb), 's, not
(def-category PRON (visible-atts (upos)))   ; pronoun: I, it, who, that
(def-category PROPN (visible-atts (upos))   ; proper noun: Bush, Texas, Google
  (minimal-modifier-cond (not (pitem-attvec (contain ((upos "ADJ")))))))
(def-category PUNCT (visible-atts (upos)))  ; punctuation: . , ( "
(def-category SCONJ (visible-atts (upos)))  ; subordinating conjunction: that, if, because
(def-category SYM (visible-atts (upos)))    ; symbol: $ % :)
;;; "If you prefer to pay" headed by "prefer" (with its subordinator) and
;;; headed by "pay" (with "If you prefer" as its clause) are two items.
(def-category VERB (visible-atts (upos lexitem))    ; verb: run, saw, given
  ;; An -ing participle with a subject has its auxiliary ("Are you
  ;; coming?"; "students needing help" is no clause).  A past participle
  ;; can not tell: its reading is also the past tense.
  ;; "including", "regarding" and "concerning" with an object have their
  ;; auxiliary too: without it they are the object's preposition.
  (full-pitem-cond (and (or (not (get-modifier-by-type "nsubj")) (not (ing-form)) (get-modifier-by-type "aux"))
                        (or (not (get-modifier-by-type "obj")) (not (participle-preposition)) (get-modifier-by-type "aux")))))
(def-category X (visible-atts (upos)))      ; other: foreign words, typos

;;; ------------------------------------------------------------------------
;;; Shared edges.  Every phrase may begin with a conjunction and commas
;;; ("and the dog", ", which ...") and end with punctuation: in a list
;;; "A, B and C" the comma and "and" attach to the conjunct after them,
;;; the conjuncts to the first one (conj).
;;; ------------------------------------------------------------------------

;;; Fixed expressions: the first word heads, the others are fixed to it.
;;; Headed by an adjective, adverb or verb, they are a noun's preposition
;;; ("due to the rain", "such as Paris", "according to him", "instead of
;;; tea", "prior to 2004"), its conjunction ("rather than") or a number's
;;; adverb ("more than 20", "less than $ 5"); "as well" is an adverb.
(defmacro fixed-head () (pitem-head-child (pitem-head-word (in (due such prior according instead rather more less)))))
;;; "more than" and "less than" are fixed only before a number ("more than
;;; 20"); elsewhere "than" starts a phrase of its own ("more than you").
(defmacro before-number ()
  (pitem-following-word (reg-match "[0-9$]" "one$" "two$" "three$" "four$" "five$" "six$" "seven$" "eight$" "nine$" "ten$"
                                   "a$" "half$" "dozen$" "hundred")))
(defmacro fixed-word ()
  (and (pitem-head-word (in (to as of than)))
       (or (not (pitem-head-word (in (than)))) (before-number) (pitem-preceding-word (in (rather))))))
;;; The second word of such an expression is nothing else ("due to the
;;; rain": "to" is fixed to "due", not the noun's preposition).
(defmacro fixed-second-word ()
  (and (pitem-preceding-word (in (due such prior according instead rather more less))) (fixed-word)))
(defmacro fixed-expression (heads) (and (get-modifier-by-type "fixed") (pitem-head-child (pitem-head-word (in heads)))))
(defmacro multiword-preposition () (fixed-expression (due such prior according instead)))
(defmacro multiword-conjunction () (fixed-expression (rather)))
(defmacro multiword-comparative () (fixed-expression (more less)))
(defmacro as-word () (pitem-head-child (pitem-head-word (in (as)))))
(defmacro as-before-well () (and (pitem-following-word (in (well))) (as-word)))
;;; "of course" is an adverb of two words, its "of" no preposition of
;;; "course".
(defmacro of-course () (get-modifier-by-type "fixed" (pitem-head-word (in (course)))))
(defmacro of-before-course () (and (pitem-following-word (in (course))) (pitem-head-word (in (of)))))

;;; ------------------------------------------------------------------------
;;; Nouns: [and ,] [in] [the|my] [two|big]... [court]... NOUN
;;;        [of the city | who left | , the capital | and cats | .]...
;;; A noun with a copula before it is a predicate and heads the clause:
;;; "he is a doctor" (doctor: nsubj he, cop is, det a).
;;; ------------------------------------------------------------------------
;;; A quotation mark may open a noun or name after its determiner,
;;; preposition or adjectives ("the contentious " Legal Framework Order "",
;;; "as ' terrorists '": about 150 such in the training treebank).
(defmacro quotation-mark () (pitem-head-word (in ("\"" "'" "``" "''"))))
;;; Such a noun or name takes the closing mark too ("a "new" home").
(defmacro quoted () (get-modifier-by-type "punct" (quotation-mark)))
(def-modifiers NOUN
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc")) (SCONJ (dep-type "mark")) (ADV (dep-type "cc") (max-dist 4) (modifier-cond (multiword-conjunction))))
  ;; A predicate noun, like a verb, may have an adverb or oblique before
  ;; its subject ("Here is a tip", "In June he was a student", "In 2004 it
  ;; was a hit").
  (? (ADV (dep-type "advmod") (max-dist 12) (modifier-cond (not (here-word))) (modifiee-cond (predicate)))
     (NOUN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (PROPN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (NUM (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (PRON (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (INTJ (dep-type "discourse") (max-dist 12) (modifiee-cond (predicate)))
     (PROPN (dep-type "vocative") (max-dist 12) (modifier-cond (vocative)) (modifiee-cond (predicate))))
  (? (PUNCT (dep-type "punct")))
  (? :minimal (PRON (dep-type "nsubj") (max-dist 6) (modifier-cond (and (subject) (not (opening-what)))) (modifiee-cond (predicate))) (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (VERB (dep-type "csubj") (max-dist 8) (modifier-cond (gerund-subject)) (modifiee-cond (predicate))))
  ;; A form of "be" before a noun need not be its copula ("is the
  ;; man who left"), nor a determiner its own ("the city council"): the
  ;; weights choose.
  (* (AUX (dep-type "cop") (percolate copula) (max-dist 6) (modifier-cond (copula-serving)))
     (AUX (dep-type "aux") (max-dist 6) (modifier-cond (auxiliary-serving)))
     (ADV (dep-type "advmod") (max-dist 6) (modifier-cond (and (adverb) (not (here-word)))) (modifiee-cond (predicate))))
  (* (PART (dep-type "advmod") (max-dist 5) (modifier-cond (not (possessive-particle)))) (ADV (dep-type "advmod") (max-dist 5) (modifier-cond (and (not (get-modifier-by-type "fixed")) (adverb)))))
  (* (ADP (dep-type "case") (max-dist 6) (percolate pform) (modifier-cond (not (or (fixed-second-word) (of-before-course)))) (modifiee-cond (first-preposition)))
     (ADP (dep-type "case") (max-dist 6) (modifier-cond (not (fixed-second-word))) (modifiee-cond (not (first-preposition))))
     (ADJ (dep-type "case") (max-dist 6) (modifier-cond (multiword-preposition)))
     (ADV (dep-type "case") (max-dist 6) (modifier-cond (multiword-preposition)))
     (VERB (dep-type "case") (max-dist 6) (modifier-cond (or (multiword-preposition) (participle-preposition)))))
  ;; A possessive pronoun belongs to the noun after it ("my keys"); a noun
  ;; with "'s" may ("the company 's profits").
  ;; "today", "tonight", "yesterday", "tomorrow" take none of these (the
  ;; training treebank has none): "her cpa today".
  ;; "all", "both", "half" before a possessor ("all my money").
  (? (DET (dep-type "det:predet") (max-dist 3) (modifiee-cond (get-modifier-by-type "nmod:poss"))))
  (? (PRON (dep-type "nmod:poss") (max-dist 5) (modifier-cond (possessor)) (modifiee-cond (not (day-word)))))
  (? (NOUN (dep-type "nmod:poss") (max-dist 6) (modifier-cond (noun-possessor)))
     (PROPN (dep-type "nmod:poss") (max-dist 6) (modifier-cond (noun-possessor))))
  (* (DET (dep-type "det") (max-dist 8) (modifier-cond (not (determiner-phrase))) (modifiee-cond (not (day-word)))))
  ;; A participle, number or adjective before a noun may modify it ("the
  ;; broken window", "two big dogs"), but need not ("ate pizza", "gave
  ;; them two"): no :minimal here.
  (* (VERB (dep-type "amod") (max-dist 3) (modifier-cond (bare-modifier))))
  (* (NUM (dep-type "nummod") (max-dist 4) (modifier-cond (bare-modifier))) (ADJ (dep-type "amod") (max-dist 4) (modifier-cond (coordinated-modifier)) (modifiee-cond (not (day-word)))))
  (? (PUNCT (dep-type "punct") (max-dist 4) (modifier-cond (quotation-mark))))
  (* :minimal (NOUN (dep-type "compound") (max-dist 3) (modifier-cond (compound-noun)) (modifiee-cond (not (day-word)))
                   (merged-cond (or (not (pitem-modifier (get-modifier-by-type "amod"))) (pitem-add-weight 2.0))))
     (PROPN (dep-type "compound") (max-dist 3) (modifier-cond (compound-noun)) (modifiee-cond (not (day-word)))
            (merged-cond (or (not (pitem-modifier (get-modifier-by-type "amod"))) (pitem-add-weight 2.0)))))
  ;; A hyphen right before the noun joins the word before to it
  ;; ("decision - maker", "a 15 - year term").
  (? :minimal (PUNCT (dep-type "punct") (max-dist 1) (modifier-cond (pitem-head-word (in (-))))))
  (:head)
  ;; The distance limits after the head count from the first word of the
  ;; noun's phrase, a long predicate's subject and copula included.
  ;; Phrases with a preposition, as many as come ("the road from Paris to
  ;; Rome").
  (* (NOUN (dep-type "nmod") (max-dist 16) (modifier-cond (noun-modifier))) (PROPN (dep-type "nmod") (max-dist 16) (modifier-cond (noun-modifier)))
     (PRON (dep-type "nmod") (max-dist 16) (modifier-cond (noun-modifier))) (SYM (dep-type "nmod") (max-dist 16) (modifier-cond (noun-modifier))))
  (? (NOUN (dep-type "nmod") (max-dist 16) (modifier-cond (bare-noun-modifier))) (PROPN (dep-type "nmod") (max-dist 16) (modifier-cond (bare-noun-modifier))) (PRON (dep-type "nmod") (max-dist 16) (modifier-cond (bare-noun-modifier)))
     (NOUN (dep-type "appos") (max-dist 16) (modifier-cond (apposition))) (PROPN (dep-type "appos") (max-dist 16) (modifier-cond (apposition)))
     (PROPN (dep-type "vocative") (max-dist 4) (modifier-cond (uncoordinated)) (modifiee-cond (thanks-word)))
     (NUM (dep-type "appos") (max-dist 16) (modifier-cond (and (uncoordinated) (parenthesized))))
     (VERB (dep-type "acl:relcl") (max-dist 16) (modifier-cond (relative-clause))) (ADJ (dep-type "acl:relcl") (max-dist 16) (modifier-cond (relative-predicate)))
     (VERB (dep-type "acl") (max-dist 16) (modifier-cond (or (noun-clause) (content-clause))))
     (ADJ (dep-type "amod") (max-dist 16) (modifier-cond (and (uncoordinated) (not (predicate))))) (NUM (dep-type "nmod") (max-dist 16) (modifier-cond (uncoordinated)))
     (PART (dep-type "case") (max-dist 16)) (ADV (dep-type "advmod") (max-dist 16)))
  ;; A predicate noun with a copula of its own ("the eggs will be
  ;; infertile", with "infertile" read as a noun) is the conjunct of a
  ;; predicate only, and with its own subject after a comma rather its
  ;; parataxis, as clauses are.
  (* (NOUN (dep-type "conj") (max-dist 16) (modifier-cond (and (conjunct) (not (hyphenated)) (not (predicate)))) (modifiee-cond (first-conjunct))
           (merged-cond (weighed-noun-conjunct)))
     (NOUN (dep-type "conj") (max-dist 40) (modifier-cond (and (predicate) (coordinated-clause))) (modifiee-cond (and (first-conjunct) (predicate))))
     (PROPN (dep-type "conj") (max-dist 16) (modifier-cond (conjunct)) (modifiee-cond (first-conjunct)) (merged-cond (weighed-noun-conjunct)))
     (PRON (dep-type "conj") (max-dist 16) (modifier-cond (pronoun-conjunct)) (modifiee-cond (first-conjunct)))
     (VERB (dep-type "conj") (max-dist 40) (modifier-cond (coordinated-clause)) (modifiee-cond (predicate)) (merged-cond (parallel-subordinator)))
     (VERB (dep-type "parataxis") (max-dist 40) (modifier-cond (run-on-clause)) (modifiee-cond (and (predicate) (not (subordinator)))))
     ;; A noun takes a clause after a colon or dash only as a heading that
     ;; starts the sentence ("The problem - we have no money"); after an
     ;; object such a clause belongs to the verb ("Read the article ; there
     ;; is a punchline").
     (VERB (dep-type "parataxis") (max-dist 40) (modifier-cond (set-off-clause)) (modifiee-cond (and (not (predicate)) (not (pitem-preceding-word)))))
     (ADJ (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause))) (modifiee-cond (and (predicate) (not (subordinator)))))
     (NOUN (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause))) (modifiee-cond (and (predicate) (not (subordinator)))))
     (ADJ (dep-type "conj") (max-dist 40) (modifier-cond (and (predicate) (coordinated-clause))) (modifiee-cond (predicate)))
     ;; A predicate noun and an adjective share their copula ("was a
     ;; success and cheap"), as do two words either of which may be read
     ;; as an adjective or a noun ("polite and professional").
     (ADJ (dep-type "conj") (max-dist 14) (modifier-cond (and (conjunct) (not (predicate)))) (modifiee-cond (predicate))))
  ;; The closing bracket of a phrase in brackets.
  (? :minimal (PUNCT (dep-type "punct") (max-dist 16) (modifier-cond (closing-bracket)) (modifiee-cond (parenthesized)))
     (PUNCT (dep-type "punct") (max-dist 16) (modifier-cond (quotation-mark)) (modifiee-cond (quoted))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Names: [in] [the] [New] [York]... PROPN [Smith]... [and Mary]
;;; A name of several words is headed by its first word (flat); nouns and
;;; names before it are compounds ("the Washington area" is a noun).
(def-modifiers PROPN
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc")) (ADV (dep-type "cc") (max-dist 4) (modifier-cond (multiword-conjunction))))
  ;; A predicate name, like a noun, may have an adverb or oblique before
  ;; its subject ("Today it is Google").
  (? (ADV (dep-type "advmod") (max-dist 12) (modifier-cond (not (here-word))) (modifiee-cond (predicate)))
     (NOUN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (PROPN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (NUM (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (PRON (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (predicate)))
     (INTJ (dep-type "discourse") (max-dist 12) (modifiee-cond (predicate)))
     (PROPN (dep-type "vocative") (max-dist 12) (modifier-cond (vocative)) (modifiee-cond (predicate))))
  (? (PUNCT (dep-type "punct")))
  (? :minimal (PRON (dep-type "nsubj") (max-dist 6) (modifier-cond (and (subject) (not (opening-what)))) (modifiee-cond (predicate))) (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate))))
  (* (AUX (dep-type "cop") (percolate copula) (max-dist 6) (modifier-cond (copula-serving)))
     (AUX (dep-type "aux") (max-dist 6) (modifier-cond (auxiliary-serving))))
  (* (PART (dep-type "advmod") (max-dist 5) (modifier-cond (not (possessive-particle)))) (ADV (dep-type "advmod") (max-dist 5) (modifier-cond (and (not (get-modifier-by-type "fixed")) (adverb)))))
  (* (ADP (dep-type "case") (max-dist 5) (percolate pform) (modifier-cond (not (or (fixed-second-word) (of-before-course)))) (modifiee-cond (first-preposition)))
     (ADP (dep-type "case") (max-dist 5) (modifier-cond (not (fixed-second-word))) (modifiee-cond (not (first-preposition))))
     (ADJ (dep-type "case") (max-dist 5) (modifier-cond (multiword-preposition)))
     (ADV (dep-type "case") (max-dist 5) (modifier-cond (multiword-preposition)))
     (VERB (dep-type "case") (max-dist 5) (modifier-cond (or (multiword-preposition) (participle-preposition)))))
  (? (DET (dep-type "det") (max-dist 4) (modifier-cond (not (determiner-phrase)))) (PRON (dep-type "nmod:poss") (max-dist 4) (modifier-cond (possessor)))
     (NOUN (dep-type "nmod:poss") (max-dist 5) (modifier-cond (noun-possessor)))
     (PROPN (dep-type "nmod:poss") (max-dist 5) (modifier-cond (noun-possessor))))
  (? (PUNCT (dep-type "punct") (max-dist 4) (modifier-cond (quotation-mark))))
  ;; A title before a name describes it ("President Bush", "Dr. Smith",
  ;; "envoy Erik Solheim"): nmod:desc, never a compound.
  (* :minimal (ADJ (dep-type "amod") (max-dist 3) (modifier-cond (bare-modifier)))
     (NOUN (dep-type "compound") (max-dist 2) (modifier-cond (and (compound-noun) (not (title)) (not (thanks-word)))))
     (NOUN (dep-type "nmod:desc") (max-dist 2) (modifier-cond (and (compound-noun) (title)))))
  ;; A name before a name is part of it ("the Gaza Strip") or the first
  ;; word of a name the flat relation strings together ("George Bush"):
  ;; the weights choose.
  ;; After a determiner two names are a compound too ("the Gaza Strip": 135
  ;; of 142 such pairs in the training treebank).
  (* (PROPN (dep-type "compound") (max-dist 3) (modifier-cond (and (compound-noun) (not (initial-before)) (common-name) (not (title)))))
     (PROPN (dep-type "compound") (max-dist 3) (modifier-cond (and (compound-noun) (not (initial-before)) (not (common-name)) (not (title))))
            (modifiee-cond (common-name)))
     (PROPN (dep-type "compound") (max-dist 3) (modifier-cond (and (compound-noun) (not (initial-before)) (not (common-name))
                                                                   (after-determiner) (not (title))))
            (modifiee-cond (not (common-name))))
     (PROPN (dep-type "nmod:desc") (max-dist 3) (modifier-cond (and (compound-noun) (title)))))
  (:head)
  (* (PROPN (dep-type "flat") (max-dist 3) (modifier-cond (and (not (pitem-length)) (not (common-name))))
            (modifiee-cond (and (not (common-name)) (not (after-determiner)) (not (title)))))
     (NUM (dep-type "nmod:unmarked") (max-dist 1) (modifier-cond (uncoordinated))))
  ;; A phrase with a preposition after a name belongs to it less often
  ;; than to a noun (294 of 714 right after a name in the training
  ;; treebank, 4,941 of 7,022 after a noun), which the weights of the
  ;; name's own word, seldom seen, do not tell: it costs 3.0 more.
  (? (PART (dep-type "case") (max-dist 10)) (NOUN (dep-type "appos") (max-dist 10) (modifier-cond (apposition)))
     (PROPN (dep-type "appos") (max-dist 10) (modifier-cond (and (apposition) (parenthesized))))
     (NUM (dep-type "appos") (max-dist 10) (modifier-cond (and (uncoordinated) (parenthesized))))
     (NOUN (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)) (merged-cond (pitem-add-weight 3.0))) (PROPN (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)) (merged-cond (pitem-add-weight 3.0)))
     (VERB (dep-type "acl:relcl") (max-dist 10) (modifier-cond (relative-clause))) (ADJ (dep-type "acl:relcl") (max-dist 10) (modifier-cond (relative-predicate)))
     (VERB (dep-type "acl") (max-dist 10) (modifier-cond (noun-clause))))
  (* (PROPN (dep-type "conj") (max-dist 10) (modifier-cond (conjunct)) (modifiee-cond (first-conjunct)) (merged-cond (weighed-noun-conjunct)))
     (NOUN (dep-type "conj") (max-dist 10) (modifier-cond (conjunct)) (modifiee-cond (first-conjunct)) (merged-cond (weighed-noun-conjunct)))
     (PRON (dep-type "conj") (max-dist 10) (modifier-cond (pronoun-conjunct)) (modifiee-cond (first-conjunct))))
  ;; The closing bracket of a phrase in brackets.
  (? :minimal (PUNCT (dep-type "punct") (max-dist 16) (modifier-cond (closing-bracket)) (modifiee-cond (parenthesized)))
     (PUNCT (dep-type "punct") (max-dist 16) (modifier-cond (quotation-mark)) (modifiee-cond (quoted))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Determiners: [for] [almost] all|some|any|each [of them | of the money]
(def-modifiers DET
  (? (PUNCT (dep-type "punct") (modifiee-cond (determiner-before-of))))
  (? (CCONJ (dep-type "cc") (modifiee-cond (determiner-before-of))))
  (* (ADP (dep-type "case") (max-dist 3) (percolate pform) (modifiee-cond (and (first-preposition) (determiner-before-of))))
     (ADP (dep-type "case") (max-dist 3) (modifiee-cond (and (not (first-preposition)) (determiner-before-of)))))
  (? :minimal (ADV (dep-type "advmod") (max-dist 2) (modifiee-cond (determiner-before-of))))
  (:head)
  (? (PRON (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique))))
     (NOUN (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique))))
     (PROPN (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique)))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Pronouns: [and] [for] PRON [of them | who left | .]
;;; A personal pronoun takes no phrase after it ("gave it to me": "to me"
;;; belongs to the verb); others do ("something about it", "none of us").
(defmacro personal-pronoun () (pitem-attvec (contain ((PronType "Prs")))))
;;; "what" and the indefinite pronouns can be predicates, with a subject
;;; and copula before them ("This is what I wanted", "It was nothing":
;;; 45 such predicates in the training treebank).
(defmacro predicate-pronoun ()
  (pitem-head-child (pitem-head-word (in (what something nothing anything someone anyone everything everyone whatever)))))
(def-modifiers PRON
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc")))
  (? :minimal (PRON (dep-type "nsubj") (max-dist 6) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate))))
  (* (AUX (dep-type "cop") (percolate copula) (max-dist 5) (modifier-cond (copula-serving)) (modifiee-cond (predicate-pronoun)))
     (PART (dep-type "advmod") (max-dist 4) (modifier-cond (not (infinitive-to))) (modifiee-cond (predicate-pronoun))))
  ;; A possessive ("their") takes no preposition: its noun does.
  (* (ADP (dep-type "case") (max-dist 3) (percolate pform) (modifiee-cond (and (first-preposition) (not (pitem-attvec (defined (Poss)))))))
     (ADP (dep-type "case") (max-dist 3) (modifiee-cond (and (not (first-preposition)) (not (pitem-attvec (defined (Poss))))))))
  (:head)
  ;; A question opened by "What" and a form of "be" asks for the predicate:
  ;; "What" heads, the noun after the copula is the subject ("What is the
  ;; dress code?": 17 of 20 such questions with a copula in the training
  ;; treebank).
  (? :minimal (AUX (dep-type "cop") (percolate copula) (max-dist 1) (modifier-cond (copula-serving)) (modifiee-cond (opening-what))))
  (? (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (opening-what))))
     (PRON (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (opening-what))))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (opening-what)))))
  (? (VERB (dep-type "acl:relcl") (max-dist 10) (modifier-cond (relative-clause)))
     (ADJ (dep-type "acl:relcl") (max-dist 10) (modifier-cond (relative-predicate)))
     (VERB (dep-type "acl") (max-dist 10) (modifier-cond (noun-clause))) (NOUN (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)) (modifiee-cond (not (personal-pronoun))))
     (PRON (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)) (modifiee-cond (not (personal-pronoun))))
     (PROPN (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)) (modifiee-cond (not (personal-pronoun))))
     (ADV (dep-type "advmod") (max-dist 10)))
  (? (PRON (dep-type "conj") (max-dist 10) (modifier-cond (pronoun-conjunct)) (modifiee-cond (first-conjunct))) (NOUN (dep-type "conj") (max-dist 10) (modifier-cond (conjunct)) (modifiee-cond (first-conjunct))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Numbers: [at] [about] NUM [pm | .]; before a noun they are nummod.
(def-modifiers NUM
  (? (PUNCT (dep-type "punct")))
  (? :minimal (CCONJ (dep-type "cc")))
  ;; A dash between two numbers is the second one's case ("5 - 10").
  (* (ADP (dep-type "case") (max-dist 3) (percolate pform) (modifier-cond (not (fixed-second-word))) (modifiee-cond (first-preposition)))
     (ADP (dep-type "case") (max-dist 3) (modifier-cond (not (fixed-second-word))) (modifiee-cond (not (first-preposition))))
     (SYM (dep-type "case") (max-dist 1) (modifier-cond (pitem-head-word (in (- -- ~))))))
  ;; A determiner before a number mostly belongs to the noun after it ("a
  ;; two - state solution", "some 22 persons"): not minimal.
  (? (DET (dep-type "det") (max-dist 2)))
  (* :minimal (ADV (dep-type "advmod") (max-dist 2) (modifier-cond (adverb))))
  (? :minimal (ADJ (dep-type "advmod") (max-dist 3) (modifier-cond (multiword-comparative))))
  ;; The day heads a date, its month beside it ("on April 6", "6 April").
  (? :minimal (PROPN (dep-type "nmod:unmarked") (max-dist 1) (modifier-cond (month-name)))
     (NUM (dep-type "compound") (max-dist 1) (modifier-cond (uncoordinated)) (modifiee-cond (pitem-head-word (in (hundred thousand million billion trillion m k b bn))))))
  (:head)
  ;; A time of day takes its "am" or "pm" ("at 5 pm"); any other noun
  ;; after a number is the number's head ("5 dollars").
  ;; The reach counts from the preposition, when it has attached first
  ;; ("on 12 July", "at 10 am").
  (? :minimal (NOUN (dep-type "nmod:unmarked") (max-dist 3) (modifier-cond (clock-suffix)))
     (PROPN (dep-type "nmod:unmarked") (max-dist 3) (modifier-cond (month-name))))
  ;; The year of a date belongs to its day ("May 26 , 1955", "26 May
  ;; 1955").
  (? :minimal (NUM (dep-type "nmod:unmarked") (max-dist 4) (modifier-cond (and (year) (uncoordinated)))
                   (modifiee-cond (dated-day))))
  ;; A time after a date is listed beside it ("10/23/2000 12:12 pm").
  (? (NUM (dep-type "list") (max-dist 1) (modifier-cond (uncoordinated))))
  ;; "one of them", "two of the places".
  (? (NOUN (dep-type "nmod") (max-dist 10) (modifier-cond (noun-modifier))) (PRON (dep-type "nmod") (max-dist 10) (modifier-cond (oblique)))
     (PROPN (dep-type "nmod") (max-dist 10) (modifier-cond (noun-modifier)))
     (SYM (dep-type "nmod") (max-dist 10) (modifier-cond (uncoordinated))))
  ;; A number after a comma may end a date ("May 26 , 1955"), not a list.
  (* (NUM (dep-type "conj") (max-dist 10) (modifier-cond (coordinated)) (modifiee-cond (first-conjunct))))
  ;; The closing bracket of a phrase in brackets.
  (? :minimal (PUNCT (dep-type "punct") (max-dist 16) (modifier-cond (closing-bracket)) (modifiee-cond (parenthesized))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Symbols: $ 100 (the number is nmod of "$"), :)
(def-modifiers SYM
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc")))
  (* (ADP (dep-type "case") (max-dist 3) (percolate pform) (modifiee-cond (first-preposition)))
     (ADP (dep-type "case") (max-dist 3) (modifiee-cond (not (first-preposition)))))
  (? (DET (dep-type "det") (max-dist 3)))
  (* :minimal (ADV (dep-type "advmod") (max-dist 2) (modifier-cond (adverb))))
  ;; A unit symbol follows its number ("50 %"), a currency symbol stands
  ;; before it ("$ 5", "$ 5 million").
  (? :minimal (NUM (dep-type "nummod") (max-dist 1) (modifier-cond (compound-noun))))
  (:head)
  (? :minimal (NUM (dep-type "nummod") (max-dist 2) (modifier-cond (uncoordinated))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Prepositions of two words are headed by the first, the second fixed to
;;; it ("because of the rain", "as of today", "as for me"); the pair is the
;;; case of the noun after it.  "of course" is an adverb of two words.
(def-modifiers ADP
  (:head)
  (? :minimal (NOUN (dep-type "fixed") (max-dist 1) (modifier-cond (pitem-head-word (in (course)))) (modifiee-cond (pitem-head-word (reg-match "[Oo]f$")))))
  (? :minimal (ADP (dep-type "fixed") (max-dist 1) (modifier-cond (pitem-head-word (in (of))))
                   (modifiee-cond (pitem-head-word (reg-match "[Bb]ecause$"))))
     (ADP (dep-type "fixed") (max-dist 1) (modifier-cond (pitem-head-word (in (of to for))))
          (modifiee-cond (pitem-head-word (reg-match "[Aa]s$"))))))

;;; ------------------------------------------------------------------------
;;; Verbs: [and , | if | yesterday ,]... [subject] [has | will | not]...
;;;        [really] VERB [him] [the book] [up | to the store | to go |
;;;        that ... | quickly]... [and left | .]...
;;; ------------------------------------------------------------------------
(def-modifiers VERB
  (? (PUNCT (dep-type "punct")))
  ;; A clause before the verb is its adverbial clause when it has a
  ;; subordinator ("If it rains, we stay").
  (? (CCONJ (dep-type "cc")))
  (? (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (subordinate-clause)))
     (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (wh-clause)) (modifiee-cond (get-modifier-by-type "punct")))
     (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (fronted-participle))
           (modifiee-cond (get-modifier-by-type "punct")))
     ;; So is a fronted predicate with a subordinator ("If cities are any
     ;; guide, ...", "Though it was late, ...").
     (ADJ (dep-type "advcl") (max-dist 20) (modifier-cond (and (subordinate-clause) (predicate))) (modifiee-cond (get-modifier-by-type "punct")))
     (NOUN (dep-type "advcl") (max-dist 20) (modifier-cond (and (subordinate-clause) (predicate))) (modifiee-cond (get-modifier-by-type "punct"))))
  ;; A question word fronted before the auxiliary is the object ("What do
  ;; you want?", "What kind of meal do they have?").
  (? (CCONJ (dep-type "cc")) (SCONJ (dep-type "mark") (merged-cond (or (not (bare-complement)) (complementizer))))
     (PRON (dep-type "obj") (max-dist 8) (modifier-cond (and (object) (question-word))) (modifiee-cond (get-modifier-by-type "aux")))
     ;; So is a relative pronoun before the subject ("a website which you
     ;; can find").
     (PRON (dep-type "obj") (max-dist 8) (modifier-cond (and (object) (relative-pronoun))) (modifiee-cond (get-modifier-by-type "nsubj")))
     (NOUN (dep-type "obj") (max-dist 8) (modifier-cond (and (object) (question-phrase))) (modifiee-cond (get-modifier-by-type "aux")))
     (ADV (dep-type "advmod") (max-dist 12) (modifier-cond (adverb))
           (merged-cond (or (not (bare-complement)) (not (pitem-modifier (when-word))))))
     (ADP (dep-type "advmod") (max-dist 12) (modifier-cond (of-course)))
     (NOUN (dep-type "obl") (max-dist 15) (modifier-cond (oblique))) (PROPN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)))
     ;; ... and a pronoun or number with its preposition ("For me, it
     ;; worked", "In 2004, he left").
     (PRON (dep-type "obl") (max-dist 15) (modifier-cond (oblique))) (NUM (dep-type "obl") (max-dist 15) (modifier-cond (oblique)))
     ;; A fronted time before its comma ("Last month, he left").
     ;; ... a fronted point in time, with or without a comma ("This morning I
     ;; called him": no subject, 39 of 41 in the training treebank) ...
     (NOUN (dep-type "obl:unmarked") (max-dist 15) (modifier-cond (and (point-in-time) (bare-oblique))))
     (NOUN (dep-type "obl:unmarked") (max-dist 15) (modifier-cond (and (not (point-in-time)) (bare-oblique))) (modifiee-cond (get-modifier-by-type "punct")))
     (INTJ (dep-type "discourse") (max-dist 12)) (PROPN (dep-type "vocative") (max-dist 12) (modifier-cond (vocative))))
  (? (PUNCT (dep-type "punct")))
  ;; The auxiliary of a question stands before the subject.
  (? :minimal (AUX (dep-type "aux") (max-dist 4) (modifier-cond (bare-auxiliary))))
  ;; The noun before a verb is not always its subject ("the man I saw").
  ;; "them" is the subject only of an infinitive ("for them to win").
  ;; A "to" infinitive has a subject only after "for" ("for the man to
  ;; leave") or with a form of "be" ("the plan was to leave"): "Great
  ;; place to eat" is a noun with its clause (in the training treebank 51
  ;; of 80 such subjects have "for", most others "be").
  (? (PRON (dep-type "nsubj") (max-dist 8) (modifier-cond (and (subject) (not (accusative)) (not (there)))) (merged-cond (infinitive-subject)))
     (PRON (dep-type "nsubj") (max-dist 8) (modifier-cond (and (subject) (accusative))) (modifiee-cond (not (finite))) (merged-cond (infinitive-subject)))
     (PRON (dep-type "expl") (max-dist 8) (modifier-cond (and (subject) (there))))
     (DET (dep-type "nsubj") (max-dist 10) (modifier-cond (and (determiner-phrase) (subject))))
     (ADJ (dep-type "nsubj") (max-dist 10) (modifier-cond (and (quantity-phrase) (subject))))
     (NOUN (dep-type "nsubj") (max-dist 10) (modifier-cond (subject)) (merged-cond (and (closed-subject) (infinitive-subject))))
     (NUM (dep-type "nsubj") (max-dist 10) (modifier-cond (and (subject) (get-modifier-by-type "nmod"))) (merged-cond (infinitive-subject)))
     (PROPN (dep-type "nsubj") (max-dist 10) (modifier-cond (subject)) (merged-cond (and (closed-subject) (infinitive-subject))))
     (VERB (dep-type "csubj") (max-dist 10) (modifier-cond (gerund-subject))))
  ;; The comma that closes an apposition or a relative clause of the
  ;; subject ("John, my friend, left"; "Israel, which ..., ranks").
  (? (PUNCT (dep-type "punct") (max-dist 1) (modifier-cond (pitem-head-word (in (","))))))
  (* :minimal (AUX (dep-type "aux") (max-dist 4) (modifier-cond (bare-auxiliary))) (PART (dep-type "advmod") (max-dist 3) (modifier-cond (not (infinitive-to))))
     (PART (dep-type "mark") (max-dist 4) (modifier-cond (infinitive-to)))
     (ADV (dep-type "advmod") (max-dist 3) (modifier-cond (adverb))))
  ;; "all", "both", "each" after the subject or auxiliary ("We all agree",
  ;; "You have all won").
  (? (DET (dep-type "advmod") (max-dist 3) (modifier-cond (pitem-head-word (in (all both each))))))
  (? :minimal (PART (dep-type "mark") (max-dist 2) (modifier-cond (infinitive-to))))
  ;; The first part of a hyphenated verb ("thought-provoking",
  ;; "well-known").
  (? (NOUN (dep-type "compound") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined)))
     (PROPN (dep-type "compound") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined)))
     (ADJ (dep-type "compound") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined)))
     (ADV (dep-type "advmod") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined))))
  (? (PUNCT (dep-type "punct") (max-dist 1) (modifier-cond (pitem-head-word (in (-)))) (merged-cond (glued-hyphen))))
  (:head)
  ;; "according to" (a fixed expression).
  (? :minimal (ADP (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (SCONJ (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (PART (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head))))
  ;; "it" is hardly ever an indirect object ("give it to him").  "there"
  ;; after "be" in a question is the expletive ("Is there a place to eat?").
  (? (PRON (dep-type "iobj") (max-dist 20) (modifier-cond (and (object) (not (nominative)) (not (pitem-head-word (in (it there)))))))
     (PRON (dep-type "expl") (max-dist 2) (modifier-cond (there)) (modifiee-cond (pitem-head-child (pitem-head-word (in (is are was were)))))))
  ;; After "there is" the noun is the subject ("There is a problem").
  (? (NOUN (dep-type "obj") (max-dist 20) (modifier-cond (object)) (modifiee-cond (not (existential))))
     (NOUN (dep-type "nsubj") (max-dist 20) (modifier-cond (object)) (modifiee-cond (existential)))
     (PRON (dep-type "obj") (max-dist 20) (modifier-cond (and (object) (not (nominative)) (not (there)))) (modifiee-cond (not (existential))))
     (PRON (dep-type "nsubj") (max-dist 20) (modifier-cond (object)) (modifiee-cond (existential)))
     (DET (dep-type "obj") (max-dist 20) (modifier-cond (and (determiner-phrase) (object))) (modifiee-cond (not (existential))))
     (ADJ (dep-type "obj") (max-dist 20) (modifier-cond (and (quantity-phrase) (object))) (modifiee-cond (not (existential))))
     (PROPN (dep-type "obj") (max-dist 20) (modifier-cond (object)))
     (NUM (dep-type "obj") (max-dist 20) (modifier-cond (object))) (SYM (dep-type "obj") (max-dist 20) (modifier-cond (object))))
  (* (ADP (dep-type "compound:prt") (max-dist 14) (modifier-cond (and (uncoordinated) (or (particle) (not (stranded))))))
     (ADP (dep-type "obl") (max-dist 14) (modifier-cond (and (uncoordinated) (not (particle)) (stranded)))) (NOUN (dep-type "obl") (max-dist 14) (modifier-cond (oblique))) (PROPN (dep-type "obl") (max-dist 14) (modifier-cond (oblique)))
     (PRON (dep-type "obl") (max-dist 14) (modifier-cond (oblique))) (NUM (dep-type "obl") (max-dist 14) (modifier-cond (oblique))) (ADV (dep-type "advmod") (max-dist 14) (modifier-cond (and (adverb) (not (when-word)))))
     (DET (dep-type "obl") (max-dist 14) (modifier-cond (and (determiner-phrase) (oblique))))
     (ADJ (dep-type "obl") (max-dist 14) (modifier-cond (and (quantity-phrase) (oblique))))
     (ADP (dep-type "advmod") (max-dist 14) (modifier-cond (of-course)))
     (NOUN (dep-type "obl:unmarked") (max-dist 14) (modifier-cond (bare-oblique))) (SYM (dep-type "obl") (max-dist 14) (modifier-cond (oblique)))
     (ADJ (dep-type "xcomp") (max-dist 14) (modifier-cond (and (uncoordinated) (not (get-modifier-by-type "nsubj")) (not (tensed)))))
     (ADJ (dep-type "ccomp") (max-dist 14) (modifier-cond (and (complement-clause) (predicate))) (modifiee-cond (not (opening-gerund)))) (VERB (dep-type "xcomp") (max-dist 14) (modifier-cond (open-clause)))
     (ADV (dep-type "ccomp") (max-dist 14) (modifier-cond (and (complement-clause) (predicate))))
     (NOUN (dep-type "ccomp") (max-dist 14) (modifier-cond (and (complement-clause) (predicate))) (modifiee-cond (not (opening-gerund))))
     (PROPN (dep-type "ccomp") (max-dist 14) (modifier-cond (and (complement-clause) (predicate))) (modifiee-cond (not (opening-gerund))))
     (NOUN (dep-type "xcomp") (max-dist 14) (modifier-cond (and (object) (not (predicate)))) (modifiee-cond (naming-verb)))
     (PROPN (dep-type "xcomp") (max-dist 14) (modifier-cond (and (object) (not (predicate)))) (modifiee-cond (naming-verb)))
     (VERB (dep-type "ccomp") (max-dist 14) (modifier-cond (complement-clause)) (modifiee-cond (not (opening-gerund)))
           (merged-cond (or (pitem-modifier (complementizer)) (not (adverbial-subordinator)))))
     (VERB (dep-type "advcl") (max-dist 14) (modifier-cond (adverbial-clause)))
     (VERB (dep-type "advcl") (max-dist 14) (modifier-cond (purpose-clause)))
     (ADJ (dep-type "advcl") (max-dist 14) (modifier-cond (and (subordinate-clause) (predicate))))
     (NOUN (dep-type "advcl") (max-dist 14) (modifier-cond (and (subordinate-clause) (predicate)))))
  ;; A conjunct with a subject of its own joins a clause with one too, or
  ;; an imperative, not an open clause ("I enjoyed working with you and I
  ;; wish ...": "wish" is the conjunct of "enjoyed"; 5 of 1,200 such
  ;; conjuncts in the training treebank hang from a verb with neither).
  ;; A conjunct with its own auxiliary or subject is no conjunct of a "to"
  ;; infinitive ("wants to turn the tables and is inviting": "inviting" is
  ;; a conjunct of "wants").
  (* (VERB (dep-type "conj") (max-dist 40) (modifier-cond (and (coordinated-clause) (not (finite-clause)))) (modifiee-cond (uncoordinated)))
     (VERB (dep-type "conj") (max-dist 40) (modifier-cond (and (coordinated-clause) (finite-clause) (not (subject-infinitive))))
           (modifiee-cond (and (uncoordinated) (not (to-infinitive))))
           (merged-cond (and (or (not (pitem-modifier (get-modifier-by-type "nsubj"))) (clause-with-subject)) (parallel-subordinator))))
     ;; Neither a subordinate clause nor a "to" infinitive has a run-on
     ;; clause beside it ("If you prefer to pay , we can go", "When they
     ;; saw it , people left": "go" and "left" head).
     (VERB (dep-type "parataxis") (max-dist 40) (modifier-cond (run-on-clause))
           (modifiee-cond (and (not (subordinator)) (not (wh-clause)) (not (to-infinitive)))))
     ;; So is a predicate with its subject ("I ate there , it was good": 72
     ;; of 81 such after a comma in the training treebank), which a
     ;; conjunction makes a conjunct.
     (ADJ (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause)))
          (modifiee-cond (and (not (subordinator)) (not (wh-clause)) (not (to-infinitive)))))
     (NOUN (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause)))
           (modifiee-cond (and (not (subordinator)) (not (wh-clause)) (not (to-infinitive)))))
     (ADJ (dep-type "conj") (max-dist 40) (modifier-cond (and (predicate) (coordinated-clause))) (merged-cond (parallel-subordinator)))
     (NOUN (dep-type "conj") (max-dist 40) (modifier-cond (and (predicate) (coordinated-clause))) (merged-cond (parallel-subordinator))))
  ;; An emoticon or interjection closing the clause (":)", "lol").
  (? (SYM (dep-type "discourse") (max-dist 40)) (INTJ (dep-type "discourse") (max-dist 40)))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Auxiliaries head nothing but their punctuation: the verb or predicate
;;; they serve heads the clause.  Only when that verb is left out does the
;;; auxiliary head it, with the subject and the rest ("but they did n't",
;;; "if you can", "Was it?": about 190 such clauses in the training
;;; treebank); the auxiliary then ends its clause.
(defmacro clause-closer () (in ("." "," "?" "!" ";" ":" "-" "--" ")" "..." "and" "but" "or" "too")))
(defmacro clause-ends () (or (is-nil (pitem-following-word)) (pitem-following-word (clause-closer))))
(defmacro elliptical () (or (clause-ends) (pitem-following-word (in ("n't" "not")))))
(def-modifiers AUX
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc") (modifiee-cond (elliptical))) (SCONJ (dep-type "mark") (modifiee-cond (elliptical)))
     (INTJ (dep-type "discourse") (max-dist 4) (modifiee-cond (elliptical))))
  (? (PUNCT (dep-type "punct") (modifiee-cond (elliptical))))
  (? (PRON (dep-type "nsubj") (max-dist 4) (modifier-cond (and (subject) (not (accusative)))) (modifiee-cond (elliptical)))
     (NOUN (dep-type "nsubj") (max-dist 4) (modifier-cond (subject)) (modifiee-cond (elliptical)))
     (PROPN (dep-type "nsubj") (max-dist 4) (modifier-cond (subject)) (modifiee-cond (elliptical))))
  (* (ADV (dep-type "advmod") (max-dist 3) (modifier-cond (adverb)) (modifiee-cond (elliptical))))
  (:head)
  (? (PART (dep-type "advmod") (max-dist 8) (modifier-cond (not (infinitive-to)))
                        (merged-cond (clause-ends))))
  (? (PRON (dep-type "nsubj") (max-dist 8) (modifier-cond (and (subject) (not (accusative)))) (merged-cond (clause-ends))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; ------------------------------------------------------------------------
;;; Adjectives: [and] [he] [is] [very] ADJ [to go | about it | and cold | .]
;;; An adjective after a copula heads the clause ("he is happy").
;;; ------------------------------------------------------------------------
(def-modifiers ADJ
  (? (PUNCT (dep-type "punct")))
  (? (CCONJ (dep-type "cc")) (SCONJ (dep-type "mark")))
  ;; A predicate's clause may open with an adverb, a phrase or a clause
  ;; before its subject ("Currently, the rate is low", "In the end, it was
  ;; fine", "If you ask, he is happy").
  (? (ADV (dep-type "advmod") (max-dist 12) (modifier-cond (adverb)) (modifiee-cond (get-modifier-by-type "nsubj")))
     (NOUN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (get-modifier-by-type "nsubj")))
     (PROPN (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (get-modifier-by-type "nsubj")))
     (PRON (dep-type "obl") (max-dist 15) (modifier-cond (oblique)) (modifiee-cond (get-modifier-by-type "nsubj")))
     (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (subordinate-clause)) (modifiee-cond (get-modifier-by-type "nsubj")))
     (INTJ (dep-type "discourse") (max-dist 12) (modifiee-cond (get-modifier-by-type "nsubj")))
     (PROPN (dep-type "vocative") (max-dist 12) (modifier-cond (vocative)) (modifiee-cond (get-modifier-by-type "nsubj"))))
  (? (PUNCT (dep-type "punct")))
  ;; In a question the copula comes before the subject ("Is it possible?").
  (? (AUX (dep-type "cop") (percolate copula) (max-dist 4) (modifier-cond (copula-serving))))
  ;; So does a noun or a lone determiner right after the copula ("Is the
  ;; food good?", "Is this okay?").
  (? (PRON (dep-type "nsubj") (max-dist 3) (modifier-cond (and (subject) (not (pitem-attvec (defined (Poss))))))
          (modifiee-cond (not (predicate))))
     (NOUN (dep-type "nsubj") (max-dist 6) (modifier-cond (and (after-copula) (subject) (not (hyphen-part)))) (modifiee-cond (not (predicate))))
     (PROPN (dep-type "nsubj") (max-dist 6) (modifier-cond (and (after-copula) (subject) (not (hyphen-part)))) (modifiee-cond (not (predicate))))
     (DET (dep-type "nsubj") (max-dist 3) (modifier-cond (and (or (determiner-phrase) (pitem-head-word (in (this that these those))))
                                                                  (subject) (after-copula))) (modifiee-cond (not (predicate)))))
  ;; A predicate with "to" has no subject of its own ("want to be happy").
  (? :minimal (PRON (dep-type "nsubj") (max-dist 6) (modifier-cond (subject)) (modifiee-cond (finite-predicate))) (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (finite-predicate)))
     (DET (dep-type "nsubj") (max-dist 8) (modifier-cond (and (determiner-phrase) (subject))) (modifiee-cond (finite-predicate)))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (finite-predicate)))
     (VERB (dep-type "csubj") (max-dist 8) (modifier-cond (gerund-subject)) (modifiee-cond (finite-predicate))))
  ;; Only a form of "be" is the copula; "will", "can", "have" before it are
  ;; auxiliaries ("will be happy").  An adverb may stand between them
  ;; ("have always been clean", "is probably the best").
  (* (AUX (dep-type "cop") (percolate copula) (max-dist 5) (modifier-cond (copula-serving)))
     (AUX (dep-type "aux") (max-dist 6) (modifier-cond (auxiliary-serving)))
     (PART (dep-type "advmod") (max-dist 4) (modifier-cond (not (infinitive-to)))) (PART (dep-type "mark") (max-dist 4) (modifier-cond (infinitive-to)))
     (ADV (dep-type "advmod") (max-dist 5) (modifier-cond (adverb)) (modifiee-cond (predicate))))
  ;; A measure before an adjective ("five years old", "a bit late").
  (? (NOUN (dep-type "obl:unmarked") (max-dist 3) (modifier-cond (bare-oblique))))
  ;; An adjective standing for a noun takes its determiner ("the best",
  ;; "a little", "the same", "the other").
  (? (DET (dep-type "det") (max-dist 3) (modifiee-cond (adjective-as-noun))))
  (? :minimal (ADV (dep-type "advmod") (max-dist 3) (modifier-cond (adverb))))
  ;; The first part of a hyphenated adjective ("African-American",
  ;; "year-old", "well-known").
  (? (ADJ (dep-type "amod") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined)))
     (NOUN (dep-type "obl:unmarked") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined)))
     (ADV (dep-type "advmod") (max-dist 2) (modifier-cond (hyphen-part)) (modifiee-cond (hyphen-joined))))
  (? (PUNCT (dep-type "punct") (max-dist 1) (modifier-cond (pitem-head-word (in (-)))) (merged-cond (glued-hyphen))))
  (:head)
  ;; "due to", "such as", "prior to", "more than" (fixed expressions).
  (? :minimal (ADP (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (SCONJ (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (PART (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head))))
  (? (NOUN (dep-type "obl") (max-dist 14) (modifier-cond (oblique)) (merged-cond (not (quantity-of))))
     (PRON (dep-type "obl") (max-dist 14) (modifier-cond (oblique)) (merged-cond (not (quantity-of))))
     (NOUN (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique))) (modifiee-cond (quantity-word)))
     (PRON (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique))) (modifiee-cond (quantity-word)))
     (PROPN (dep-type "nmod") (max-dist 8) (modifier-cond (and (of-phrase) (oblique))) (modifiee-cond (quantity-word)))
     (VERB (dep-type "xcomp") (max-dist 14) (modifier-cond (open-clause)))
     (DET (dep-type "obl") (max-dist 14) (modifier-cond (and (determiner-phrase) (oblique))))
     (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (subordinate-clause)))
     ;; "the best I have seen": an adjective standing for its noun.
     (VERB (dep-type "acl:relcl") (max-dist 10) (modifier-cond (relative-clause)))
     (VERB (dep-type "ccomp") (max-dist 20) (modifier-cond (complement-clause)) (modifiee-cond (predicate)))
     ;; So is a clause headed by a predicate adjective or noun ("It is
     ;; true that the house was old", "sure it is a fake").
     (ADJ (dep-type "ccomp") (max-dist 20) (modifier-cond (and (complement-clause) (predicate))) (modifiee-cond (predicate)))
     (NOUN (dep-type "ccomp") (max-dist 20) (modifier-cond (and (complement-clause) (predicate))) (modifiee-cond (predicate)))
     (ADV (dep-type "advmod") (max-dist 14) (modifier-cond (adverb))))
  (* (ADJ (dep-type "conj") (max-dist 14) (modifier-cond (and (conjunct) (not (run-on-clause)))) (modifiee-cond (first-conjunct)))
     (VERB (dep-type "conj") (max-dist 40) (modifier-cond (coordinated-clause)) (modifiee-cond (predicate)) (merged-cond (parallel-subordinator)))
     (VERB (dep-type "parataxis") (max-dist 40) (modifier-cond (run-on-clause)) (modifiee-cond (and (predicate) (not (subordinator)))))
     (ADJ (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause))) (modifiee-cond (and (predicate) (not (subordinator)))))
     (NOUN (dep-type "parataxis") (max-dist 40) (modifier-cond (and (predicate) (run-on-clause))) (modifiee-cond (and (predicate) (not (subordinator)))))
     (NOUN (dep-type "conj") (max-dist 40) (modifier-cond (and (predicate) (coordinated-clause))) (modifiee-cond (predicate)))
     (NOUN (dep-type "conj") (max-dist 14) (modifier-cond (and (conjunct) (not (predicate)))) (modifiee-cond (first-conjunct))
           (merged-cond (weighed-noun-conjunct))))
  ;; An emoticon or interjection closing the clause (":)", "lol").
  (? (SYM (dep-type "discourse") (max-dist 40)) (INTJ (dep-type "discourse") (max-dist 40)))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Adverbs: [very] ADV [, ... | .]
;;; A conjunction before an adverb belongs to the clause it starts ("and
;;; then we left": "and" is the cc of "left").
;;; "here", whose copula may follow it.
(def-modifiers ADV
  (? (PUNCT (dep-type "punct")))
  ;; An adverb of place after a form of "be" may be the predicate, with
  ;; its subject and copula ("I 'm here", "we 'll be out").
  (? (CCONJ (dep-type "cc") (modifiee-cond (predicate))) (SCONJ (dep-type "mark") (modifiee-cond (predicate))))
  (? :minimal (PRON (dep-type "nsubj") (max-dist 6) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate)))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (subject)) (modifiee-cond (predicate))))
  (* (AUX (dep-type "cop") (percolate copula) (max-dist 5) (modifier-cond (copula-serving)) (modifiee-cond (place-adverb)))
     (AUX (dep-type "aux") (max-dist 6) (modifier-cond (auxiliary-serving)) (modifiee-cond (predicate)))
     (PART (dep-type "advmod") (max-dist 4) (modifier-cond (not (infinitive-to))) (modifiee-cond (place-adverb))))
  ;; A measure before an adverb ("two years ago", "a bit more").
  (? (NOUN (dep-type "obl:unmarked") (max-dist 3) (modifier-cond (bare-oblique))))
  (* :minimal (ADV (dep-type "advmod") (max-dist 2) (modifier-cond (and (adverb) (not (as-before-well))))))
  (:head)
  ;; "Here" before a form of "be" is the predicate, the noun after it the
  ;; subject ("Here 's two examples", "Here are the files": 27 of 30 such
  ;; sentences in the training treebank).
  (? :minimal (AUX (dep-type "cop") (percolate copula) (max-dist 1) (modifier-cond (copula-serving)) (modifiee-cond (here-word))))
  (? (NOUN (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (here-word))))
     (PRON (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (here-word))))
     (PROPN (dep-type "nsubj") (max-dist 8) (modifier-cond (object)) (modifiee-cond (and (predicate) (here-word)))))
  ;; "as well", "instead of", "rather than" (fixed expressions).
  (? :minimal (ADV (dep-type "fixed") (max-dist 1) (modifier-cond (pitem-head-word (in (well)))) (modifiee-cond (as-word))))
  (? :minimal (ADP (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (SCONJ (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head)))
     (PART (dep-type "fixed") (max-dist 1) (modifier-cond (fixed-word)) (modifiee-cond (fixed-head))))
  (? (NOUN (dep-type "obl") (max-dist 10) (modifier-cond (oblique)) (modifiee-cond (adverb-with-phrase)))
     (VERB (dep-type "advcl") (max-dist 20) (modifier-cond (subordinate-clause)) (modifiee-cond (predicate)))
     (ADV (dep-type "advmod") (max-dist 10) (modifier-cond (adverb)) (modifiee-cond (predicate))))
  (? (ADV (dep-type "conj") (max-dist 10) (modifier-cond (coordinated)))
     (VERB (dep-type "parataxis") (max-dist 40) (modifier-cond (run-on-clause)) (modifiee-cond (and (predicate) (not (subordinator))))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; Interjections and the rest stand alone, with their punctuation.
(def-modifiers INTJ
  (? (PUNCT (dep-type "punct"))) (:head)
  (? (PROPN (dep-type "vocative") (max-dist 4) (modifier-cond (uncoordinated)) (modifiee-cond (greeting-word)))
     (NOUN (dep-type "vocative") (max-dist 4) (modifier-cond (and (uncoordinated) (not (get-modifier-by-type "case"))))
           (modifiee-cond (greeting-word))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))
(def-modifiers X
  (? (PUNCT (dep-type "punct"))) (:head) (? (X (dep-type "flat") (max-dist 10) (modifier-cond (uncoordinated))))
  (? (PUNCT (dep-type "punct") (modifier-cond (is-nil (pitem-following-word)))
     (modifiee-cond (is-nil (pitem-preceding-word))))))

;;; The roots and their costs.
(load "roots.lsp")

;;; Lexical preferences: counts of (head word, key, dependent word).
(make-tripledb ewt-triples)
(load-tripledb ewt-triples "triples.txt")
(set-reldb english-parser ewt-triples)

;;; Rewriting of the trees: lemmas (tree-rules.lsp).
(load "tree-rules.lsp")
