/*
 * Reads CoNLL-U one line at a time and counts lines for its messages. A blank line ends a
 * sentence, a line starting with # may set its id or text, and any other line is split on tabs and
 * becomes a word when its ID is the next in sequence. Bad lines are reported and dropped.
 */
#include "svg/conllu.h"

#include <charconv>
#include <istream>
#include <ostream>

namespace treesvg {
namespace {

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // With no tab left, tab - start wraps around but substr clamps it to the rest of the line; so
    // n tabs yield n + 1 fields.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// A whole non-negative decimal number, or -1.
int number(const std::string& text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects signs, trailing text and overflow: "12" gives 12, while "12a", "-1" and "_" give -1.
  return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

ConlluReader::ConlluReader(std::istream& in, std::ostream& err, std::string name)
    : in_(in), err_(err), name_(std::move(name)) {}

bool ConlluReader::next(Sentence& sentence) {
  sentence = Sentence();
  std::string line;
  while (std::getline(in_, line)) {
    ++line_number_;
    // Drops a carriage return so that files with CRLF line ends parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!sentence.words.empty()) return true;
      // A blank line before any word discards the comments read so far, so they do not carry into
      // the next sentence.
      sentence = Sentence();
    } else if (line[0] == '#') {
      take_comment(line, sentence);
    } else {
      take_word(line, sentence);
    }
  }
  // A last sentence with no blank line after it is still returned.
  return !sentence.words.empty();
}

void ConlluReader::take_comment(const std::string& line, Sentence& sentence) const {
  if (starts_with(line, "# sent_id = ")) sentence.id = line.substr(12);
  if (starts_with(line, "# text = ")) sentence.text = line.substr(9);
}

void ConlluReader::take_word(const std::string& line, Sentence& sentence) {
  const std::vector<std::string> fields = split_tabs(line);
  if (fields.size() != 10) {
    complain("not ten tab-separated fields");
    return;
  }
  if (fields[0].find_first_of("-.") != std::string::npos) return;  // multi-word token or empty node
  // IDs must run 1, 2, 3 with no gap; once a word is dropped, every later word of that sentence is
  // rejected too, because the count no longer matches.
  if (number(fields[0]) != static_cast<int>(sentence.words.size()) + 1) {
    complain("word ID '" + fields[0] + "' out of order");
    return;
  }
  Word word;
  word.form = fields[1];
  // A head field of "_" or any non-number becomes -1.
  word.head = number(fields[6]);
  word.relation = fields[7] == "_" ? "" : fields[7];
  sentence.words.push_back(std::move(word));
}

void ConlluReader::complain(const std::string& what) {
  err_ << "treesvg: " << name_ << ", line " << line_number_ << ": " << what << "; line left out\n";
}

}  // namespace treesvg
