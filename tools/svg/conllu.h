// Reading CoNLL-U for drawing: per sentence its sent_id and text comments
// and, per word, the form, the head and the relation.  Multi-word token
// lines (IDs such as 3-4) and empty nodes (IDs such as 5.1) are skipped.
// A line that is not ten tab-separated fields with a word ID in order is
// reported on the error stream with its line number and left out; reading
// goes on.
//
// Ownership: the reader borrows its streams.  Not thread-safe.
#ifndef LORVAN_TOOLS_SVG_CONLLU_H_
#define LORVAN_TOOLS_SVG_CONLLU_H_

#include <iosfwd>
#include <string>
#include <vector>

namespace treesvg {

struct Word {
  std::string form;
  int head = 0;  // 0: the root; -1: none given
  std::string relation;
};

struct Sentence {
  std::string id;    // "# sent_id = " comment, or empty
  std::string text;  // "# text = " comment, or empty
  std::vector<Word> words;
};

class ConlluReader {
 public:
  ConlluReader(std::istream& in, std::ostream& err, std::string name);

  // Reads the next sentence that has a word; false at the end of input.
  bool next(Sentence& sentence);

 private:
  void take_comment(const std::string& line, Sentence& sentence) const;
  void take_word(const std::string& line, Sentence& sentence);
  void complain(const std::string& what);

  std::istream& in_;
  std::ostream& err_;
  std::string name_;
  long line_number_ = 0;
};

}  // namespace treesvg

#endif  // LORVAN_TOOLS_SVG_CONLLU_H_
