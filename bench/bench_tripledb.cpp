// Triple database costs:
// - building a database of one million triples in memory (adds per second)
//   and its first sync to a file (size on disk per triple);
// - the parser's getProb on it: warm (every entry in memory) and cold (a
//   fresh link to the file, dropped from the operating system's cache, so
//   every entry is read from disk);
// - loading a count file made from the training treebank with
//   load-tripledb, as a grammar does at start-up (triples per second);
// - the peak memory of building, each build in a child process of its own:
//   one million triples without and with a clean-up threshold, and ten
//   million with the threshold, which dumps stage files and stays bounded.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "expr/lexp_init.h"
#include "stats/triple_db.h"
#include "stats/tripledb_init.h"

namespace lorvan {
namespace {

constexpr int kTriples = 1000000;
constexpr int kQueries = 100000;
constexpr int kHeads = 20000;
constexpr int kModifiers = 60000;
constexpr int kCleanUpAfter = 200000;
constexpr const char* kRelations[] = {
    "V:subj:N", "V:obj:N", "V:mod:Adv", "V:comp:V", "N:det:Det", "N:mod:A", "N:nn:N",
    "N:poss:N", "Prep:pcomp:N", "V:with:Prep", "N:of:Prep", "A:mod:Adv", "V:aux:V",
    "N:rel:V", "V:pred:A", "V:obj2:N"};
constexpr int kRelationCount = sizeof kRelations / sizeof kRelations[0];

// Synthetic triples: heads and modifiers drawn with a skew towards the
// first words, as in text.
class TripleSource {
 public:
  TripleSource() {
    for (int i = 0; i < kModifiers; ++i) words_.push_back("w" + std::to_string(i));
  }
  void reset(std::uint64_t seed) { state_ = seed; }
  struct Triple {
    const char* head;
    const char* relation;
    const char* modifier;
  };
  Triple next() {
    return {words_[skewed(kHeads)].c_str(), kRelations[uniform(kRelationCount)],
            words_[skewed(kModifiers)].c_str()};
  }

 private:
  std::uint64_t random() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return state_ >> 33;
  }
  std::size_t uniform(int n) { return static_cast<std::size_t>(random() % static_cast<std::uint64_t>(n)); }
  // u^3 puts most draws on the first words.
  std::size_t skewed(int n) {
    double u = static_cast<double>(random() % 1000000) / 1000000.0;
    return static_cast<std::size_t>(u * u * u * n);
  }

  std::vector<std::string> words_;
  std::uint64_t state_ = 1;
};

struct Workspace {
  Workspace() {
    if (CmdInterpreter::the_interpreter == nullptr) new CmdInterpreter(nullptr, '(', ')');
    CmdInterpreter::the_interpreter->interactive(0);
    namedobj_init();
    lexp_init();
    tripledb_init();
    std::string pattern = (std::filesystem::temp_directory_path() / "lorvan-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp";
    header = dir + "/triples.hdr";
    data = dir + "/triples.db";
    std::ofstream(header) << "triples.db 64 200003 strcasecmp\n";
  }
  ~Workspace() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir, header, data;
  TripleSource source;
};

Workspace& workspace() {
  static Workspace w;
  return w;
}

TripleDb::Options options(int clean_up_after = 0) {
  TripleDb::Options o;
  o.clean_up_after = clean_up_after;
  o.tmp_file_prefix = workspace().dir + "/stage-";
  return o;
}

void fill(TripleDb& db, int triples, std::uint64_t seed = 1) {
  TripleSource& source = workspace().source;
  source.reset(seed);
  for (int i = 0; i < triples; ++i) {
    TripleSource::Triple t = source.next();
    db.addTriple(t.head, t.relation, t.modifier, 1);
  }
}

// Makes the database file of kTriples triples unless it exists.
void ensure_file() {
  if (std::filesystem::exists(workspace().data)) return;
  TripleDb db(TripleDb::kDefaultSize, options());
  db.open_file(workspace().header.c_str(), std::ios::in | std::ios::out);
  fill(db, kTriples);
  db.sync();
}

// Queries: half drawn as the database was built (mostly seen triples),
// half from another seed (mostly unseen combinations).
float query_all(TripleDb& db) {
  TripleSource& source = workspace().source;
  float sum = 0;
  for (std::uint64_t seed : {1, 7}) {
    source.reset(seed);
    for (int i = 0; i < kQueries / 2; ++i) {
      TripleSource::Triple t = source.next();
      sum += db.getProb(t.head, t.relation, t.modifier);
    }
  }
  return sum;
}

void drop_os_cache(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// ---- Peak memory (registered first, so that the children start from a
// parent that has built nothing yet) ----

// A field of /proc/self/status in MB ("VmHWM", "VmRSS").
double status_mb(const char* field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
  }
  return 0;
}

struct Peak {
  double total_mb = 0;  // the child's peak resident size
  double grown_mb = 0;  // how far it rose above the size at the start
  double cpu_s = 0;     // the child's processor time
};

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs `work` in a child process, whose peak resident size is first set
// back to its current size (a child starts with its parent's peak).
template <class Work>
Peak child_peak(Work work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    std::ofstream("/proc/self/clear_refs") << "5";
    double start = status_mb("VmRSS");
    double cpu = cpu_seconds();
    work();
    Peak peak{status_mb("VmHWM"), status_mb("VmHWM") - start, cpu_seconds() - cpu};
    if (write(fds[1], &peak, sizeof peak) != sizeof peak) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  Peak peak;
  if (read(fds[0], &peak, sizeof peak) != sizeof peak) peak = {};
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return peak;
}

// Arguments: triples, clean-up threshold (0: none).
void BM_BuildPeakMemory(benchmark::State& state) {
  const int triples = static_cast<int>(state.range(0));
  const int threshold = static_cast<int>(state.range(1));
  workspace();
  Peak peak;
  for (auto _ : state) {
    peak = child_peak([&] {
      TripleDb db(TripleDb::kDefaultSize, options(threshold));
      std::fclose(stderr);  // the stage messages
      fill(db, triples);
    });
    state.PauseTiming();
    for (const auto& file : std::filesystem::directory_iterator(workspace().dir)) {
      if (file.path().filename().string().rfind("stage-", 0) == 0) std::filesystem::remove(file.path());
    }
    state.ResumeTiming();
  }
  state.counters["peak MB"] = peak.total_mb;
  state.counters["MB added by building"] = peak.grown_mb;
  state.counters["adds/s (child cpu)"] = peak.cpu_s > 0 ? triples / peak.cpu_s : 0;
}
BENCHMARK(BM_BuildPeakMemory)
    ->Args({kTriples, 0})
    ->Args({kTriples, kCleanUpAfter})
    ->Args({10 * kTriples, kCleanUpAfter})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ---- Building and querying ----

void BM_BuildInMemory(benchmark::State& state) {
  int entries = 0;
  for (auto _ : state) {
    TripleDb db(TripleDb::kDefaultSize, options());
    fill(db, kTriples);
    state.PauseTiming();
    entries = db.entry_count();
    state.ResumeTiming();
  }
  state.counters["adds/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTriples,
                                                benchmark::Counter::kIsRate);
  state.counters["entries"] = entries;
}
BENCHMARK(BM_BuildInMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstSync(benchmark::State& state) {
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(workspace().data);
    auto db = std::make_unique<TripleDb>(TripleDb::kDefaultSize, options());
    db->open_file(workspace().header.c_str(), std::ios::in | std::ios::out);
    fill(*db, kTriples);
    state.ResumeTiming();
    db->sync();
    state.PauseTiming();
    bytes = static_cast<double>(std::filesystem::file_size(workspace().data));
    db.reset();
    state.ResumeTiming();
  }
  state.counters["file MB"] = bytes / 1e6;
  state.counters["file bytes/triple"] = bytes / kTriples;
}
BENCHMARK(BM_FirstSync)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetProbWarm(benchmark::State& state) {
  TripleDb db(TripleDb::kDefaultSize, options());
  fill(db, kTriples);
  query_all(db);
  float sum = 0;
  for (auto _ : state) sum += query_all(db);
  benchmark::DoNotOptimize(sum);
  state.counters["getProb/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kQueries,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetProbWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetProbCold(benchmark::State& state) {
  ensure_file();
  float sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    drop_os_cache(workspace().data);
    auto db = std::make_unique<TripleDb>(TripleDb::kDefaultSize, options());
    db->open_file(workspace().header.c_str(), std::ios::in);
    state.ResumeTiming();
    sum += query_all(*db);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
  state.counters["getProb/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kQueries,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetProbCold)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- Loading a count file from the treebank ----

// head form, UPOS:relation:UPOS, dependent form, count -- one line per
// distinct triple of the training treebank (words lower-cased, punctuation
// and the root left out).
std::string treebank_count_file(int& lines) {
  std::string path = workspace().dir + "/ewt-triples.txt";
  std::map<std::string, int> counts;
  std::ifstream in("/work/shared/ud-english-ewt/en_ewt-ud-train.conllu");
  std::vector<std::vector<std::string>> sentence;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto flush = [&] {
    for (const auto& t : sentence) {
      std::size_t head = std::stoul(t[6]);
      if (head == 0 || head > sentence.size() || t[3] == "PUNCT") continue;
      const auto& h = sentence[head - 1];
      counts[lower(h[1]) + "\t" + h[3] + ":" + t[7] + ":" + t[3] + "\t" + lower(t[1])] += 1;
    }
    sentence.clear();
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      flush();
      continue;
    }
    if (line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
    if (fields.size() < 8 || fields[0].find_first_of("-.") != std::string::npos) continue;
    sentence.push_back(fields);
  }
  flush();
  std::ofstream out(path);
  for (const auto& [triple, count] : counts) out << triple << "\t" << count << "\n";
  lines = static_cast<int>(counts.size());
  return path;
}

void BM_LoadTreebankCountFile(benchmark::State& state) {
  int lines = 0;
  std::string path = treebank_count_file(lines);
  if (lines == 0) {
    state.SkipWithError("the training treebank is missing");
    return;
  }
  int run = 0;
  for (auto _ : state) {
    std::string name = "ewt" + std::to_string(run++);
    std::string command = "(make-tripledb " + name + ")(load-tripledb " + name + " \"" + path + "\")";
    CmdInterpreter::the_interpreter->interpret(command.c_str());
  }
  state.counters["triples"] = lines;
  state.counters["triples/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * lines,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadTreebankCountFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lorvan

BENCHMARK_MAIN();
