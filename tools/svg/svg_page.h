// The HTML page of treesvg: one section per sentence, each an inline SVG
// with the words on a line and the dependencies as arcs over them, from
// the head down to the dependent (arrowhead), labelled with the relation;
// the root gets an arrow from above labelled "root".  Shorter arcs sit
// lower, an arc above every arc it spans.
//
// Ownership: writes to a stream it borrows.  Not thread-safe.
#ifndef LORVAN_TOOLS_SVG_SVG_PAGE_H_
#define LORVAN_TOOLS_SVG_SVG_PAGE_H_

#include <iosfwd>
#include <string>
#include <vector>

#include "svg/conllu.h"

namespace treesvg {

// `text` with &, <, >, " and ' written as entities.
std::string escape(const std::string& text);

// The level (1 = lowest) of the arc over each word (index i for word i + 1):
// one more than the highest level of the arcs within its span; 0 for the
// root and for a word whose head is missing or outside the sentence.
std::vector<int> arc_levels(const Sentence& sentence);

class SvgPage {
 public:
  SvgPage(std::ostream& out, std::ostream& err);

  void begin(const std::string& title);
  void sentence(const Sentence& sentence);
  void end();

 private:
  std::ostream& out_;
  std::ostream& err_;
  int count_ = 0;
};

}  // namespace treesvg

#endif  // LORVAN_TOOLS_SVG_SVG_PAGE_H_
