/*
 * Implements WordList on StrBufs storage and a THashTableWithOrd, reads words from list and file
 * sources, and runs the commands that make, register and fill named lists, keeping each in a
 * process-wide store so it outlives its name.
 */
#include "expr/word_list.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <vector>

#include "command/irslist.h"
#include "command/named_obj.h"
#include "searchpath.h"

namespace lorvan {

namespace {

// Every named word list ever made; they live until the process ends.
std::vector<std::unique_ptr<WordList>>& word_list_store() {
  static std::vector<std::unique_ptr<WordList>> store;
  return store;
}

void read_file_words(const char* name, const std::function<void(const char*)>& add) {
  const char* path = locate_file(name);
  if (path == nullptr) return;
  std::ifstream in(path, std::ios::binary);
  StrBufs line_buffer;
  // Empty lines are skipped; the buffer is cleared after each line has been handed to add.
  for (const char* line; (line = line_buffer.getline(in, true)) != nullptr; line_buffer.clear()) {
    if (*line != '\0') add(line);
  }
}

void add_sources(WordList& list, const IRSlist* first) {
  for (const IRSlist* s = first; s != nullptr; s = s->next()) {
    read_source_words(s, [&list](const char* word) { list.add(word); });
  }
}

}  // namespace

unsigned hash_size_arg(const IRSlist& arg) {
  const char* text = arg.val();
  // A missing or non-numeric value gives 0, which the clamp raises to 1; "100" gives 100.
  const long n = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
  return static_cast<unsigned>(std::clamp<long>(n, 1, kMaxHashSize));
}

WordList::WordList(unsigned buckets, Compare compare)
    : words_(4096), table_(buckets, &hashpjw, compare) {}

void WordList::add(const char* word) {
  THashTable<const char*>::Place place;
  // find records the slot in place, so a new word is copied once and inserted there without a
  // second lookup; a duplicate is never copied.
  if (table_.find(word, place) == nullptr) table_.insert_at(place, words_.copy(word));
}

const char* WordList::find(const char* word) const {
  const char* const* found = table_.find(word);
  return found != nullptr ? *found : nullptr;
}

void read_source_words(const IRSlist* source, const std::function<void(const char*)>& add) {
  if (source == nullptr) return;
  if (!source->is_list()) {
    if (source->val() != nullptr) read_file_words(source->val(), add);
    return;
  }
  for (const IRSlist* w = source->first(); w != nullptr; w = w->next()) {
    if (w->val() != nullptr) add(w->val());
  }
}

void* make_word_list_command(IRSlist* args) {
  const char* name = args->get_val();
  // Removing the options first leaves only the sources in args.
  args->remove_flag(":case-sensitive");  // accepted; lists ignore case
  std::unique_ptr<IRSlist> size = args->remove_arg(":hashsize", true);
  if (name == nullptr || size == nullptr) {
    std::cerr << "make-word-list: a name and :hashsize are required; no word list is made\n";
    return nullptr;
  }
  auto list = std::make_unique<WordList>(hash_size_arg(*size));
  NamedObjEntry* entry = register_named_obj(name, list.get(), kWordListType);
  // When registration fails or the name already holds another object, the new list is freed on
  // return and nothing is filled.
  if (entry == nullptr || entry->object != list.get()) return nullptr;
  add_sources(*list, args->first());
  // The store, not the name space, owns the list from here on.
  word_list_store().push_back(std::move(list));
  return word_list_store().back().get();
}

void* add_to_word_list_command(IRSlist* args) {
  WordList* list = named_word_list(args->get_val());
  // An unknown name adds nothing and returns null.
  if (list != nullptr) add_sources(*list, args->first());
  return list;
}

WordList* named_word_list(const char* name) {
  if (name == nullptr) return nullptr;
  return static_cast<WordList*>(get_named_obj(name, kWordListType, 1));
}

}  // namespace lorvan
