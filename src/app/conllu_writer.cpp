/*
 * Parses one line with the process-wide parser and writes it out: builder_ turns the analyzed
 * words and any dependencies into sentence_, which is joined into one tree and gets punctuation
 * attached before writing.
 */
#include "app/conllu_writer.h"

#include <algorithm>

#include "parser/vantic_parser.h"

namespace lorvan {

bool ConlluWriter::write(std::string_view text, long sent_id, std::ostream& out) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  VanticParser* parser = VanticParser::the_parser;
  if (parser == nullptr || parser->lex_analyzer() == nullptr) return false;
  // NUL bytes are no text: blanks keep the rest of the line in view.
  text_.assign(text);
  std::replace(text_.begin(), text_.end(), '\0', ' ');
  parser->prepare_to_parse(text_.c_str(), nullptr);
  parser->output_tree(0);
  const bool parsed = parser->parse();
  // A failed parse still builds the sentence from the words alone, with no dependencies.
  builder_.build(*parser->lex_analyzer(), parsed ? parser->current_deps() : nullptr, sentence_);
  // No words means nothing is written and false is returned.
  if (sentence_.size() == 0) return false;
  sentence_.make_one_tree();
  punct_.attach(sentence_);
  sentence_.write(out, sent_id, text_);
  return true;
}

}  // namespace lorvan
