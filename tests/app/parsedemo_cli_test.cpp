// Black-box tests of parsedemo as a command-line tool: usage and version,
// reported failures, standard input, worker processes.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

// Runs `shell_line` with bash in `dir`, where "$P" is parsedemo and
// LORVANPATH is unset; standard output and error are captured.
RunResult run_shell(const TempDir& dir, const std::string& shell_line) {
  // LORVANPATH is unset so that only -p can name the data. The program path is quoted for the
  // shell so that spaces in it survive.
  return run_shell_in(dir, "unset LORVANPATH; P=" + shell_quoted(parsedemo_path()) + "; " + shell_line);
}

// The lines every usage text must name.
const char* const kOptionsInUsage[] = {"-p PATHS", "-file FILE", "-t ",     "-conllu", "-d ",       "-f ",
                                       "-e TEXT",  "-j N",       "-h, --help", "--version", "LORVANPATH",
                                       "lorvan.lsp", "Example"};

// The cases mix the help option with others, among them an unknown -x and a folder that does not
// exist, and none of them has a start-up file. Help still wins, goes to standard output and exits
// 0 without an error.
TEST(ParsedemoUsage, HelpGoesToStandardOutputWithStatusZeroWithoutData) {
  const std::vector<std::vector<std::string>> cases = {{"-h"}, {"--help"}, {"-d", "-x", "--help"}, {"-p", "/nowhere", "-h"}};
  TempDir dir;
  for (const auto& args : cases) {
    RunResult r = run_parsedemo_in(dir, args);
    EXPECT_EQ(r.status, 0) << args.back();
    EXPECT_EQ(r.err, "") << args.back();
    // rfind at position 0 tests that the output begins with the usage line.
    EXPECT_EQ(r.out.rfind("Usage: parsedemo ", 0), 0u) << r.out;
    for (const char* option : kOptionsInUsage) EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

TEST(ParsedemoUsage, VersionAndOptionValuesThatLookLikeHelp) {
  TempDir dir;
  RunResult version = run_parsedemo_in(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(std::regex_match(version.out, std::regex("parsedemo \\(lorvan\\) [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out;

  // -e takes "-h" as its value: no help, the program runs as usual.
  dir.write("lorvan.lsp", "");
  dir.write("in.txt", "w");
  // -e takes "-h" as its TEXT, so what is printed is the parse of the one-word input with an empty
  // start-up file, not the usage.
  RunResult r = run_parsedemo_in(dir, {"-p", dir.path(), "-file", "in.txt", "-e", "-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0\n");
}

// A missing input file or folder ends with status 255 after the start-up file has run, as its echo
// shows. A missing start-up file ends with status 1 and two messages, the second naming the whole
// search path given.
TEST(ParsedemoFailures, MissingFilesAreNamed) {
  struct Case {
    const char* name;
    bool startup_file;
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  TempDir dir;
  const std::string path = dir.path();
  const Case cases[] = {
      {"input file", true, {"-p", path, "-file", "missing.txt"}, 255,
       "parsedemo: cannot open the input file 'missing.txt': No such file or directory\n"},
      {"input folder", true, {"-p", path, "-file", "."}, 255,
       "parsedemo: cannot open the input file '.': Is a directory\n"},
      {"start-up file", false, {"-p", path + "/sub:" + path + "/other", "-file", "in.txt"}, 1,
       "The file lorvan.lsp cannot be opened\n"
       "parsedemo: no lorvan.lsp in the working folder or on the search path '" +
           path + "/sub:" + path + "/other'; name the data folder with -p or LORVANPATH\n"},
  };
  for (const Case& c : cases) {
    TempDir work;
    if (c.startup_file) work.write("lorvan.lsp", "(echo started)");
    work.write("in.txt", "never parsed");
    RunResult r = run_parsedemo_in(work, c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(r.out, c.startup_file ? "started\n" : "") << c.name;
  }
}

// The test grammar of tests/data/app parses "John sees Mary".
TEST(ParsedemoInput, DashReadsStandardInputFromARedirectOrAPipe) {
  TempDir dir;
  dir.write("in.txt", "John sees Mary\nJohn runs\n");
  const std::string p = std::string(" -p ") + LORVAN_APP_TEST_DATA;
  // The run that reads a named file gives the reference output. Reading "-" from a redirect and
  // from a pipe must match it byte for byte, with nothing on standard error.
  RunResult from_file = run_shell(dir, "\"$P\"" + p + " -file in.txt");
  ASSERT_EQ(from_file.status, 0);
  ASSERT_NE(from_file.out.find("John\t~\tN\t2\ts"), std::string::npos) << from_file.out;
  for (const std::string& line : {"\"$P\"" + p + " -file - <in.txt", "cat in.txt | \"$P\"" + p + " -file -"}) {
    RunResult r = run_shell(dir, line);
    EXPECT_EQ(r.status, 0) << line;
    EXPECT_EQ(r.err, "") << line;
    EXPECT_EQ(r.out, from_file.out) << line;
  }
}

// A program that writes one sentence into a pipe gets its analysis back
// before it closes the pipe: the output is flushed after every sentence,
// whether the pipe is standard input or a file name that stands for one.
void expect_answer_while_pipe_open(const char* input_name) {
  // to_child feeds the child's standard input; from_child carries its standard output back.
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe(to_child), 0);
  ASSERT_EQ(pipe(from_child), 0);
  const std::string program = parsedemo_path();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    // The child closes all four original ends. Were it to keep to_child[1] open, its standard
    // input would never reach end of file.
    for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1]}) close(fd);
    execl(program.c_str(), program.c_str(), "-p", LORVAN_APP_TEST_DATA, "-file", input_name,
          static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves the forked copy of the test process without
    // running its exit handlers.
    _exit(127);
  }
  // The parent closes the ends it does not use, so a read reports end of file once the child
  // exits.
  close(to_child[0]);
  close(from_child[1]);
  // All ten bytes of one line go in, and the pipe stays open.
  ASSERT_EQ(write(to_child[1], "John runs\n", 10), 10);
  std::string got;
  const std::string want = "0(\n1\tJohn\t~\tN\t2\ts\t(gov runs)\n2\truns\t~\tV\t*\t\n)\n";
  char buffer[256];
  // The wait is only a guard against hanging; the answer comes at once.
  pollfd readable{from_child[0], POLLIN, 0};
  // Reading stops once the expected number of bytes has arrived, after a 20-second poll with no
  // data, or on end of file or an error.
  while (got.size() < want.size() && poll(&readable, 1, 20000) == 1) {
    const ssize_t n = read(from_child[0], buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, want) << input_name;
  // Closing the write end ends the child's input so it can exit; waitpid then collects its status.
  close(to_child[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(from_child[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << input_name;
}

TEST(ParsedemoInput, EachSentenceIsAnsweredWhileThePipeStaysOpen) {
  for (const char* input_name : {"-", "/dev/stdin"}) expect_answer_while_pipe_open(input_name);
}

// parsedemo -p <data> -file input.txt <extra...>
RunResult run_with_grammar(const std::string& data, const std::string& input, const std::vector<std::string>& extra) {
  TempDir dir;
  dir.write("input.txt", input);
  std::vector<std::string> args{"-p", data, "-file", "input.txt"};
  args.insert(args.end(), extra.begin(), extra.end());
  return run_parsedemo_in(dir, args);
}

// Runs the same input with one process and with `workers` and expects the
// same bytes on standard output.
void expect_same_with_workers(const std::string& data, const std::string& input, const char* workers) {
  // Each format is run once plain and once with workers; `name` is the format's option, or
  // "listing" for the default.
  for (const std::vector<std::string>& format : {std::vector<std::string>{}, {"-t"}, {"-conllu"}}) {
    const std::string name = format.empty() ? "listing" : format[0];
    std::vector<std::string> many = format;
    many.insert(many.end(), {"-j", workers});
    RunResult one = run_with_grammar(data, input, format);
    RunResult several = run_with_grammar(data, input, many);
    ASSERT_EQ(one.status, 0) << name;
    EXPECT_EQ(several.status, 0) << name;
    EXPECT_EQ(several.err, one.err) << name;
    EXPECT_FALSE(one.out.empty()) << name;
    // EXPECT_TRUE on == reports a mismatch in one line instead of printing both outputs.
    EXPECT_TRUE(several.out == one.out) << name << ": the outputs differ";
  }
}

TEST(ParsedemoWorkers, SameBytesAsOneProcessInEveryFormat) {
  std::string input;
  // Line i is empty when i is a multiple of 7, otherwise "John sees Mary" for odd i and "Mary
  // runs" for even i: i=0 empty, 1 John sees Mary, 2 Mary runs, 7 empty. That gives 22 empty lines
  // out of 150.
  for (int i = 0; i < 150; ++i) input += i % 7 == 0 ? "\n" : i % 2 ? "John sees Mary\n" : "Mary runs\n";
  expect_same_with_workers(LORVAN_APP_TEST_DATA, input, "3");
}

TEST(ParsedemoWorkers, TwoWorkersGiveTheSameBytesOnTreebankSentences) {
  // development_file gives an empty path when the treebank file is not there, and the test is
  // skipped.
  const fs::path dev = development_file();
  if (dev.empty()) GTEST_SKIP() << "no shared/ud-english-ewt/en_ewt-ud-dev.conllu beside the repository";
  std::string input;
  for (const std::string& text : sentence_texts(dev, 500)) input += text + "\n";
  expect_same_with_workers((repo_root() / "data").string(), input, "2");
}

TEST(ParsedemoWorkers, BadCountsAndCommandLinesFallBackToOneProcess) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Each rejected count ends with the same fallback text.
  const std::string bad = "; parsing in one process\n";
  // 0 is below the range, "2x" has a trailing letter and the 20-digit count is too large. Each is
  // named as given. With -d the message differs, and a final -j with no value is ignored without a
  // message.
  const Case cases[] = {
      {{"-j", "0"}, "parsedemo: -j takes a number of workers from 1 to 256, not '0'" + bad},
      {{"-j", "2x"}, "parsedemo: -j takes a number of workers from 1 to 256, not '2x'" + bad},
      {{"-j", "99999999999999999999"},
       "parsedemo: -j takes a number of workers from 1 to 256, not '99999999999999999999'" + bad},
      {{"-d", "-j", "2"}, "parsedemo: with -d the lines are parsed in one process (commands may change the parser)\n"},
      {{"-j"}, ""},  // the last argument: no value, ignored
  };
  for (const Case& c : cases) {
    RunResult r = run_with_grammar(LORVAN_APP_TEST_DATA, "John runs", c.args);
    // In every case "John runs" is still parsed and the run ends with status 0.
    EXPECT_EQ(r.status, 0) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
    EXPECT_NE(r.out.find("John\t~\tN"), std::string::npos) << c.args.back();
  }
}

}  // namespace
}  // namespace lorvan::testsupport
