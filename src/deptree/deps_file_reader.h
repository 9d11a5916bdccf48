// DepsFileReader: reads the dependency structures of a key or answer file
// (their text form, deps.h) one after the other, for evaluation.
//
// The file is tokenized as command text, without ',' as a middle byte:
// white " \t\n\r", start and middle bytes "();", '"' quotes, '\\' escapes,
// ';' comments.  Every top-level list with elements is a structure; atoms,
// empty lists and stray ')' between them are passed over.
//
// A structure whose closing parenthesis is missing would swallow the
// structures after it and put every later pair of sentences out of step.
// Printed structures begin with ":id", which a structure never holds in a
// list of its own, so an element list that begins with ":id" is taken as
// the next structure: the one before it ends there, with the message
// "<file>: a dependency structure is not closed before (:id <tag> ...); it
// ends there".
//
// The reader owns its tokenizer, not the stream.  What a malformed file
// can make it hold is bounded by the file's size.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_DEPS_FILE_READER_H_
#define LORVAN_DEPTREE_DEPS_FILE_READER_H_

#include <deque>
#include <iosfwd>
#include <memory>
#include <string>

#include "command/irslist.h"

namespace lorvan {

class Deps;

class DepsFileReader {
 public:
  // Reads `in` (not owned; it must outlive the reader), called `name` in
  // messages.
  DepsFileReader(std::istream& in, const char* name);

  // Reads the next structure into `deps` (which is cleared first); false
  // when the file holds no more.
  bool next(Deps& deps);

 private:
  // The next list with elements, or null at the end of the file.
  std::unique_ptr<IRSlist> next_list();
  // Moves the structures swallowed by `list` to the pending ones.
  void split_swallowed(IRSlist& list);

  std::unique_ptr<Tokenizer> tokenizer_;
  std::string name_;
  // Structures found inside an unclosed one, in file order.
  std::deque<std::unique_ptr<IRSlist>> pending_;
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_DEPS_FILE_READER_H_
