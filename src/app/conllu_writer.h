// ConlluWriter: parses sentences with the current parser and writes each
// as one CoNLL-U sentence -- "# sent_id = N", "# text = " and the line,
// one line of ten fields per word, a blank line -- with every word in one
// tree (ud_sentence.h says how the tree is made whole,
// ud_sentence_punct.h where the punctuation goes, and
// ud_sentence_builder.h what each field holds).  This is parsedemo's
// -conllu output.
//
// Ownership: the writer owns its sentence table and scratch, reused from
// sentence to sentence; the parser and its structures are not owned.  Not
// thread-safe; the program is single-threaded.
#ifndef LORVAN_APP_CONLLU_WRITER_H_
#define LORVAN_APP_CONLLU_WRITER_H_

#include <iosfwd>
#include <string>
#include <string_view>

#include "app/ud_sentence.h"
#include "app/ud_sentence_builder.h"
#include "app/ud_sentence_punct.h"

namespace lorvan {

class ConlluWriter {
 public:
  // Parses `text` (one sentence; a line end at its end is not part of it,
  // and NUL bytes count as blanks) with VanticParser::the_parser and writes
  // it on `out` numbered `sent_id`.  Writes nothing, and returns false, when there is no
  // current parser or lexical analyzer or the text holds no word.
  bool write(std::string_view text, long sent_id, std::ostream& out);

  // The sentence last written.
  const UdSentence& sentence() const { return sentence_; }

 private:
  std::string text_;  // the text as the parser takes it
  UdSentence sentence_;
  UdSentenceBuilder builder_;
  UdSentencePunct punct_;
};

}  // namespace lorvan

#endif  // LORVAN_APP_CONLLU_WRITER_H_
