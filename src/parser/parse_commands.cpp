/*
 * Defines the parsing commands and enters them with the interpreter through one table. Each
 * handler receives its argument list, works on VanticParser::the_parser and returns null. reparse
 * and reparse-file first rebuild a word list from a dependency structure with reparse_words, then
 * hand it to the parser.
 */
#include "parser/parse_commands.h"

#include <iostream>
#include <memory>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "deptree/dep_tree.h"
#include "deptree/deps.h"
#include "filestreams.h"
#include "lexical/tokenizer.h"
#include "parser/vantic_parser.h"
#include "strfuncs.h"

namespace lorvan {

namespace {

constexpr std::size_t kPosTagArena = 4096;
constexpr std::size_t kPosTagInput = 512;

VanticParser* parser() { return VanticParser::the_parser; }

bool is_atom(const IRSlist* e, const char* text) {
  // Case-insensitive, and only atoms match: lists and atoms without a value never do.
  return !e->is_list() && e->val() != nullptr && strcasecmp(e->val(), text) == 0;
}

// Appends to `words` the words of a dependency structure written as a
// list: ":nogap" as it is, and the first element of every entry, which is
// taken out of `deps`.  Other atoms (names, ":id" and its tag) carry no
// word.
void reparse_words(IRSlist& deps, IRSlist& words, bool echo) {
  for (IRSlist* e = deps.first(); e != nullptr; e = e->next()) {
    if (is_atom(e, ":nogap")) {
      words.append(new IRSlist(":nogap"));
      continue;
    }
    if (!e->is_list()) continue;
    IRSlist* word = e->remove_first();
    // Only atom words are echoed. A list standing first in an entry is still appended to words,
    // but is not printed.
    if (echo && word->val() != nullptr && !word->is_list()) std::cout << word->val() << " ";
    words.append(word);
  }
}

void* parse_words(IRSlist* args) {
  if (parser() != nullptr) parser()->parse(*args);
  return nullptr;
}

void* pos_tag(IRSlist* args) {
  const char* text = args->get_val();
  if (parser() == nullptr || text == nullptr) return nullptr;
  // Words are split on blanks, tabs and line ends only.
  Tokenizer tokenizer(" \t\n", "", "", "", '\0', '\0', kPosTagArena, kPosTagInput);
  std::unique_ptr<Deps> deps = parse(text, &tokenizer, parser());
  if (deps == nullptr) return nullptr;
  // Printing starts at position 1. A word without a tree node prints its word itself with the
  // category U.
  for (int i = 1; i < deps->sentleng(); ++i) {
    const DepTree* node = deps->at_pos(i);
    const char* root = node != nullptr ? node->root() : nullptr;
    std::cout << (root != nullptr ? root : deps->word(i)) << "/"
              << (node != nullptr ? node->cat() : "U") << "\t";
  }
  return nullptr;
}

void* reparse(IRSlist* args) {
  IRSlist* deps = args->first();
  // Only the first argument is read as the structure; any further arguments are ignored.
  if (parser() == nullptr || deps == nullptr) return nullptr;
  IRSlist words;
  reparse_words(*deps, words, true);
  std::cout << "\n";
  parser()->parse(words);
  return nullptr;
}

void* reparse_file(IRSlist* args) {
  const char* file = args->get_val();
  if (parser() == nullptr || file == nullptr) return nullptr;
  std::istream* in = make_istream(file);
  if (in == nullptr) return nullptr;
  IRSlistInputIterator it(*in);
  // Each top-level list is parsed as its own sentence, with a fresh word list each time.
  for (IRSlist* e = it.current(); e != nullptr; e = it.next()) {
    IRSlist words;
    reparse_words(*e, words, false);
    parser()->parse(words);
  }
  // The stream is released only after every list has been read. When make_istream fails, the
  // command returns without output.
  release_istream(in);
  return nullptr;
}

void* reset_parser(IRSlist* /*args*/) {
  if (parser() != nullptr) parser()->reset();
  return nullptr;
}

// "parse"/"p" and "reparse"/"rp" share their handlers, so each pair behaves alike.
constexpr CommandDef kCommands[] = {
    {"parse", parse_words,
     "(parse word1 ... wordn) parse a sentence consisting of word1 ... wordn."},
    {"p", parse_words, "(p word1 ... wordn) parse a sentence consisting of word1 ... wordn."},
    {"pos-tag", pos_tag, "(pos-tag \"a sentence\") tag the POS of words in a sentence."},
    {"reparse", reparse, "(reparse DEPTREE) extract the sentence from DEPTREE and parse it."},
    {"rp", reparse, "(rp DEPTREE) extract the sentence from DEPTREE and parse it."},
    {"reparse-file", reparse_file,
     "(reparse FILE) extract the sentences from the file and parse them."},
    {"reset-parser", reset_parser, "(reset-parser) reset the parser."},
};

}  // namespace

void parse_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
