// treesvg: reads CoNLL-U (files named as arguments, or standard input)
// and writes one HTML page with a picture of every sentence's tree on
// standard output.
//
//   parsedemo -p data -conllu -file in.txt | treesvg > trees.html
#include <cstring>
#include <fstream>
#include <iostream>

#include "svg/conllu.h"
#include "svg/svg_page.h"

namespace {

const char kUsage[] =
    "Usage: treesvg [FILE]...\n"
    "Reads CoNLL-U from the files (or standard input; '-' too) and writes an HTML page\n"
    "on standard output that draws every sentence's tree: arcs over the words, from\n"
    "the head to the dependent, labelled with the relation.\n"
    "Example: parsedemo -p data -conllu -file in.txt | treesvg > trees.html\n";

void draw(std::istream& in, const char* name, treesvg::SvgPage& page) {
  treesvg::ConlluReader reader(in, std::cerr, name);
  treesvg::Sentence sentence;
  while (reader.next(sentence)) page.sentence(sentence);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::cout << kUsage;
      return 0;
    }
  }
  treesvg::SvgPage page(std::cout, std::cerr);
  page.begin("Dependency trees");
  int status = 0;
  if (argc == 1) draw(std::cin, "standard input", page);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-") == 0) {
      draw(std::cin, "standard input", page);
      continue;
    }
    std::ifstream file(argv[i]);
    if (!file) {
      std::cerr << "treesvg: cannot open '" << argv[i] << "'\n";
      status = 1;
      continue;
    }
    draw(file, argv[i], page);
  }
  page.end();
  return status;
}
