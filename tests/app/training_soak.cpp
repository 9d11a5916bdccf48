// Soak test: every sentence of the UD English-EWT training file parsed with
// the bundled grammar in one process.  The sanitizers of the build in which
// it runs check every step; the test checks that resident memory does not
// creep: after 10,000 sentences it is within 8 MB of what it was after
// 1,000.  Skipped when the training file is not found in the shared folder
// beside the repository (or one of its ancestors).  Registered with the
// label "long" in sanitizer builds only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "lorvan.h"
#include "parse_tree.h"

#if defined(__SANITIZE_ADDRESS__)
// A small quarantine, so that freed memory held back by AddressSanitizer
// does not look like growth.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4"; }
#endif

namespace lorvan {
namespace {

namespace fs = std::filesystem;

constexpr long kAllowedGrowthBytes = 8L << 20;

fs::path find_training_file() {
  for (fs::path dir = fs::path(LORVAN_SOURCE_DIR); dir != dir.parent_path(); dir = dir.parent_path()) {
    const fs::path file = dir.parent_path() / "shared/ud-english-ewt/en_ewt-ud-train.conllu";
    if (fs::is_regular_file(file)) return file;
  }
  return {};
}

long resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(TrainingSoak, EverySentenceParsesAndMemoryStaysFlat) {
  const fs::path training = find_training_file();
  if (training.empty()) GTEST_SKIP() << "no ../shared/ud-english-ewt/en_ewt-ud-train.conllu";
  // What the parser says on the way is not the subject here.
  std::ostringstream discarded;
  std::streambuf* const cout_buf = std::cout.rdbuf(discarded.rdbuf());
  std::streambuf* const cerr_buf = std::cerr.rdbuf(discarded.rdbuf());
  ASSERT_TRUE(initialize_lorvan(LORVAN_SOURCE_DIR "/data"));

  std::ifstream in(training);
  ParseTree tree;
  const std::string prefix = "# text = ";
  long sentences = 0;
  long after_1000 = 0;
  long after_10000 = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    tree.reset();
    parse(line.c_str() + prefix.size(), tree);
    discarded.str("");
    ++sentences;
    if (sentences == 1000) after_1000 = resident_bytes();
    if (sentences == 10000) after_10000 = resident_bytes();
  }
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  std::cout.rdbuf(cout_buf);
  std::cerr.rdbuf(cerr_buf);

  ASSERT_GE(sentences, 10000) << training;
  std::printf("%ld sentences in %ld s; resident memory %ld KB after 1,000, %ld KB after 10,000\n",
              sentences, static_cast<long>(seconds), after_1000 >> 10, after_10000 >> 10);
  EXPECT_LE(after_10000 - after_1000, kAllowedGrowthBytes);
}

}  // namespace
}  // namespace lorvan
