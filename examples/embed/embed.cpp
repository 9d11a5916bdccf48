// An example of embedding the parser: start it with the bundled grammar,
// parse a sentence, and walk the tree of ParseNodes.
//
//   embed [DATA_FOLDER] ["A sentence."]
//
// DATA_FOLDER defaults to the grammar installed with the library.
#include <lorvan/lorvan.h>

#include <iostream>

namespace {

// Prints a node and, indented below it, its dependents in order.
void walk(const lorvan::ParseNode& node, int depth) {
  if (node.parent() != nullptr) {  // the top node holds no word
    std::cout << std::string(2 * depth, ' ') << (node.word() ? node.word() : "()") << "  root="
              << (node.root() ? node.root() : "") << " category=" << (node.category() ? node.category() : "")
              << " relation=" << (node.relation() ? node.relation() : "") << " position=" << node.head_pos()
              << '\n';
  }
  for (const auto& child : node.children()) walk(*child, node.parent() ? depth + 1 : depth);
}

}  // namespace

int main(int argc, char** argv) {
  const char* data = argc > 1 ? argv[1] : LORVAN_DATA_DIR;
  const char* sentence = argc > 2 ? argv[2] : "The dog chased the cat.";
  if (!lorvan::initialize_lorvan(data)) {
    std::cerr << "embed: no lorvan.lsp in " << data << '\n';
    return 1;
  }
  lorvan::ParseTree tree;
  lorvan::parse(sentence, tree);
  if (tree.root() == nullptr) {
    std::cerr << "embed: no parse\n";
    return 1;
  }
  walk(*tree.root(), 0);
  std::cout << "-- the same tree as parsedemo lists it:\n";
  lorvan::print_dependency_tree(tree.root());
  std::cout << '\n';
  return 0;
}
