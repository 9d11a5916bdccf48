#include "app/line_reader.h"

#include <sys/stat.h>

#include <iostream>

namespace lorvan {
namespace {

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
  // eof() after a read means the input is used up; fail() without eof()
  // is a read error.
  if (in_->eof() || in_->fail()) done_ = true;
  return true;
}

}  // namespace lorvan
