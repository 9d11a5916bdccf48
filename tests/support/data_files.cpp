#include "data_files.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lorvan::testsupport {

namespace fs = std::filesystem;

fs::path repo_root() {
  if (const char* data = std::getenv("LORVAN_TEST_DATA")) {
    return fs::absolute(fs::path(data).parent_path().parent_path());
  }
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

}  // namespace lorvan::testsupport
