/*
 * Builds each bracketed tree as nested IRSlist lists, keeping the lists still open on a stack. A
 * '(' at the start of a line inside an open tree ends that tree early, and opened_ carries that
 * '(' over to begin the next call's tree.
 */
#include "deptree/phrase_tree_reader.h"

#include <cstring>
#include <iostream>
#include <vector>

namespace lorvan {

PhraseTreeReader::PhraseTreeReader(TokenizerBase& tokenizer, const char* name)
    : tokenizer_(tokenizer), name_(name != nullptr ? name : "-") {}

void PhraseTreeReader::report_unclosed(int depth, const char* where) const {
  std::cerr << name_ << ": tree " << count_ << " lacks " << depth << " closing bracket"
            << (depth == 1 ? "" : "s") << "; it ends " << where << "\n";
}

std::unique_ptr<IRSlist> PhraseTreeReader::next() {
  // Clearing the arena frees the atoms of the tree returned last time.
  tokenizer_.clear();
  std::unique_ptr<IRSlist> tree;
  std::vector<IRSlist*> open;
  if (opened_) {
    opened_ = false;
    tree = std::make_unique<IRSlist>();
    open.push_back(tree.get());
    ++count_;
  }
  while (char* token = tokenizer_.get_token()) {
    const bool line_start = line_start_;
    const std::size_t n = std::strlen(token);
    // White space and comments (which run to the end of their line).
    line_start_ = n > 0 && token[n - 1] == '\n';
    if (n == 0 || tokenizer_.is_white(token[0]) || line_start_) continue;
    if (std::strcmp(token, "(") == 0) {
      if (!open.empty() && line_start) {
        report_unclosed(static_cast<int>(open.size()), "where the next line begins with '('");
        opened_ = true;
        return tree;
      }
      auto* list = new IRSlist();
      if (open.empty()) {
        tree.reset(list);
        ++count_;
      } else {
        open.back()->append(list);
      }
      open.push_back(list);
    } else if (std::strcmp(token, ")") == 0) {
      if (open.empty()) {
        std::cerr << name_ << ": a ')' outside every tree is passed over\n";
        continue;
      }
      open.pop_back();
      if (open.empty()) return tree;
    } else if (!open.empty()) {
      open.back()->append(new IRSlist(token_text(tokenizer_, token)));
    }
  }
  // With no tree begun at all, tree is still null here, which marks the end of the file.
  if (!open.empty()) report_unclosed(static_cast<int>(open.size()), "at the end of the file");
  return tree;
}

}  // namespace lorvan
