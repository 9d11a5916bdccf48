// Every seed and every once-failing input of the data-file readers' fuzz
// targets (tests/fuzz/corpus/<reader>/ and tests/fuzz/regressions/<reader>/)
// fed to the reader in this process, as the fuzz target does; the sanitizer
// build of the tests checks that nothing on the way is a memory or
// undefined-behaviour fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/reader_feeds.h"

namespace lorvan::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReaders : public ::testing::TestWithParam<ReaderFeed> {};

TEST_P(FuzzReaders, CommittedInputsAreReadWithoutFault) {
  const ReaderFeed& reader = GetParam();
  int inputs = 0;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(LORVAN_SOURCE_DIR) / "tests/fuzz" / kind / reader.name;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      const std::vector<std::uint8_t> bytes = read_bytes(entry.path());
      reader.feed(bytes.data(), bytes.size());
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no seeds for " << reader.name;
}

INSTANTIATE_TEST_SUITE_P(AllReaders, FuzzReaders, ::testing::ValuesIn(reader_feeds().begin(), reader_feeds().end()),
                         [](const ::testing::TestParamInfo<ReaderFeed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lorvan::fuzz
