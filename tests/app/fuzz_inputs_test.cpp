// Every input of the fuzz targets' seed corpora, and every input a fuzz
// target once failed on (tests/fuzz/regressions/<target>/), run through
// parsedemo with the bundled grammar of data/: sentences as the input
// file, command texts and lexicon files loaded after the start-up file.
// The program must end normally; the sanitizer build of the tests checks
// that nothing on the way is a memory or undefined-behaviour fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

const std::string kSource = LORVAN_SOURCE_DIR;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The inputs of one target: its seeds and its regressions.
std::vector<fs::path> inputs_of(const std::string& target) {
  std::vector<fs::path> files;
  for (const char* kind : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(kSource) / "tests/fuzz" / kind / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
  }
  return files;
}

// Runs parsedemo with the bundled grammar, `extra_startup` appended to its
// start-up file, `file` written as `file_name` and `input` as the input.
RunResult run_bundled(const std::string& extra_startup, const std::string& file_name,
                      const std::string& file, const std::string& input) {
  TempDir dir;
  dir.write("lorvan.lsp", read_file(kSource + "/data/lorvan.lsp") + "\n" + extra_startup + "\n");
  dir.write(file_name, file);
  dir.write("input.txt", input);
  return run_parsedemo_in(dir, {"-p", dir.path() + ":" + kSource + "/data", "-file", "input.txt"});
}

void expect_normal_end(const RunResult& r, const fs::path& input) {
  EXPECT_EQ(r.status, 0) << input << "\n" << r.err.substr(0, 2000);
  EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << input << "\n" << r.err.substr(0, 2000);
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << input << "\n" << r.err.substr(0, 2000);
}

TEST(FuzzInputs, SentencesParse) {
  for (const fs::path& f : inputs_of("sentence")) {
    RunResult r = run_bundled("", "unused.txt", "", read_file(f));
    expect_normal_end(r, f);
    EXPECT_NE(r.out.find(")\n"), std::string::npos) << f;
  }
}

TEST(FuzzInputs, CommandTextsRun) {
  for (const fs::path& f : inputs_of("command")) {
    expect_normal_end(run_bundled("(load \"fuzzed.lsp\")", "fuzzed.lsp", read_file(f), "The dog barked."), f);
  }
}

TEST(FuzzInputs, LexiconFilesLoad) {
  for (const fs::path& f : inputs_of("lexicon")) {
    expect_normal_end(run_bundled("(make-lexicon fuzzed 101 :ending-table english-endings)"
                                  "(load-lex fuzzed \"fuzzed.lex\")(lex-entry fuzzed dog dogs the)",
                                  "fuzzed.lex", read_file(f), ""),
                      f);
  }
}

}  // namespace
}  // namespace lorvan::testsupport
