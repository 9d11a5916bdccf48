// The input of the `token` tool: any bytes, in both output modes, read
// through a reader that hands them out in small uneven pieces so that
// tokens straddle the scanner's buffer refills.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "token/byte_stream.h"
#include "token/scanner.h"

namespace {

class PieceReader : public lorvan::token::ByteReader {
 public:
  PieceReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  long read(char* dst, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, size_ - pos_, std::size_t{1} + pos_ % 97});
    std::memcpy(dst, data_ + pos_, n);
    pos_ += n;
    return static_cast<long>(n);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class Sink : public lorvan::token::ByteWriter {
 public:
  bool write(const char* /*src*/, std::size_t /*size*/) override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using lorvan::token::TokenScanner;
  for (TokenScanner::Mode mode : {TokenScanner::Mode::kBlanks, TokenScanner::Mode::kSpans}) {
    PieceReader in(data, size);
    Sink out, err;
    TokenScanner(in, out, err, mode).run();
  }
  return 0;
}
