// The lexical patterns that match one word, one item or a fixed place of
// the sentence (see lpattern.h for matching in general):
//
//   (word LEXP)        a word on which LEXP (input "char*") is non-zero;
//                      a bare atom W in a pattern is (word (str= W))
//   (lexitem LEXP)     an item on which LEXP (input "LexItem*") is non-zero
//   (not-in-lexicon)   a word that no item ends at (match_high) / begins at
//                      (match_low)
//   (collect-lexitems [LEXP])  one match of the whole sentence whose
//                      sub-matches are items picked from its end back
//   (.)                any word
//   (^) (beginning-of-sentence)  the place before the first word
//   ($) (end-of-sentence)        the place after the last word
//   (whole-sentence)   words 1..n-1 (0..n-1 as written in the match)
//   (word-seq W ...)   the words W ... in a row, ignoring case
//
// Word and position patterns match positions, not items: their matches
// have no item.  Patterns that match a word only match where there is one.
//
// Ownership and threads as for every pattern (lpattern.h): a pattern owns
// its parts and expressions; nothing here is thread-safe.
#ifndef LORVAN_LEXICAL_ATOMIC_PATTERNS_H_
#define LORVAN_LEXICAL_ATOMIC_PATTERNS_H_

#include <memory>
#include <string>
#include <vector>

#include "lexical/lpattern.h"

namespace lorvan {

// The base of word and lexitem: one condition expression, the first
// argument.
class AtomicPat : public LPattern {
 public:
  void init(IRSlist* args) override;
  const char* missing() const override;

 protected:
  void* test(void* input, int type) const { return condition_.eval(input, type); }
  void condition(std::unique_ptr<LExp> e) { condition_ = std::move(e); }

 private:
  SubExp condition_;
};

class WordPat : public AtomicPat {
 public:
  // (word (str= text)).
  static std::unique_ptr<LPattern> matching_word(const char* text);
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<WordPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, found); }
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find(a, p, found); }

 private:
  void find(LexAnalyzer& a, int p, MatchList& found);
};

class LexItemPat : public AtomicPat {
 public:
  std::unique_ptr<LPattern> duplicate() const override {
    return std::make_unique<LexItemPat>(*this);
  }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
  Placement placement(bool high) const override;
};

class NotInLexPat : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override {
    return std::make_unique<NotInLexPat>(*this);
  }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
};

class CollectLexItems : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override {
    return std::make_unique<CollectLexItems>(*this);
  }
  void init(IRSlist* args) override;
  // One match of 1..n-1 with a sub-match per item picked: from the last
  // position backwards, the first item ending there that satisfies the
  // condition (any item without one); the search goes on before it.
  void match(LexAnalyzer& a, MatchList& out) override;

 protected:
  // Nothing: the pattern only matches the whole sentence.
  void find_high(LexAnalyzer&, int, MatchList&) override {}
  void find_low(LexAnalyzer&, int, MatchList&) override {}

 private:
  SubExp condition_;
};

class DotPat : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<DotPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find_high(a, p, found); }
};

// match_high: [p,p] for p <= 0; match_low: the empty [p,p-1] for p <= 1.
class BeginPat : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<BeginPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
};

// [n,n] at p = n, both ways.
class EndPat : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<EndPat>(*this); }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override { find_high(a, p, found); }
};

// match_high at n-1 and match_low at 0: [0, n-1].
class WholeSentencePat : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override {
    return std::make_unique<WholeSentencePat>(*this);
  }

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;
};

class WordSeq : public LPattern {
 public:
  std::unique_ptr<LPattern> duplicate() const override { return std::make_unique<WordSeq>(*this); }
  // Every atom is a word (copied).
  void init(IRSlist* args) override;
  const char* missing() const override;

 protected:
  void find_high(LexAnalyzer& a, int p, MatchList& found) override;
  void find_low(LexAnalyzer& a, int p, MatchList& found) override;

 private:
  // Whether the words from position `first` on are the pattern's words.
  bool words_at(const LexAnalyzer& a, int first) const;

  std::vector<std::string> words_;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_ATOMIC_PATTERNS_H_
