/*
 * Defines expression kinds that read dependency structures from text. They build a Deps, apply
 * tree-modifier rules, run an action on words or word pairs, or count word pairs into a TripleDb,
 * and one kind joins the words of a Deps. The text kinds share for_each_structure, which walks the
 * top-level lists of the input, and structure_words, which takes the atom heading each entry and
 * may rewrite it. Options are removed from the argument list during init. deps_text_exps_init
 * registers a prototype of each kind.
 */
#include "deptree/deps_text_exps.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "command/irslist.h"
#include "deptree/dep_exp_types.h"
#include "deptree/deps.h"
#include "deptree/tree_match.h"
#include "deptree/tree_modifier.h"
#include "expr/text_operand.h"
#include "stats/triple_db.h"

namespace lorvan {

namespace {

constexpr long kDefaultWindow = 4;

// The expression after `key`, removed from `args`; none without one.
SubExp take_exp(IRSlist* args, const char* key) {
  // Without the key the result is an empty SubExp, which structure_words tests as false and skips.
  std::unique_ptr<IRSlist> e = args->remove_arg(key, true);
  return e != nullptr ? SubExp(LExp::get_exp(e.get())) : SubExp();
}

// The number after :window, removed from `args`; `fallback` without one.
long take_window(IRSlist* args, long fallback) {
  const char* text = args->remove_val(":window", true);
  // Text without leading digits reads as 0, which gives no pairs in for-all-dep-word-pairs but
  // makes count-word-pairs use every later word.
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

// Gives null for an atom, an empty list or a list whose first element is itself a list.
const char* head_atom(const IRSlist& entry) {
  const IRSlist* first = entry.is_list() ? entry.first() : nullptr;
  return first != nullptr && !first->is_list() ? first->val() : nullptr;
}

}  // namespace

void for_each_structure(const char* text, const std::function<void(IRSlist&)>& use) {
  // A null text is read as empty text.
  IRSlistInputIterator it(text != nullptr ? text : "");
  for (IRSlist* e = it.current(); e != nullptr; e = it.next()) {
    // Top-level atoms are skipped.
    if (e->is_list()) use(*e);
  }
}

void structure_words(const IRSlist& list, const SubExp& modify, std::vector<std::string>& out) {
  for (const IRSlist* e = list.first(); e != nullptr; e = e->next()) {
    const char* word = head_atom(*e);
    if (word == nullptr) continue;
    if (modify)
      word = static_cast<const char*>(modify.eval(const_cast<char*>(word), char_ptr_type()));
    // The rewritten word is checked again, because the modifier may give null or an empty string,
    // and such words are dropped.
    if (word != nullptr && word[0] != '\0') out.emplace_back(word);
  }
}

// ---- str2deps ----

Str2Deps::Str2Deps() : LAdaptor(rstree_type()) { set_input_type(char_ptr_type()); }

Str2Deps::Str2Deps(const Str2Deps& other) : LAdaptor(other) {}

Str2Deps::~Str2Deps() = default;

void* Str2Deps::convert(void* input) {
  // Reading starts at the first '(' so anything before it is skipped, and text with no '(' gives
  // null.
  const char* text = input != nullptr ? std::strchr(static_cast<const char*>(input), '(') : nullptr;
  if (text == nullptr) return nullptr;
  std::unique_ptr<Tokenizer> tokenizer = make_command_tokenizer();
  std::unique_ptr<IRSlist> list = make_irslist(text, tokenizer.get());
  if (!list->is_list()) return nullptr;
  // The Deps is made on first use and reused, so the tree returned stays valid until the next
  // conversion rereads it.
  if (deps_ == nullptr) deps_ = std::make_unique<Deps>();
  deps_->read(list.get());
  return DepTree::value(deps_->tree());
}

void* Str2Deps::eval(void* input, int type) {
  // With no inner expression nothing is converted, which is why str2deps without E gives 0.
  if (!valid_arg_type(type) || inner() == nullptr) return nullptr;
  void* top = convert(input);
  return top != nullptr ? inner()->eval(top, rstree_type()) : nullptr;
}

// ---- read-and-modify-deps ----

ReadAndModifyDeps::ReadAndModifyDeps() { set_input_type(char_ptr_type()); }

void ReadAndModifyDeps::init(IRSlist* args) {
  IRSlist* first = args->first();
  // A single atom argument names a modifier that is looked up at each evaluation; anything else is
  // read as rules. Example: (read-and-modify-deps m) sets name_ to m, while (read-and-modify-deps
  // (r ...)) builds own_.
  if (first != nullptr && !first->is_list() && first->next() == nullptr) {
    if (const char* name = args->get_val()) name_ = name;
    return;
  }
  auto rules = std::make_shared<TreeModifier>();
  rules->def_rules(args);
  // own_ is a shared pointer, so copies made by duplicate use the same rules.
  own_ = std::move(rules);
}

const TreeModifier* ReadAndModifyDeps::modifier() const {
  // Own rules take precedence over a name; with neither, eval gives null at once.
  if (own_ != nullptr) return own_.get();
  if (name_.empty()) return nullptr;
  return find_tree_modifier(name_.c_str());
}

void* ReadAndModifyDeps::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const TreeModifier* rules = modifier();
  if (rules == nullptr) return nullptr;
  for_each_structure(static_cast<const char*>(input), [rules](IRSlist& list) {
    // A fresh Deps is made for each structure, so the modified tree is not kept after the rules
    // run.
    Deps deps;
    deps.read(&list);
    rules->apply_rules(deps.tree());
  });
  return nullptr;
}

// ---- for-all-dep-words ----

ForAllDepWords::ForAllDepWords() { set_input_type(char_ptr_type()); }

void ForAllDepWords::init(IRSlist* args) { action_ = take_exp(args, ":action"); }

void* ForAllDepWords::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  for_each_structure(static_cast<const char*>(input), [this](IRSlist& list) {
    for (const IRSlist* e = list.first(); e != nullptr; e = e->next()) {
      // Entries without a heading atom are skipped, and words are passed unmodified here.
      if (const char* word = head_atom(*e)) action_.eval(const_cast<char*>(word), char_ptr_type());
    }
  });
  return nullptr;
}

// ---- for-all-dep-word-pairs ----

ForAllDepWordPairs::ForAllDepWordPairs() { set_input_type(char_ptr_type()); }

void ForAllDepWordPairs::init(IRSlist* args) {
  action_ = take_exp(args, ":action");
  modify_ = take_exp(args, ":modify-word");
  // A modifier that does not give char* is dropped, so words are then used as read.
  if (!gives_type(modify_, char_ptr_type(), type_name(), ":modify-word")) modify_ = SubExp();
  window_ = take_window(args, kDefaultWindow);
}

void* ForAllDepWordPairs::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  for_each_structure(static_cast<const char*>(input), [this](IRSlist& list) {
    words_.clear();
    structure_words(list, modify_, words_);
    // Worked example: words a b c d e with window 4 give a|b a|c a|d, b|c b|d b|e, c|d c|e and
    // d|e, since j - i must stay below 4.
    const long n = static_cast<long>(words_.size());
    for (long i = 0; i < n; ++i) {
      for (long j = i + 1; j < n && j - i < window_; ++j) {
        // pair_ is rebuilt in place for each pair, so the text handed to the action is overwritten
        // by the next pair.
        pair_.assign(words_[i]).append("|").append(words_[j]);
        action_.eval(pair_.data(), char_ptr_type());
      }
    }
  });
  return nullptr;
}

// ---- count-word-pairs ----

CountWordPairs::CountWordPairs() { set_input_type(char_ptr_type()); }

void CountWordPairs::init(IRSlist* args) {
  if (const char* db = args->remove_val(":db", true)) db_ = db;
  if (const char* rel = args->remove_val(":rel", true)) rel_ = rel;
  modify_ = take_exp(args, ":modify-word");
  if (!gives_type(modify_, char_ptr_type(), type_name(), ":modify-word")) modify_ = SubExp();
  window_ = take_window(args, kDefaultWindow);
  // Only reported here; eval then gives null for every input.
  if (db_.empty()) std::cerr << "(count-word-pairs ...): :db is missing\n";
}

void* CountWordPairs::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || db_.empty()) return nullptr;
  // The database is looked up at each evaluation, so one made after init is still found; an
  // unknown name gives null.
  TripleDb* db = find_triple_db(db_.c_str());
  if (db == nullptr) return nullptr;
  for_each_structure(static_cast<const char*>(input), [this, db](IRSlist& list) {
    words_.clear();
    structure_words(list, modify_, words_);
    const long n = static_cast<long>(words_.size());
    for (long i = 0; i < n; ++i) {
      // Each word adds 1 to its instance count, including the last word, which has no later
      // partner.
      db->addInstCount(words_[i].c_str(), 1);
      // Worked example: words a b c with window 0 add a-b, a-c and b-c; with window 2 they add
      // only a-b and b-c.
      for (long j = i + 1; j < n && (window_ <= 0 || j - i < window_); ++j) {
        db->addTriple(words_[i].c_str(), rel_.c_str(), words_[j].c_str(), 1.0f);
      }
    }
  });
  return nullptr;
}

// ---- concat-depwords ----

ConcatDepWords::ConcatDepWords() : LAdaptor(char_ptr_type()) { set_input_type(deps_type()); }

void* ConcatDepWords::convert(void* input) {
  auto* deps = static_cast<Deps*>(input);
  if (deps == nullptr) return nullptr;
  text_.clear();
  // Index 0 is left out. Example: words New and York-based give NewYorkbased, with the hyphen
  // dropped.
  for (int i = 1; i < deps->sentleng(); ++i) {
    for (const char* c = deps->word(i); *c != '\0'; ++c) {
      if (std::isalnum(static_cast<unsigned char>(*c))) text_.push_back(*c);
    }
  }
  // text_ is reused, so the pointer stays valid only until the next conversion.
  return text_.data();
}

void deps_text_exps_init() {
  LExp::exp_proto(std::make_unique<Str2Deps>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ReadAndModifyDeps>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ForAllDepWords>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ForAllDepWordPairs>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<CountWordPairs>(), nullptr, nullptr);
  LExp::exp_proto(std::make_unique<ConcatDepWords>(), nullptr, nullptr);
}

}  // namespace lorvan
