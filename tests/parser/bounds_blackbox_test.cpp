// Lines that once made the parser run away (seconds and gigabytes for nine
// words), parsed by parsedemo with the bundled grammar of data/ under a cap
// on its address space: each gives a tree and the program ends normally.
// Suites are named Bounds* so that `ctest -R Bounds` runs them; under the
// address sanitizer, which reserves a vast address space of its own, the
// cap is left out.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan {
namespace {

using testsupport::TempDir;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCapped = false;
#else
constexpr bool kCapped = true;
#endif

// The address space parsedemo may use: start-up with the bundled grammar
// takes a few tens of megabytes.
constexpr rlim_t kCapBytes = 300ul << 20;

std::string bundled_data() { return (testsupport::repo_root() / "data").string(); }

struct CappedRun {
  std::string out;
  int status = -1;
};

// Runs parsedemo on `input` (one sentence per line) under the cap.
CappedRun run_capped(const std::string& input) {
  TempDir dir;
  dir.write("input.txt", input);
  const std::string out_file = dir.file("out.txt");
  const std::string program = testsupport::parsedemo_path();
  const std::string data = bundled_data();
  const std::string in_file = dir.file("input.txt");
  const pid_t child = fork();
  if (child == 0) {
    if (kCapped) {
      const rlimit cap{kCapBytes, kCapBytes};
      setrlimit(RLIMIT_AS, &cap);
    }
    if (!std::freopen(out_file.c_str(), "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
      _exit(127);
    }
    execl(program.c_str(), program.c_str(), "-p", data.c_str(), "-file", in_file.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  CappedRun run;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = testsupport::read_file(out_file);
  return run;
}

// The number of words of the listing that hang from another word (a
// numeric governor in the fifth column).
int dependents(const std::string& listing) {
  std::istringstream lines(listing);
  int n = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string pos, word, root, cat, gov;
    if (fields >> pos >> word >> root >> cat >> gov &&
        gov.find_first_not_of("0123456789") == std::string::npos) {
      ++n;
    }
  }
  return n;
}

std::string repeated(const std::string& words, const char* sep, std::size_t bytes) {
  std::string out;
  while (out.size() < bytes) out.append(out.empty() ? "" : sep).append(words);
  return out.substr(0, bytes);
}

struct LineCase {
  const char* name;
  std::string text;
};

TEST(BoundsBlackBox, RunawayLinesParseUnderAMemoryCapAndGiveATree) {
  const LineCase cases[] = {
      {"names and abbreviations", "steel sd steel la sd steel la st week."},
      {"city names", "Paris London Berlin Rome Madrid Tokyo Boston Chicago week."},
      {"alternating", "steel La steel La steel La steel week."},
      {"tabs", repeated("steel\tsd\tsteel\tla\tsd\tsteel\tla\tst\tweek.", "\t", 111)},
      {"10 KB of names", repeated("steel La sd Paris week", " ", 10000)},
  };
  for (const LineCase& c : cases) {
    const CappedRun run = run_capped(c.text + "\n");
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_GT(dependents(run.out), 0) << c.name << ":\n" << run.out;
  }
}

// The listings of a run, one per line of input: each ends with ")".
std::vector<std::string> listings(const std::string& out) {
  std::vector<std::string> blocks(1);
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    blocks.back() += line + "\n";
    if (line == ")") blocks.emplace_back();
  }
  blocks.pop_back();
  return blocks;
}

TEST(BoundsBlackBox, ALineThatSpendsTheBudgetLeavesTheNextOneAlone) {
  const std::string shortline = "Paris London week.";
  const std::vector<std::string> alone = listings(run_capped(shortline + "\n").out);
  const CappedRun around =
      run_capped(shortline + "\n" + repeated("steel La", " ", 20000) + "\n" + shortline + "\n");
  ASSERT_EQ(around.status, 0);
  const std::vector<std::string> each = listings(around.out);
  ASSERT_FALSE(alone.empty());
  ASSERT_GE(each.size(), 3u);
  EXPECT_GT(dependents(each[1]), 10) << "a partial analysis";
  EXPECT_EQ(each[0], alone[0]);
  EXPECT_EQ(each[2], alone[0]);
}

}  // namespace
}  // namespace lorvan
