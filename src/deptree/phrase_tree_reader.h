// PhraseTreeReader: reads the bracketed phrase-structure trees of a file
// one after the other, for conversion into dependency structures.
//
// Treebank files begin every tree on a new line and indent the lines
// inside it, so a '(' at the very start of a line while a tree is still
// open means that tree lacks closing brackets: it is reported ("<file>:
// tree <n> lacks <k> closing bracket(s); it ends where the next line
// begins with '('") and ends there, and the next tree is read whole.  A
// ')' outside every tree is reported and passed over; a tree still open at
// the end of the file is reported and taken as closed.  Atoms outside
// every tree are passed over.
//
// Trees are read with the caller's tokenizer (any configuration whose
// start bytes include the brackets); strings lose their quotes.  Reading
// is iterative, so any depth reads; what a malformed file can make the
// reader hold is bounded by one tree's text.
//
// The reader does not own the tokenizer.  The atoms of a tree live in the
// tokenizer's arena, which the reader clears when the next tree is read.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_PHRASE_TREE_READER_H_
#define LORVAN_DEPTREE_PHRASE_TREE_READER_H_

#include <memory>
#include <string>

#include "command/irslist.h"

namespace lorvan {

class PhraseTreeReader {
 public:
  // Reads from `tokenizer` (not owned; it must outlive the reader), the
  // file being called `name` in messages.
  PhraseTreeReader(TokenizerBase& tokenizer, const char* name);

  // The next tree, valid until the next call; null at the end of the file.
  std::unique_ptr<IRSlist> next();

 private:
  void report_unclosed(int depth, const char* where) const;

  TokenizerBase& tokenizer_;
  std::string name_;
  int count_ = 0;           // trees begun so far
  bool line_start_ = true;  // the next token begins a line
  bool opened_ = false;     // a '(' that begins the next tree was read
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_PHRASE_TREE_READER_H_
