// Kinds that look texts up in lists of words (word sources as in
// expr/word_list.h: a list of words or a file of lines):
//
//   (in [:case-sensitive] [:hashsize N | :wordlist NAME] SOURCE...)
//       the word when the input is in the list, else null
//   (suffix SOURCE...)
//       1 when the input ends with one of the suffixes, else 0
//   (translate-word [:hashsize N] :table SOURCE)
//       the translation of the input ("from<TAB>to" lines), else the input
//   (contain-tokens (TOKEN...) [:case] [:tokenizer NAME])
//       the first token of the input that is in the list, else null
//
// Look-ups go through a hash table or a binary search, never a scan.
//
// Ownership: the lists an expression builds when compiled are immutable
// afterwards and shared by its copies.  A named word list (:wordlist) is
// not owned: it lives until the process ends.  contain-tokens owns its
// tokenizer (a copy of the named one's configuration), whose arena holds
// the token returned until the next evaluation.  Not thread-safe.
#ifndef LORVAN_EXPR_WORD_LIST_EXPS_H_
#define LORVAN_EXPR_WORD_LIST_EXPS_H_

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/str_preds.h"
#include "expr/word_list.h"

namespace lorvan {

class Tokenizer;

// in: options first -- :case-sensitive compares exactly (otherwise ASCII
// letters regardless of case); :hashsize N keeps the words in a hash table
// of the expression's own; otherwise :wordlist NAME uses that named list
// (which always ignores case).  The remaining arguments are sources, whose
// words go into that table; without one they are kept sorted and searched
// by binary search.  Evaluation gives the stored word equal to the input
// when there is a table, otherwise the input itself when found; else null.
class InWordList : public CharPred {
 public:
  InWordList();
  const char* type_name() const override { return "in"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<InWordList>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  WordList::Compare compare_ = nullptr;
  std::shared_ptr<WordList> own_table_;
  WordList* named_table_ = nullptr;
  std::shared_ptr<const std::vector<std::string>> sorted_;
};

// suffix: the words of the sources are suffixes, compared exactly.  They
// are grouped by length and each group sorted, so a test takes one binary
// search per distinct suffix length.  The options of `in` are accepted and
// ignored.
class SuffixMatch : public CharPred {
 public:
  SuffixMatch();
  const char* type_name() const override { return "suffix"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<SuffixMatch>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

  // The suffixes of one length, sorted.
  struct Group {
    std::size_t length;
    std::vector<std::string> suffixes;
  };

 private:
  std::shared_ptr<const std::vector<Group>> groups_;  // by ascending length
};

// translate-word: the table is filled from the :table source, whose words
// are lines "from", a tab, "to" (lines without a tab are ignored; a "from"
// given twice prints "<from> is already defined." and keeps the first).
// Look-ups compare exactly.  A null input gives null; an input of another
// declared type prints the type message and is given back.
class TranslateWord : public CharPred {
 public:
  TranslateWord();
  const char* type_name() const override { return "translate-word"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<TranslateWord>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Table = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;
  std::shared_ptr<const Table> table_;
};

// contain-tokens: the first argument is the list of tokens.  :case compares
// exactly, otherwise case is ignored.  The input is split by the tokenizer
// named with :tokenizer (its configuration is copied when compiled) or by
// one configured like the command language; its non-blank tokens are looked
// up in order.
class ContainToken : public CharPred {
 public:
  ContainToken();
  ContainToken(const ContainToken& other);
  ~ContainToken() override;
  const char* type_name() const override { return "contain-tokens"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<ContainToken>(*this); }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  WordList::Compare compare_ = nullptr;
  std::shared_ptr<const std::vector<std::string>> tokens_;  // sorted by compare_
  std::unique_ptr<Tokenizer> tokenizer_;
};

}  // namespace lorvan

#endif  // LORVAN_EXPR_WORD_LIST_EXPS_H_
