// Sentences of any bytes parsed with the bundled grammar, line by line as
// parsedemo reads them; the tree is printed as a listing and as triples.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.h"
#include "parse_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lorvan::fuzz::start_with_bundled_grammar();
  std::istringstream lines(lorvan::fuzz::text_of(data, size));
  static lorvan::ParseTree tree;
  std::ostringstream out;
  for (std::string line; std::getline(lines, line);) {
    tree.reset();
    lorvan::parse(line.c_str(), tree);
    lorvan::print_dependency_tree(tree.root(), out);
    lorvan::print_triples(tree.root(), out);
  }
  lorvan::fuzz::discard_output();
  return 0;
}
