// LineReader: the input of parsedemo, one sentence per line, from a named
// file or from standard input ("-").
//
// A line is taken whole, however long, without its line end and without
// NUL bytes.  The end of
// the input is noticed only by a read that reaches it, so an input ending
// in a line break gives one more, empty line; a read error ends the input
// after the line it interrupted.  The reader also counts the bytes it has
// consumed, for progress reports.
//
// Ownership: the reader owns the file stream it opened; standard input is
// only borrowed.  Not thread-safe.
#ifndef LORVAN_APP_LINE_READER_H_
#define LORVAN_APP_LINE_READER_H_

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>

namespace lorvan {

class LineReader {
 public:
  // Opens `name` for reading ("-": standard input).  Check ok(); on a
  // failure errno says why (EISDIR for a folder).
  explicit LineReader(const std::string& name);

  // Whether the input could be opened.
  bool ok() const { return in_ != nullptr; }

  // Size of the input in bytes when it is a regular file, else 0.
  std::uint64_t size() const { return size_; }

  // Reads the next line into `line`; false when the input is done.
  bool next(std::string& line);

  // Number of the line last read, from 1.
  long line_number() const { return line_number_; }
  // Bytes consumed so far, line ends included.
  std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::ifstream file_;
  std::istream* in_ = nullptr;
  std::uint64_t size_ = 0;
  std::uint64_t bytes_read_ = 0;
  long line_number_ = 0;
  bool done_ = false;
};

}  // namespace lorvan

#endif  // LORVAN_APP_LINE_READER_H_
