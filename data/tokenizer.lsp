;;; tokenizer.lsp -- how a sentence is split into words: the tokens of the
;;; Universal Dependencies English treebanks.
;;;
;;; Loaded by lorvan.lsp once the lexicon "english" and the analyzer
;;; "english-analyzer" exist.  Makes the word splitter "english-words" and
;;; gives it to the analyzer, which then takes its words from it instead of
;;; the parser's character-class tokens:
;;;   "don't" -> do n't      "can't" -> ca n't     "won't" -> wo n't
;;;   "cannot" -> can not    "gonna" -> gon na     "I'm" -> I 'm
;;;   "well-known" -> well - known, but "e-mail", "co-workers" stay whole
;;;   "--", "...", "?!", ":)" are one word each; web and e-mail addresses
;;;   are one word; "Mr." and "U.S." keep their full stop, except at the
;;;   end of the sentence ("... in the U.S." -> U.S .)
;;; The machinery (what counts as a letter, a number, an address) is in
;;; src/lexical/word_splitter.h; the lists below are the English part.
;;; They were read off the training part of the UD English-EWT treebank
;;; (en_ewt-ud-train.conllu; derived from the Universal Dependencies
;;; English Web Treebank, CC BY-SA 4.0).

(def-word-splitter english-words
  ;; Endings split off the word before them ("I'm", "it's", "they've").
  :clitics ("n't" "'s" "'re" "'ve" "'ll" "'d" "'m"
            "n’t" "’s" "’re" "’ve" "’ll" "’d" "’m")
  ;; Words written as one that the treebank splits.  The parts must spell
  ;; the word.
  :splits ((cannot can not) (gonna gon na) (gotta got ta) (wanna wan na)
           (outta out ta)
           (dont do nt) (didnt did nt) (doesnt does nt) (isnt is nt)
           (arent are nt) (wasnt was nt) (werent were nt) (hasnt has nt)
           (havent have nt) (hadnt had nt) (couldnt could nt)
           (wouldnt would nt) (shouldnt should nt) (aint ai nt)
           (cant ca nt) (wont wo nt)
           (im i m) (ive i ve) (youre you re) (thats that s) (whats what s)
           (theres there s) (hes he s))
  ;; Tokens of punctuation and symbols that are one word.  (Runs of one
  ;; repeated mark and runs of . ! ? need no entry.)
  :whole (":)" ":-)" ";)" ";-)" ":(" ":-(" ":/" ":D" ":P" "=)" "=(" "(:"
          ">:(" "^_^" "-_-" "<3" "‘’")
  ;; Prefixes that keep their hyphen: "e-mail", "non-stop", "re-read".
  :prefixes (e co ex non pre post pro anti mid re over under multi semi sub
             cross neo psycho socio intra inter counter)
  ;; Abbreviations that keep their full stop inside a sentence.  Single
  ;; letters ("J.") and letters spelled with stops ("U.S.", "a.m.") keep it
  ;; without an entry.
  :abbreviations (Mr Mrs Ms Dr Prof St Sts Mt Ft Jr Sr Gen Gov Lt Col Capt
                  Sen Rep Reps Rev Inc Co Corp Ltd Bros No vs etc eg approx
                  ext Dept Attn Blvd Ave
                  Jan Feb Mar Apr Jun Jul Aug Sep Sept Oct Nov Dec
                  Mon Tue Tues Wed Thu Thur Fri Sat Sun)
  ;; Letters that stay on a number: ordinals and decades ("5th", "1990s").
  :number-suffixes (st nd rd th s)
  :url-starts ("http://" "https://" "ftp://" "www." "mailto:"))

(set-lex-analyzer-word-splitter english-analyzer english-words)

;; The splitter already separates sentence-final punctuation; the
;; analyzer's own splitting would cut it off words the splitter keeps whole
;; (web addresses ending in "/", "C++").
(not-to-remove-punc-marks 1)
