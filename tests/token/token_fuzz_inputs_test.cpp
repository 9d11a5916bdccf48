// Every input of the token fuzz target's seeds, and every input it once
// failed on (tests/fuzz/regressions/token/), scanned in both modes and with
// reads of several sizes: the scanner ends normally and consumes the input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "string_streams.h"

namespace lorvan::token::testing {
namespace {

namespace fs = std::filesystem;

TEST(TokenFuzzInputs, ScanInEveryModeAndReadSize) {
  int files = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(LORVAN_FUZZ_INPUTS) / kind / "token";
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ++files;
      for (TokenScanner::Mode mode : {TokenScanner::Mode::kBlanks, TokenScanner::Mode::kSpans}) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::string::npos}) {
          ScanResult r = scan(text.str(), mode, chunk);
          EXPECT_EQ(r.status, 0) << entry.path() << " chunk " << chunk << ": " << r.err;
        }
      }
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace lorvan::token::testing
