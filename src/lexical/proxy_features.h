// ExtractProxyFts2: the rule-action kind that counts the context words of
// a matched item in a triple database, for learning which words occur near
// which:
//
//   (extract-proxy-fts :db DB :stop-word S :is-feature F [:left1 R]
//                      [:right1 R] [:left2 R] [:right2 R]
//                      [:single-words-are-features])
//
// For the match's item X: with :left1, the roots of the items ending at
// each position before X (those F is true for, or all without F) -- and,
// with :single-words-are-features, the words themselves that F is true
// for -- are collected, going left while S is true for the word passed, up
// to and including the first word S is false for; each becomes the triple
// (X's root, R, feature) with weight 1 / (number of features).  :right1
// does the same to the right with the items starting after X.  Then X's
// root counts one instance.  :left2 and :right2 are kept but unused.  DB
// (a "TripleDb") is found when compiled; S and F are expressions over
// words ("char*").  Without :db or :stop-word the kind is reported when
// compiled and does nothing.  The value is 0.
//
// Ownership: the kind owns its expressions and relation names; the
// database is a named object that outlives it.  Not thread-safe.
#ifndef LORVAN_LEXICAL_PROXY_FEATURES_H_
#define LORVAN_LEXICAL_PROXY_FEATURES_H_

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/lexp.h"

namespace lorvan {

class LexAnalyzer;
class LexItem;
class TripleDb;

class ExtractProxyFts2 : public LExp {
 public:
  ExtractProxyFts2();
  const char* type_name() const override { return "extract-proxy-fts"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ExtractProxyFts2>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  // The features around `item` going from `from` by `step` (-1 or 1),
  // recorded as triples with `relation`.
  void record_side(LexAnalyzer& a, const LexItem& item, int from, int step,
                   const std::string& relation);
  // Adds the features found at position p (in the list of `step`'s side)
  // to features_; whether the walk goes on past p.
  bool collect_at(LexAnalyzer& a, int p, int step);
  bool is_feature(const char* text) const;

  SubExp stop_word_;
  SubExp is_feature_;
  TripleDb* db_ = nullptr;
  std::optional<std::string> right1_;
  std::optional<std::string> right2_;
  std::optional<std::string> left1_;
  std::optional<std::string> left2_;
  bool single_words_ = false;
  bool complete_ = false;
  // Scratch of eval(): the features of one side.
  std::vector<const char*> features_;
};

}  // namespace lorvan

#endif  // LORVAN_LEXICAL_PROXY_FEATURES_H_
