// Cost against sentence length with the bundled grammar: seconds per
// sentence and peak memory above start-up for real sentences of 10 to
// 1,000 words (consecutive training sentences of a treebank joined into one
// line), for short lines that once made the parser run away, and for lines
// of 100 KB; for the real sentences, the growth exponent of the time
// between each length and the one before.
//
// Every line is measured in a child process forked after start-up, so that
// its peak resident memory less the memory at the fork is what the line
// cost.  Times are processor seconds per sentence: "parse s" is the parser
// alone (lexical analysis, chart, forest and dependency structure); "total
// s" adds the conversion into a ParseTree, as a program embedding the parser
// sees it.
//
// Usage: bench_length [data-dir [conllu-file]]
// (defaults: the repository's data/ and the training file of
// shared/ud-english-ewt one or two folders above the repository).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lorvan.h"
#include "deptree/deps.h"
#include "parser/vantic_parser.h"

namespace {

const char* const kTreebank = "/shared/ud-english-ewt/en_ewt-ud-train.conllu";

struct Line {
  std::string label;
  std::string text;
  int words = 0;  // for the growth exponents; 0 for other lines
};

struct Cost {
  double parse_secs = 0;
  double total_secs = 0;
  long peak_kb = 0;
  bool ok = false;
};

std::vector<std::string> treebank_words(const std::string& conllu) {
  std::ifstream in(conllu);
  std::vector<std::string> words;
  const std::string tag = "# text = ";
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, tag.size(), tag) != 0) continue;
    std::istringstream text(line.substr(tag.size()));
    for (std::string w; text >> w;) words.push_back(w);
  }
  return words;
}

std::string join(const std::vector<std::string>& words, std::size_t n, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < n && i < words.size(); ++i) {
    if (i > 0) out += sep;
    out += words[i];
  }
  return out;
}

// Words drawn from `pool` until the line holds `bytes` bytes.
std::string fill(const std::vector<std::string>& pool, std::size_t bytes, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string out;
  while (out.size() < bytes) {
    if (!out.empty()) out += ' ';
    out += pool[pick(random)];
  }
  return out.substr(0, bytes);
}

std::vector<Line> lines(const std::vector<std::string>& words) {
  std::vector<Line> out;
  for (int n : {10, 20, 40, 80, 150, 300, 1000}) {
    out.push_back({std::to_string(n) + " words", join(words, n, " "), n});
  }
  const std::vector<std::string> fuzz = {"steel", "sd", "steel", "la", "sd",
                                         "steel", "la", "st",    "week."};
  std::string tabs = join(fuzz, fuzz.size(), "\t");
  while (tabs.size() < 111) tabs.append("\t").append(join(fuzz, fuzz.size(), "\t"));
  out.push_back({"issue line 1", join(fuzz, fuzz.size(), " ")});
  out.push_back({"issue line 2", "Paris London Berlin Rome Madrid Tokyo Boston Chicago week."});
  out.push_back({"issue line 3", "steel La steel La steel La steel week."});
  out.push_back({"issue tabs", tabs.substr(0, 111)});
  out.push_back({"100 KB text", fill({join(words, words.size(), " ")}, 100000, 1)});
  out.push_back({"100 KB words", fill(words, 100000, 2)});
  const std::vector<std::string> names = {"Paris", "London", "steel", "La", "sd", "week"};
  out.push_back({"100 KB names", fill(names, 100000, 3)});
  return out;
}

// Processor time per run of `work`, which runs for at least 0.3 s (and at
// least once): processor time is what other programs on the machine
// disturb least.
double seconds_each(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  int runs = 0;
  double secs = 0;
  do {
    work();
    ++runs;
    secs = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  } while (secs < 0.3 && runs < 2000);
  return secs / runs;
}

long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs in the child: the costs of `text`, written to `fd`.
void measure(const std::string& text, int fd) {
  Cost c;
  const long start_kb = resident_kb();
  lorvan::VanticParser* parser = lorvan::VanticParser::the_parser;
  c.parse_secs = seconds_each([&] { lorvan::parse(text.c_str(), nullptr, parser); });
  c.total_secs = seconds_each([&] {
    lorvan::ParseTree tree;
    lorvan::parse(text.c_str(), tree);
  });
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  c.peak_kb = usage.ru_maxrss - start_kb;
  c.ok = true;
  if (write(fd, &c, sizeof c) != static_cast<ssize_t>(sizeof c)) _exit(1);
}

Cost measure_in_child(const std::string& text) {
  int fds[2];
  Cost c;
  if (pipe(fds) != 0) return c;
  std::cout.flush();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::cerr.rdbuf(nullptr);  // budget messages are not part of the table
    measure(text, fds[1]);
    _exit(0);
  }
  close(fds[1]);
  if (child > 0 && read(fds[0], &c, sizeof c) != static_cast<ssize_t>(sizeof c)) c.ok = false;
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = LORVAN_SOURCE_DIR;
  const std::string data = argc > 1 ? argv[1] : root + "/data";
  std::string conllu = argc > 2 ? argv[2] : "";
  for (const char* up : {"/..", "/../.."}) {
    if (conllu.empty() && std::ifstream(root + up + kTreebank)) conllu = root + up + kTreebank;
  }
  const std::vector<std::string> words = treebank_words(conllu);
  if (words.size() < 1000) {
    std::cerr << "bench_length: too few words in " << conllu << "\n";
    return 1;
  }
  lorvan::initialize_lorvan(data.c_str());
  if (lorvan::VanticParser::the_parser == nullptr) {
    std::cerr << "bench_length: no parser after start-up from " << data << "\n";
    return 1;
  }
  std::printf("%-14s %8s %12s %12s %10s %9s\n", "line", "bytes", "parse s", "total s", "peak KB",
              "exponent");
  const Line* previous = nullptr;
  Cost previous_cost;
  for (const Line& line : lines(words)) {
    const Cost c = measure_in_child(line.text);
    if (!c.ok) {
      std::printf("%-14s %8zu %12s\n", line.label.c_str(), line.text.size(), "failed");
      continue;
    }
    std::string exponent;
    if (line.words > 0 && previous != nullptr) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f",
                    std::log(c.total_secs / previous_cost.total_secs) /
                        std::log(static_cast<double>(line.words) / previous->words));
      exponent = text;
    }
    std::printf("%-14s %8zu %12.6f %12.6f %10ld %9s\n", line.label.c_str(), line.text.size(),
                c.parse_secs, c.total_secs, c.peak_kb, exponent.c_str());
    if (line.words > 0) {
      previous = &line;
      previous_cost = c;
    }
  }
  return 0;
}
