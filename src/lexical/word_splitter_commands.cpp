/*
 * Builds WordSplitter objects from command arguments and attaches them to lexical analyzers.
 * def_word_splitter takes each keyword list out of the argument list, hands its atoms to the
 * matching add_ method, then reads the name from what is left and registers the splitter as a
 * named object. set_lex_analyzer_word_splitter looks up an analyzer and, unless told "nil", a
 * splitter, both by name, and links them. word_splitter_commands_init enters both handlers into
 * the interpreter.
 */
#include "lexical/word_splitter_commands.h"

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/lex_analyzer.h"
#include "lexical/word_splitter.h"
#include "strfuncs.h"

namespace lorvan {
namespace {

// The type tag used both to register splitters and to look them up, so the two commands must share
// this text.
constexpr char kWordSplitterType[] = "WordSplitter";

// Calls `add` with the text of every atom of the list after `key` (or of
// the single atom there).  Lists inside it are skipped.
template <class Add>
void for_each_atom_after(IRSlist& args, const char* key, Add add) {
  // remove_arg takes the key's value out of args and gives it to this function, so it is freed on
  // return and later reads of args, such as the name, no longer meet it.
  std::unique_ptr<IRSlist> list = args.remove_arg(key, true);
  if (list == nullptr) return;
  // A single atom after the key counts as a one-entry list; atoms without text are skipped in both
  // cases.
  if (!list->is_list()) {
    if (list->val() != nullptr) add(std::string_view(list->val()));
    return;
  }
  for (const IRSlist* e = list->first(); e != nullptr; e = e->next()) {
    if (!e->is_list() && e->val() != nullptr) add(std::string_view(e->val()));
  }
}

// Each element of the list after ":splits" is (WORD PART PART...).
void add_splits(IRSlist& args, WordSplitter& splitter) {
  // Entries that are not lists, or whose first element is not a text atom, are skipped without a
  // message; only a refused add_split is reported.
  std::unique_ptr<IRSlist> list = args.remove_arg(":splits", true);
  if (list == nullptr || !list->is_list()) return;
  std::vector<std::string_view> parts;
  for (const IRSlist* entry = list->first(); entry != nullptr; entry = entry->next()) {
    const IRSlist* word = entry->is_list() ? entry->first() : nullptr;
    if (word == nullptr || word->is_list() || word->val() == nullptr) continue;
    // parts holds views into the atoms of list, which lives until the function returns; the vector
    // is reused for each entry.
    parts.clear();
    for (const IRSlist* p = word->next(); p != nullptr; p = p->next()) {
      // A nested list or a textless atom becomes an empty part rather than being dropped, so the
      // part count follows the list.
      parts.emplace_back(!p->is_list() && p->val() != nullptr ? p->val() : "");
    }
    if (!splitter.add_split(word->val(), parts)) {
      std::cerr << "def-word-splitter: the parts of '" << word->val() << "' do not spell it\n";
    }
  }
}

}  // namespace

void* def_word_splitter(IRSlist* args) {
  // The unique_ptr frees the splitter on every early return until the registry accepts it.
  auto splitter = std::make_unique<WordSplitter>();
  WordSplitter& s = *splitter;
  for_each_atom_after(*args, ":clitics", [&](std::string_view t) { s.add_clitic(t); });
  add_splits(*args, s);
  for_each_atom_after(*args, ":whole", [&](std::string_view t) { s.add_whole(t); });
  for_each_atom_after(*args, ":prefixes", [&](std::string_view t) { s.add_prefix(t); });
  for_each_atom_after(*args, ":abbreviations", [&](std::string_view t) { s.add_abbreviation(t); });
  for_each_atom_after(*args, ":number-suffixes", [&](std::string_view t) { s.add_number_suffix(t); });
  for_each_atom_after(*args, ":url-starts", [&](std::string_view t) { s.add_url_start(t); });
  // The name is read only after all keyword lists are gone, so it is what remains first in args;
  // without one the splitter is discarded.
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  const NamedObjEntry* entry = register_named_obj(name, splitter.get(), kWordSplitterType, delWordSplitter);
  // When the name is taken the entry holds another object, and the new splitter is freed by the
  // unique_ptr.
  if (entry == nullptr || entry->object != splitter.get()) return nullptr;
  return splitter.release();
}

void* set_lex_analyzer_word_splitter(IRSlist* args) {
  const char* analyzer_name = args->get_val();
  if (analyzer_name == nullptr) return nullptr;
  // A failed look-up returns null, and the look-up prints its own message.
  auto* analyzer = static_cast<LexAnalyzer*>(get_named_obj(analyzer_name, "LexAnalyzer", 1));
  if (analyzer == nullptr) return nullptr;
  const char* splitter_name = args->get_val();
  const WordSplitter* splitter = nullptr;
  // A missing second argument or "nil" in any case leaves splitter null, which sends the analyzer
  // back to its tokenizer's tokens; an unknown name returns before the analyzer is changed.
  if (splitter_name != nullptr && strcasecmp(splitter_name, "nil") != 0) {
    splitter = static_cast<WordSplitter*>(get_named_obj(splitter_name, kWordSplitterType, 1));
    if (splitter == nullptr) return nullptr;
  }
  analyzer->set_word_splitter(splitter);
  return analyzer;
}

constexpr CommandDef kCommands[] = {
    {"def-word-splitter", def_word_splitter,
     "(def-word-splitter NAME :clitics (TEXT...) :splits ((WORD PART...)...) "
     ":whole (TEXT...) :prefixes (TEXT...) :abbreviations (TEXT...) "
     ":number-suffixes (TEXT...) :url-starts (TEXT...)) defines how a sentence "
     "is split into words."},
    {"set-lex-analyzer-word-splitter", set_lex_analyzer_word_splitter,
     "(set-lex-analyzer-word-splitter ANALYZER SPLITTER) the analyzer takes its "
     "words from SPLITTER (nil: from its tokenizer's tokens)."},
};

void word_splitter_commands_init() {
  enter_commands(kCommands);
}

}  // namespace lorvan
