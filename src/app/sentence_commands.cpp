/*
 * Defines p2 and p3, which each parse into a local ParseTree and print it bracketed, and enters
 * them in the interpreter once.
 */
#include "app/sentence_commands.h"

#include <iostream>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "parse_tree.h"

namespace lorvan {

void* p2(IRSlist* args) {
  std::vector<const char*> words;
  while (args != nullptr && args->first() != nullptr) {
    if (const char* word = args->get_val()) words.push_back(word);
  }
  ParseTree tree;
  // Over the limit the error is reported and the still empty tree is printed.
  if (static_cast<int>(words.size()) > kMaxP2Words) {
    std::cerr << "p2 takes at most " << kMaxP2Words << " words\n";
  } else {
    // The null entry marks the end of the word list for parse.
    words.push_back(nullptr);
    parse(words.data(), tree);
  }
  tree.print(std::cout);
  return nullptr;
}

void* p3(IRSlist* args) {
  ParseTree tree;
  // Without arguments nothing is parsed and only the empty tree's line end is printed.
  if (args != nullptr) parse(args->get_val(), tree);
  tree.print(std::cout);
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"p2", p2, "(p2 word1 ... wordn) parse a sentence consisting of word1 ... wordn."},
    {"p3", p3, "(p3 \"a sentence\") parse a sentence."},
};

// The static flag makes later calls do nothing.
void sentence_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
