// The corpus scripts run for real with two job slots: scripts/parse-corpus.sh
// on 2,000 sentences of the treebank's development file gives the bytes of
// one parsedemo run, also when a run is killed and started again or a chunk
// fails; scripts/build-tripledb.sh builds, in stages, a database whose
// contents equal those of one built in one go.  The treebank tests are
// skipped where the development file or GNU parallel is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

namespace fs = std::filesystem;

std::string script(const std::string& name) { return shell_quoted((repo_root() / "scripts" / name).string()); }
std::string data_folder() { return shell_quoted((repo_root() / "data").string()); }

// The treebank's first 2,000 sentences, one per line, shared by the tests.
class CorpusScriptsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path dev = development_file();
    if (dev.empty() || std::system("command -v parallel > /dev/null") != 0) return;
    corpus_ = std::make_unique<TempDir>();
    std::string sentences;
    for (const std::string& text : sentence_texts(dev, 2000)) sentences += text + "\n";
    corpus_->write("sentences.txt", sentences);
  }
  static void TearDownTestSuite() {
    corpus_.reset();
    single_runs_.clear();
  }

  void SetUp() override {
    if (!corpus_) GTEST_SKIP() << "needs shared/ud-english-ewt beside the repository and GNU parallel";
  }

  static std::string sentences() { return shell_quoted(corpus_->file("sentences.txt")); }

  RunResult run(const std::string& command) const { return run_shell_in(dir_, command); }

  // One parsedemo run over the sentences with `option`, one result per line
  // (the input without its final line break); made once per option.
  std::string single_run(const std::string& option) const {
    auto known = single_runs_.find(option);
    if (known != single_runs_.end()) return known->second;
    RunResult ran = run("head -c -1 " + sentences() + " | " + shell_quoted(parsedemo_path()) + " -p " + data_folder() + " " +
                  option + " -file -");
    EXPECT_EQ(ran.status, 0) << ran.err;
    return single_runs_[option] = ran.out;
  }

  std::string parse_corpus() const {
    return script("parse-corpus.sh") + " -P " + shell_quoted(parsedemo_path()) + " -p " + data_folder() + " -j 2 ";
  }

  static std::unique_ptr<TempDir> corpus_;
  static std::map<std::string, std::string> single_runs_;
  TempDir dir_;
};

std::unique_ptr<TempDir> CorpusScriptsTest::corpus_;
std::map<std::string, std::string> CorpusScriptsTest::single_runs_;

// ---- parse-corpus.sh ----

struct FormatCase {
  const char* format;
  const char* option;  // parsedemo's
  bool from_stdin;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << (c.from_stdin ? " from stdin" : ""); }

class ParseCorpusFormatTest : public CorpusScriptsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ParseCorpusFormatTest, ChunksGiveTheBytesOfOneRun) {
  const FormatCase& c = GetParam();
  const std::string input = c.from_stdin ? "- < " + sentences() : sentences();
  RunResult ran = run(parse_corpus() + "-n 300 -f " + c.format + " -o out " + input);
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.err.find("parse-corpus: 7 chunks"), std::string::npos) << ran.err;
  EXPECT_EQ(read_file(dir_.file("out")), single_run(c.option));
  EXPECT_FALSE(fs::exists(dir_.file("out.work")));
}

INSTANTIATE_TEST_SUITE_P(Formats, ParseCorpusFormatTest,
                         ::testing::Values(FormatCase{"conllu", "-conllu", false}, FormatCase{"triples", "-t", true},
                                           FormatCase{"listing", "", false}));

TEST_F(CorpusScriptsTest, KilledRunParsesOnlyWhatIsMissing) {
  // 20 chunks of 100 lines; the run is killed, group and all, once three are done.
  // The run writes the number of its process group once it has one.
  run("setsid bash -c " + shell_quoted("echo $$ > group.tmp && mv group.tmp group && exec " + parse_corpus() + "-n 100 -o out " +
                                 sentences()) +
      " > /dev/null 2>&1 &");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(dir_.file("group")) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(fs::exists(dir_.file("group")));
  const pid_t group = std::stoi(read_file(dir_.file("group")));
  const fs::path chunks = dir_.file("out.work/chunks");
  auto done = [&] {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(chunks, ec)) n += entry.path().extension() == ".out";
    return n;
  };
  while (done() < 3 && kill(-group, 0) == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(kill(-group, SIGKILL), 0);
  // Jobs that parallel started run in groups of their own and may finish
  // their chunks; the next run may start once they are gone.
  while (kill(-group, 0) == 0 || run("flock -n out.work/lock true").status != 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(fs::exists(dir_.file("out")));
  const int before = done();
  ASSERT_GE(before, 3);
  ASSERT_LT(before, 20);

  RunResult ran = run(parse_corpus() + "-n 100 -o out " + sentences());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.err.find("parse-corpus: " + std::to_string(20 - before) + " chunks"), std::string::npos) << ran.err;
  EXPECT_EQ(read_file(dir_.file("out")), single_run("-conllu"));
}

// Chunks sent to another machine, through a stand-in for ssh that runs the
// commands here in a home folder of their own, come back parsed, also for a
// user whose shell is sh.
TEST_F(CorpusScriptsTest, ChunksTravelToOtherMachinesAndBack) {
  if (std::system("command -v rsync > /dev/null") != 0) GTEST_SKIP() << "parallel sends files with rsync";
  dir_.write("ssh", "#!/bin/bash\n"
                    "while [ $# -gt 0 ]; do case $1 in -l|-p|-o) shift 2 ;; -*) shift ;; *) break ;; esac; done\n"
                    "shift; [ \"${1-}\" = -- ] && shift\n"
                    "cd \"$HOME\" && echo \"$*\" >> calls && exec bash -c \"$*\"\n");
  fs::permissions(dir_.file("ssh"), fs::perms::owner_all);
  fs::create_directory(dir_.file("home"));
  RunResult ran = run("HOME=" + shell_quoted(dir_.file("home")) + " SHELL=/bin/sh PARALLEL_SSH=" + shell_quoted(dir_.file("ssh")) + " " +
                parse_corpus() + "-S 2/elsewhere -n 300 -o out " + sentences());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(read_file(dir_.file("out")), single_run("-conllu"));
  EXPECT_NE(read_file(dir_.file("home/calls")).find("rsync"), std::string::npos);
}

// A stand-in for parsedemo that fails on the chunk of lines 1201-1500:
// once, or every time.
void write_failing_parser(const TempDir& dir, bool every_time) {
  dir.write("flaky", "#!/bin/sh\n"
                     "for last; do :; done\n"
                     "case $last in *c0000004)\n"
                     "  [ -e " + shell_quoted(dir.file("failed")) + " ] && [ " + (every_time ? "1" : "0") + " = 0 ] ||\n"
                     "    { touch " + shell_quoted(dir.file("failed")) + "; echo 'broken chunk' >&2; exit 3; } ;;\n"
                     "esac\n"
                     "exec " + shell_quoted(parsedemo_path()) + " \"$@\"\n");
  fs::permissions(dir.file("flaky"), fs::perms::owner_all);
}

TEST_F(CorpusScriptsTest, FailedChunkIsRetried) {
  write_failing_parser(dir_, false);
  RunResult ran = run(parse_corpus() + "-n 300 -P ./flaky -o out " + sentences());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(fs::exists(dir_.file("failed")));
  EXPECT_EQ(read_file(dir_.file("out")), single_run("-conllu"));
}

TEST_F(CorpusScriptsTest, ChunkThatKeepsFailingIsNamedAndParsedByTheNextRun) {
  write_failing_parser(dir_, true);
  RunResult failed = run(parse_corpus() + "-n 300 -r 1 -P ./flaky -o out " + sentences());
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("broken chunk"), std::string::npos) << failed.err;
  EXPECT_NE(failed.err.find("chunk chunks/c0000004 (lines from 1201) was not parsed"), std::string::npos) << failed.err;
  EXPECT_FALSE(fs::exists(dir_.file("out")));

  RunResult ran = run(parse_corpus() + "-n 300 -o out " + sentences());
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_NE(ran.err.find("parse-corpus: 1 chunks"), std::string::npos) << ran.err;
  EXPECT_EQ(read_file(dir_.file("out")), single_run("-conllu"));
}

// ---- build-tripledb.sh ----

struct SourceCase {
  const char* name;
  const char* parse_option;  // parsedemo's, or nullptr for the gold trees
  const char* relation;      // a relation line the database must hold
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

class StagedDatabaseTest : public CorpusScriptsTest, public ::testing::WithParamInterface<SourceCase> {};

// The first line where two texts differ, ignoring ASCII letter case, or ""
// when they do not.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream in_a(a), in_b(b);
  std::string line_a, line_b;
  for (int n = 1;; ++n) {
    const bool more_a = static_cast<bool>(std::getline(in_a, line_a));
    const bool more_b = static_cast<bool>(std::getline(in_b, line_b));
    if (!more_a && !more_b) return "";
    if (!more_a || !more_b || !std::equal(line_a.begin(), line_a.end(), line_b.begin(), line_b.end(), [](char x, char y) {
          return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
        })) {
      return "line " + std::to_string(n) + ": '" + (more_a ? line_a : "(end)") + "' and '" + (more_b ? line_b : "(end)") + "'";
    }
  }
}

// Both databases dumped through parsedemo, for comparing.
std::string dump_commands(const std::string& name, const std::string& header, const std::string& dir) {
  return "(make-tripledb " + name + " 59999)\n(link-file " + name + " \"" + header + "\")\n(dump-tripledb " + name +
         " \"" + dir + "/" + name + ".rels\" \"" + dir + "/" + name + ".deps\")\n";
}

TEST_P(StagedDatabaseTest, HoldsTheCountsOfOneBuiltInOneGo) {
  const SourceCase& c = GetParam();
  std::string input = shell_quoted(development_file().string());
  std::string options = "-u";
  if (c.parse_option != nullptr) {
    dir_.write("parsed", single_run(c.parse_option));
    input = "parsed";
    options = "";
  }
  const std::string build = script("build-tripledb.sh") + " -P " + shell_quoted(parsedemo_path()) + " " + options;
  RunResult staged = run(build + " -n 3000 -c 1000 -j 2 -o db/staged.hdr " + input);
  ASSERT_EQ(staged.status, 0) << staged.err;
  EXPECT_FALSE(fs::exists(dir_.file("db/staged.hdr.work")));
  RunResult triples = run(build + " -x " + input + " > triples");
  ASSERT_EQ(triples.status, 0) << triples.err;
  // Several stages, each with dumps made when its clean-up threshold was reached.
  const std::size_t stages = staged.err.find("build-tripledb: ");
  ASSERT_NE(stages, std::string::npos) << staged.err;
  EXPECT_GE(std::stoi(staged.err.substr(stages + 16)), 4) << staged.err;

  dir_.write("one.hdr", "one.db 128 59999 strcasecmp\n");
  dir_.write("lorvan.lsp", "(make-tripledb built 59999)\n(link-file built \"" + dir_.file("one.hdr") +
                               "\" rw)\n(add-tripledb-entry built \"" + dir_.file("triples") + "\")\n(sync built)\n" +
                               dump_commands("one", dir_.file("one.hdr"), dir_.path()) +
                               dump_commands("staged", dir_.file("db/staged.hdr"), dir_.path()));
  RunResult dumped = run(shell_quoted(parsedemo_path()) + " -p . -file /dev/null");
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  const std::string relations = read_file(dir_.file("one.rels"));
  EXPECT_TRUE(std::regex_search(relations, std::regex(c.relation)));
  // Words are looked up regardless of letter case; a word met in several
  // spellings may be kept in another one of them.
  EXPECT_EQ(first_difference(read_file(dir_.file("staged.rels")), relations), "");
  EXPECT_EQ(first_difference(read_file(dir_.file("staged.deps")), read_file(dir_.file("one.deps"))), "");
}

INSTANTIATE_TEST_SUITE_P(Sources, StagedDatabaseTest,
                         ::testing::Values(SourceCase{"ParsedConllu", "-conllu", "\n[^\t]+\t[^\t: ]+:[^\t:]+:[^\t:]+\t \t[0-9]+\n"},
                                           SourceCase{"ParsedTriples", "-t", "\n[^\t]+\t[^\t: ]+:[^\t:]+:[^\t:]+\t \t[0-9]+\n"},
                                           SourceCase{"GoldTrees", nullptr, "\nthey\t-VERB:nsubj:PRON\t \t[0-9]+\n"}));

// ---- What both scripts take and refuse (no treebank needed) ----

struct ExtractCase {
  const char* name;
  const char* options;
  const char* input;
  const char* triples;
};

void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.name; }

class ExtractTriplesTest : public ::testing::TestWithParam<ExtractCase> {};

const char kConllu[] =
    "# sent_id = 1\n"
    "# text = John's dog didn't bark.\n"
    "1\tJohn\t_\tPROPN\tName\t_\t3\tnmod:poss\t_\t_\n"
    "2\t's\t's\tPART\tPoss\t_\t1\tcase\t_\t_\n"
    "3\tdog\tdog\tNOUN\tN\t_\t6\tnsubj\t_\t_\n"
    "4-5\tdidn't\t_\t_\t_\t_\t_\t_\t_\t_\n"
    "4\tdid\tdo\tAUX\tAux\t_\t6\taux\t_\t_\n"
    "5\tn't\tnot\tPART\t_\t_\t6\tadvmod\t_\t_\n"
    "5.1\tbarked\tbark\tVERB\tV\t_\t_\t_\t6:conj\t_\n"
    "6\tbark\tbark\tVERB\tV\t_\t0\troot\t_\t_\n"
    "\n"
    "# sent_id = 2\n"
    "1\tGo\tgo\tVERB\tV\t_\t0\troot\t_\t_\n"
    "2\thome\thome\tADV\tAdv\t_\t1\tadv\t_\t_\n";

TEST_P(ExtractTriplesTest, OneLinePerDependency) {
  const ExtractCase& c = GetParam();
  TempDir dir;
  dir.write("in", c.input);
  RunResult ran = run_shell_in(dir, script("build-tripledb.sh") + " -x " + c.options + " in");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, c.triples);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExtractTriplesTest,
    ::testing::Values(
        // No triple for the root, the multi-word token line, the empty node,
        // or a word whose tag is "_"; the form stands in for a missing lemma.
        ExtractCase{"ConlluXpos", "", kConllu,
                    "dog\tN:nmod_poss:Name\tJohn\t1\nJohn\tName:case:Poss\t's\t1\nbark\tV:nsubj:N\tdog\t1\n"
                    "bark\tV:aux:Aux\tdo\t1\ngo\tV:adv:Adv\thome\t1\n"},
        ExtractCase{"ConlluUpos", "-u", kConllu,
                    "dog\tNOUN:nmod_poss:PROPN\tJohn\t1\nJohn\tPROPN:case:PART\t's\t1\nbark\tVERB:nsubj:NOUN\tdog\t1\n"
                    "bark\tVERB:aux:AUX\tdo\t1\nbark\tVERB:advmod:PART\tnot\t1\ngo\tVERB:adv:ADV\thome\t1\n"},
        // The digit before each result goes; an empty result gives nothing.
        ExtractCase{"ParsedemoTriples", "",
                    "0bark\tV:subj:N\tdog\ndog\tN:det:Det\tthe\n\n0\n0go\tV:adv:Adv\thome\n\n",
                    "bark\tV:subj:N\tdog\t1\ndog\tN:det:Det\tthe\t1\ngo\tV:adv:Adv\thome\t1\n"}));

struct RefusedCase {
  const char* name;
  const char* script;
  const char* args;
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, SaysWhyAndStops) {
  const RefusedCase& c = GetParam();
  TempDir dir;
  dir.write("in", "A line.\n");
  RunResult ran = run_shell_in(dir, script(c.script) + " " + c.args);
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
  EXPECT_EQ(ran.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedTest,
    ::testing::Values(
        RefusedCase{"NoOutput", "parse-corpus.sh", "in", "name the output with -o"},
        RefusedCase{"StdoutWithoutWorkFolder", "parse-corpus.sh", "-o - in", "with -o - name a work folder with -w"},
        RefusedCase{"UnknownFormat", "parse-corpus.sh", "-f xml -o out in", "unknown format 'xml'"},
        RefusedCase{"NoChunkSize", "parse-corpus.sh", "-n 0 -o out in", "-n takes a positive number of lines"},
        RefusedCase{"MissingInput", "parse-corpus.sh", "-o out nowhere", "cannot read 'nowhere'"},
        RefusedCase{"NoHeader", "build-tripledb.sh", "in", "name the database's header file with -o"},
        RefusedCase{"HeaderName", "build-tripledb.sh", "-o db in", "the header file's name ends in .hdr"},
        RefusedCase{"UnknownThreshold", "build-tripledb.sh", "-T ':min-fun 2' -o db.hdr in",
                    "-T takes keywords with numbers"}));

}  // namespace
}  // namespace lorvan::testsupport
