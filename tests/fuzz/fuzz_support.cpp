/*
 * Sets up one process for the fuzz targets. A scratch folder made by mkdtemp becomes the working
 * directory and is removed at exit, and standard input reads /dev/null. std::cout and std::cerr
 * both write into one string stream, which discard_output empties after each input.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "lorvan.h"

namespace lorvan::fuzz {
namespace {

std::ostringstream& discarded() {
  static std::ostringstream sink;
  return sink;
}

void remove_scratch_dir() {
  std::error_code ignored;
  std::filesystem::remove_all(scratch_dir(), ignored);
}

}  // namespace

const std::string& scratch_dir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "lorvan-fuzz-XXXXXX").string();
    // mkdtemp turns the six X's into a unique name and creates the folder. Without that folder
    // nothing can run, so the process stops.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return dir;
}

void start_with_bundled_grammar() {
  static bool started = false;
  if (started) return;
  started = true;
  // The flag is set before the work, so a later call returns at once. Output is redirected before
  // initialize_lorvan, so start-up messages land in the sink too.
  if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
  if (chdir(scratch_dir().c_str()) != 0) std::abort();
  std::atexit(remove_scratch_dir);
  std::cout.rdbuf(discarded().rdbuf());
  std::cerr.rdbuf(discarded().rdbuf());
  if (!initialize_lorvan(LORVAN_DATA_DIR)) std::abort();
  discard_output();
}

std::string text_of(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // NUL bytes are removed because every feed passes this text on as a C string.
  std::erase(text, '\0');
  return text;
}

void discard_output() { discarded().str(""); }

}  // namespace lorvan::fuzz
