// The chunks of a sentence: (get-chunk) prints the sentence of its input
// node's Deps on the standard output with its chunks in brackets and
// gives the node (input and output type "RSTree*").
//
// The chunk roots are the top node of the structure and every word node
// that has a value of the property "ckroot"; a word belongs to the chunk of
// its nearest chunk root (itself included).  A chunk is labelled with the
// root's "ckroot" text, or its category ("U" without one); the top node
// without a category, or no root at all, is "UKN".  Runs of words without
// a node are chunks labelled "SKIP", and a SKIP word glued to its
// neighbour (no white space between them) joins the neighbour's chunk.
// After an empty line the sentence is written on one line:
//
//   [They left]S [.]SKIP        [They left.]S
//
// (the second with no white space before the full stop).  The white space
// before each word but the first is kept.
// Not thread-safe: the program is single-threaded.
#ifndef LORVAN_DEPTREE_CHUNK_PRINTER_H_
#define LORVAN_DEPTREE_CHUNK_PRINTER_H_

#include <iosfwd>
#include <memory>

#include "expr/lexp.h"

namespace lorvan {

class Deps;

// Writes the empty line and the bracketed sentence of `deps` on `out`;
// `ckroot` is the property id of "ckroot".  Nothing but the empty line and
// a line end for a structure without words.
void print_chunks(Deps& deps, int ckroot, std::ostream& out);

class GetChunk : public LExp {
 public:
  GetChunk();
  const char* type_name() const override { return "get-chunk"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<GetChunk>(*this); }
  // Takes the id of "ckroot" (registering the name).
  void init(IRSlist* args) override;
  void* eval(void* input, int type) override;

 private:
  int ckroot_ = 0;
};

}  // namespace lorvan

#endif  // LORVAN_DEPTREE_CHUNK_PRINTER_H_
