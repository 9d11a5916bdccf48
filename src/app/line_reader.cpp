#include "app/line_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <iostream>

namespace lorvan {
namespace {

bool is_directory(const std::string& name) {
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint64_t regular_file_size(const std::string& name) {
  struct stat st {};
  if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

}  // namespace

LineReader::LineReader(const std::string& name) {
  if (name == "-") {
    in_ = &std::cin;
    return;
  }
  // A folder opens like a file but gives nothing to read.
  if (is_directory(name)) {
    errno = EISDIR;
    return;
  }
  file_.open(name, std::ios::binary);
  if (!file_) return;
  in_ = &file_;
  size_ = regular_file_size(name);
}

bool LineReader::next(std::string& line) {
  if (done_ || in_ == nullptr) return false;
  line.clear();
  std::getline(*in_, line);
  ++line_number_;
  bytes_read_ += line.size() + 1;
  // Sentences and commands are handed on as C strings, where a NUL byte
  // would cut the line short: such bytes are dropped, the rest is kept.
  std::erase(line, '\0');
  // eof() after a read means the input is used up; fail() without eof()
  // is a read error.
  if (in_->eof() || in_->fail()) done_ = true;
  return true;
}

}  // namespace lorvan
