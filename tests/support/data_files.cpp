/*
 * Finds the repository root either from $LORVAN_TEST_DATA, taken as <root>/tests/data, or from
 * this source file's own path. The fixture paths, whole-file reads and treebank lookups below all
 * build on that root.
 */
#include "data_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lorvan::testsupport {

namespace fs = std::filesystem;

fs::path repo_root() {
  if (const char* data = std::getenv("LORVAN_TEST_DATA")) {
    // Two parent_path() steps strip data and then tests from <root>/tests/data.
    return fs::absolute(fs::path(data).parent_path().parent_path());
  }
  // Three parent steps lead from tests/support/data_files.cpp up to the root.
  return fs::absolute(fs::path(__FILE__).parent_path().parent_path().parent_path());
}

std::string test_data(const std::string& folder) {
  const fs::path data = repo_root() / "tests/data";
  return (folder.empty() ? data : data / folder).string();
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path development_file() {
  // Walks upward from the root and checks for shared/ beside each folder; the loop stops at the
  // filesystem root, which is its own parent.
  for (fs::path dir = fs::absolute(repo_root()); dir.has_parent_path() && dir != dir.parent_path();
       dir = dir.parent_path()) {
    const fs::path file = dir.parent_path() / "shared/ud-english-ewt/en_ewt-ud-dev.conllu";
    if (fs::exists(file)) return file;
  }
  return {};
}

std::vector<std::string> sentence_texts(const fs::path& conllu, std::size_t count) {
  const std::string mark = "# text = ";
  std::vector<std::string> texts;
  std::ifstream in(conllu);
  // Stops reading as soon as `count` texts are collected.
  for (std::string line; texts.size() < count && std::getline(in, line);) {
    if (line.rfind(mark, 0) == 0) texts.push_back(line.substr(mark.size()));
  }
  return texts;
}

}  // namespace lorvan::testsupport
