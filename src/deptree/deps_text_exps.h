// Kinds whose input is text (type "char*") holding dependency structures
// in their text form (deps.h), each a top-level list, and one that reads
// the words of a structure.
//
//   (str2deps [E])              reads the first structure of the text
//                               (from its first '('), evaluates E on its
//                               top node (type "RSTree*") and gives E's
//                               result; 0 without E, '(' or words
//   (read-and-modify-deps NAME) reads every structure of the text and
//   (read-and-modify-deps RULE ...)
//                               applies to it the tree modifier NAME (a
//                               named TreeModifier, looked up at each
//                               evaluation) or one made of the RULEs
//                               (tree_modifier.h); gives 0
//   (for-all-dep-words :action E)
//                               E on every word of every structure (the
//                               atom heading each entry list); gives 0
//   (for-all-dep-word-pairs :action E [:modify-word M] [:window N])
//                               for each structure, its words (each
//                               replaced by M's result when M is given;
//                               empty and null results are dropped), then
//                               E on "WORD_i|WORD_j" for every pair i < j
//                               with j - i < N (default 4); gives 0
//   (count-word-pairs :db DB [:modify-word M] [:window N] [:rel R])
//                               for each structure, its words as above; each
//                               word adds one instance count to the
//                               TripleDb DB (a named one, looked up at each
//                               evaluation) and the triple (WORD_i R WORD_j)
//                               with count 1 for every later word j with
//                               j - i < N (default 4; every later word for
//                               N <= 0).  R defaults to ":r:".  Gives 0
//   (concat-depwords [E])       input a Deps ("Deps*"): the letters and
//                               digits of all its words, in order, as one
//                               text
//
// str2deps keeps the structure it read until its next evaluation, so what
// E gives (a node, a text of the structure) stays valid until then.  Texts
// given by concat-depwords live in a buffer of the expression, valid until
// its next evaluation.  Every other structure lives for one evaluation.
// Reading is that of Deps::read: bad entries are reported and read as well
// as they can be.
// Not thread-safe (buffers are reused in place); the program is
// single-threaded.
#ifndef LORVAN_DEPTREE_DEPS_TEXT_EXPS_H_
#define LORVAN_DEPTREE_DEPS_TEXT_EXPS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "expr/ladaptor.h"
#include "expr/lexp.h"

namespace lorvan {

class Deps;
class IRSlist;
class TreeModifier;

// Calls `use` on every top-level list of `text`, in order.  The list and
// its atoms are valid during the call only.
void for_each_structure(const char* text, const std::function<void(IRSlist&)>& use);

// The words of the structure written as `list`: the atom heading each
// element that is a list.  With `modify` each word is replaced by what it
// gives on the word (type "char*"); empty and null results are dropped.
// Appends copies to `out`.
void structure_words(const IRSlist& list, const SubExp& modify, std::vector<std::string>& out);

class Str2Deps : public LAdaptor {
 public:
  Str2Deps();
  Str2Deps(const Str2Deps& other);
  ~Str2Deps() override;
  const char* type_name() const override { return "str2deps"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<Str2Deps>(*this); }
  void* eval(void* input, int type) override;
  // The top node of the structure read from the text, or null.
  void* convert(void* input) override;

 private:
  std::unique_ptr<Deps> deps_;
};

class ReadAndModifyDeps : public LExp {
 public:
  ReadAndModifyDeps();
  const char* type_name() const override { return "read-and-modify-deps"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ReadAndModifyDeps>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  const TreeModifier* modifier() const;

  std::string name_;                         // a named modifier, or ""
  std::shared_ptr<const TreeModifier> own_;  // the rules given here
};

class ForAllDepWords : public LExp {
 public:
  ForAllDepWords();
  const char* type_name() const override { return "for-all-dep-words"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ForAllDepWords>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp action_;
};

class ForAllDepWordPairs : public LExp {
 public:
  ForAllDepWordPairs();
  const char* type_name() const override { return "for-all-dep-word-pairs"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ForAllDepWordPairs>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  SubExp action_;
  SubExp modify_;
  long window_ = 4;
  std::vector<std::string> words_;
  std::string pair_;
};

class CountWordPairs : public LExp {
 public:
  CountWordPairs();
  const char* type_name() const override { return "count-word-pairs"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<CountWordPairs>(*this);
  }
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  std::string db_;
  std::string rel_ = ":r:";
  SubExp modify_;
  long window_ = 4;
  std::vector<std::string> words_;
};

class ConcatDepWords : public LAdaptor {
 public:
  ConcatDepWords();
  const char* type_name() const override { return "concat-depwords"; }
  std::unique_ptr<LExp> duplicate() const override {
    return std::make_unique<ConcatDepWords>(*this);
  }
  void* convert(void* input) override;

 private:
  std::string text_;
};

// Registers the kinds above.
void deps_text_exps_init();

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEPS_TEXT_EXPS_H_
