/*
 * Expressions that look words up: membership, suffix matching, translation by a tab-separated
 * table and token containment. Each init takes its options out of args, reads what remains as word
 * sources and builds lookup data held through shared_ptr, so duplicated expressions share it.
 * Sorted vectors are searched with the comparison that sorted them.
 */
#include "expr/word_list_exps.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "command/irslist.h"
#include "command/named_obj.h"
#include "expr/text_operand.h"
#include "lexical/tokenizer.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

int exact_compare(const char* a, const char* b) { return std::strcmp(a, b); }

const char* text_of(const std::string& s) { return s.c_str(); }
// Let one comparator take std::string elements and a const char* key in binary_search.
const char* text_of(const char* s) { return s; }

// Strict ordering of words (std::string or const char*) by `compare`.
auto ordered_by(WordList::Compare compare) {
  return [compare](const auto& a, const auto& b) { return compare(text_of(a), text_of(b)) < 0; };
}

// The words of every source from `first` on.
std::vector<std::string> source_words(const IRSlist* first) {
  std::vector<std::string> words;
  for (const IRSlist* s = first; s != nullptr; s = s->next()) {
    read_source_words(s, [&words](const char* w) { words.emplace_back(w); });
  }
  return words;
}

std::shared_ptr<const std::vector<std::string>> sorted(std::vector<std::string> words,
                                                       WordList::Compare compare) {
  std::sort(words.begin(), words.end(), ordered_by(compare));
  return std::make_shared<const std::vector<std::string>>(std::move(words));
}

bool contains(const std::vector<std::string>& sorted, const char* word, WordList::Compare compare) {
  return std::binary_search(sorted.begin(), sorted.end(), word, ordered_by(compare));
}

// Removes the options of `in` from `args`: whether :case-sensitive was
// given, the :hashsize argument and the :wordlist name.
struct InOptions {
  bool case_sensitive;
  std::unique_ptr<IRSlist> hash_size;
  const char* word_list;
};
InOptions take_in_options(IRSlist* args) {
  // Options are removed so that only the word sources stay in args.
  InOptions options;
  options.case_sensitive = args->remove_flag(":case-sensitive");
  options.hash_size = args->remove_arg(":hashsize", true);
  options.word_list = args->remove_val(":wordlist", true);
  return options;
}

}  // namespace

InWordList::InWordList() { set_output_type(char_ptr_type()); }

void InWordList::init(IRSlist* args) {
  InOptions options = take_in_options(args);
  // The own table and the sorted vector use compare_; a named list keeps the comparison it was
  // made with.
  compare_ = options.case_sensitive ? &exact_compare : &str_to_upper_cmp;
  WordList* table = nullptr;
  // :hashsize wins over :wordlist and makes a private table.
  if (options.hash_size != nullptr) {
    own_table_ = std::make_shared<WordList>(hash_size_arg(*options.hash_size), compare_);
    table = own_table_.get();
  } else if (options.word_list != nullptr) {
    table = named_table_ = named_word_list(options.word_list);
  }
  // An unknown :wordlist name also leads here, so the sources fill a sorted vector instead.
  if (table == nullptr) {
    sorted_ = sorted(source_words(args->first()), compare_);
    return;
  }
  // With a named list, the sources are added to the shared named list itself, visible to every
  // user of that name.
  for (const IRSlist* s = args->first(); s != nullptr; s = s->next()) {
    read_source_words(s, [table](const char* w) { table->add(w); });
  }
}

void* InWordList::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const char* word = static_cast<const char*>(input);
  if (WordList* table = own_table_ ? own_table_.get() : named_table_) {
    // A table hit returns the stored word, which under a case-ignoring compare may differ in case
    // from the input; the sorted path returns the input itself.
    return const_cast<char*>(table->find(word));
  }
  return sorted_ != nullptr && contains(*sorted_, word, compare_) ? input : nullptr;
}

SuffixMatch::SuffixMatch() { set_output_type(int_type()); }

void SuffixMatch::init(IRSlist* args) {
  take_in_options(args);
  auto groups = std::make_shared<std::vector<Group>>();
  const auto suffixes = sorted(source_words(args->first()), &exact_compare);
  for (const std::string& s : *suffixes) {
    auto group = std::find_if(groups->begin(), groups->end(),
                              [&s](const Group& g) { return g.length == s.size(); });
    // Suffixes arrive sorted, so each length group's vector stays sorted for binary_search; groups
    // are found by a linear scan.
    if (group == groups->end()) group = groups->insert(groups->end(), Group{s.size(), {}});
    group->suffixes.push_back(s);
  }
  // Ascending length lets eval stop at the first group longer than the word.
  std::sort(groups->begin(), groups->end(),
            [](const Group& a, const Group& b) { return a.length < b.length; });
  groups_ = std::move(groups);
}

void* SuffixMatch::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr) return nullptr;
  const std::string_view word(static_cast<const char*>(input));
  for (const Group& g : *groups_) {
    if (g.length > word.size()) break;
    if (std::binary_search(g.suffixes.begin(), g.suffixes.end(),
                           word.substr(word.size() - g.length), std::less<>())) {
      return int_to_value(1);
    }
  }
  return nullptr;
}

TranslateWord::TranslateWord() { set_output_type(char_ptr_type()); }

void TranslateWord::init(IRSlist* args) {
  auto table = std::make_shared<Table>();
  if (std::unique_ptr<IRSlist> size = args->remove_arg(":hashsize", true)) {
    table->reserve(hash_size_arg(*size));
  }
  // Each line or list element is split at its first tab; one without a tab is skipped, the first
  // definition of a word wins and later ones are reported.
  read_source_words(args->get_arg(":table", false), [&table](const char* line) {
    const char* tab = std::strchr(line, '\t');
    if (tab == nullptr) return;
    std::string from(line, tab);
    if (table->contains(from)) {
      std::cerr << from << " is already defined.\n";
      return;
    }
    table->emplace(std::move(from), tab + 1);
  });
  table_ = std::move(table);
}

void* TranslateWord::eval(void* input, int type) {
  if (input == nullptr) return nullptr;
  // A value of another declared type passes through unchanged, as does a word missing from the
  // table.
  if (!valid_arg_type(type)) return input;
  auto found = table_->find(std::string_view(static_cast<const char*>(input)));
  return found != table_->end() ? const_cast<char*>(found->second.c_str()) : input;
}

ContainToken::ContainToken() { set_output_type(char_ptr_type()); }

ContainToken::ContainToken(const ContainToken& other)
    : CharPred(other), compare_(other.compare_), tokens_(other.tokens_) {
  // The tokenizer is copied, not shared, because eval resets and feeds it; the token list is
  // shared.
  if (other.tokenizer_ != nullptr) {
    tokenizer_ = std::make_unique<Tokenizer>(static_cast<const TokenizerBase&>(*other.tokenizer_));
  }
}

ContainToken::~ContainToken() = default;

void ContainToken::init(IRSlist* args) {
  // The flag here is :case, not :case-sensitive; without it tokens compare with strcasecmp.
  compare_ = args->remove_flag(":case") ? &exact_compare : &lorvan::strcasecmp;
  const char* name = args->remove_val(":tokenizer", true);
  auto* named =
      name != nullptr ? static_cast<TokenizerBase*>(get_named_obj(name, "Tokenizer", 1)) : nullptr;
  // A missing or unknown tokenizer name falls back to make_command_tokenizer.
  tokenizer_ = named != nullptr ? std::make_unique<Tokenizer>(*named) : make_command_tokenizer();
  std::vector<std::string> tokens;
  // Only the first argument is read, and only as a list; an atom is reported, not opened as a
  // file.
  if (const IRSlist* list = args->first(); list != nullptr && list->is_list()) {
    read_source_words(list, [&tokens](const char* t) { tokens.emplace_back(t); });
  } else if (list != nullptr && list->val() != nullptr) {
    std::cerr << "contain-tokens: expecting a list of tokens, found " << list->val() << "\n";
  }
  tokens_ = sorted(std::move(tokens), compare_);
}

void* ContainToken::eval(void* input, int type) {
  if (!valid_arg_type(type) || input == nullptr || tokenizer_ == nullptr) return nullptr;
  tokenizer_->clear();
  tokenizer_->set_string_input(static_cast<const char*>(input));
  while (char* token = tokenizer_->get_non_space_token()) {
    if (contains(*tokens_, token, compare_)) return token;
  }
  return nullptr;
}

}  // namespace lorvan
