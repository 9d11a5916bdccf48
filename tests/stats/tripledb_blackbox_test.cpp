// Black-box tests of triple databases in parsedemo: the parser's triple
// weights choosing between two attachments, from a database in memory and
// from a file read back while the parser's cache limit frees it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// The forest test grammar: a verb takes a noun before it as its subject
// or, at a higher distance cost, as a topic.
std::string forest_file(const std::string& name) {
  return testsupport::read_file(testsupport::test_data("forest") + "/" + name);
}

// barks takes dog as a topic often, cat as its subject once.
constexpr const char* kTriples =
    "barks\tV:topic:N\tdog\t500\n"
    "barks\tV:subj:N\tcat\t1\n"
    "chased\tV:subj:N\tcat\t5\n";

constexpr const char* kDogAsTopic =
    "(\n"
    "1\tdog\t~\tN\t2\ttopic\t(gov barks)\n"
    "2\tbarks\t~\tV\t*\t\n"
    ")\n";
constexpr const char* kCatAsSubject =
    "(\n"
    "1\tcat\t~\tN\t2\tsubj\t(gov barks)\n"
    "2\tbarks\t~\tV\t*\t\n"
    ")\n";
constexpr const char* kDogAsSubject =
    "(\n"
    "1\tdog\t~\tN\t2\tsubj\t(gov barks)\n"
    "2\tbarks\t~\tV\t*\t\n"
    ")\n";

class TripleDbBlackBox : public ::testing::Test {
 protected:
  TripleDbBlackBox() {
    for (const char* name : {"words.lsp", "syn.lsp", "grammar.lsp", "dist.txt"}) {
      dir_.write(name, forest_file(name));
    }
    dir_.write("triples.txt", kTriples);
    dir_.write("rels.hdr", "rels.db 256 1009 strcasecmp\n");
  }
  // Runs parsedemo with the forest words, a parser whose cache holds at
  // most `cache` bytes, the grammar and then `databases`.
  RunResult run(const std::string& databases, const std::string& input, int cache = 0) {
    dir_.write("lorvan.lsp", "(load \"words.lsp\")\n"
                             "(def-vantic-parser p :attribute-vector-type syn :lexical-analyzer "
                             "forest-analyzer :weights-of-words (int 25) :dist \"dist.txt\" "
                             ":max-cache-size " + std::to_string(cache) + ")\n"
                             "(load \"grammar.lsp\")\n" + databases);
    dir_.write("input.txt", input);
    return run_parsedemo_in(dir_, {"-p", dir_.path(), "-file", "input.txt", "-d"});
  }
  // What parsedemo -d prints for input lines giving `results`: each after
  // the digit 1, and last the empty result of the line after the last line
  // break.
  static std::string output(std::initializer_list<const char*> results) {
    std::string out;
    for (const char* r : results) out += std::string("1") + r;
    return out + "1(\n)\n";
  }

  TempDir dir_;
};

TEST_F(TripleDbBlackBox, TripleWeightsChooseTheAttachment) {
  RunResult without = run("", "dog barks\ncat barks\n");
  EXPECT_EQ(without.err, "");
  EXPECT_EQ(without.out, output({kDogAsSubject, kCatAsSubject}));

  RunResult with = run("(make-tripledb rels)\n(load-tripledb rels \"triples.txt\")\n(set-reldb p rels)\n",
                       "dog barks\ncat barks\n");
  EXPECT_EQ(with.err, "");
  EXPECT_EQ(with.out, output({kDogAsTopic, kCatAsSubject}));
}

TEST_F(TripleDbBlackBox, DatabaseOnDiskServesTheParserAcrossCacheLimits) {
  RunResult build = run("(make-tripledb rels)\n(link-file rels rels.hdr rw)\n"
                        "(load-tripledb rels \"triples.txt\")\n(sync rels)\n",
                        "");
  ASSERT_EQ(build.status, 0);
  ASSERT_EQ(build.err, "");
  // A cache of one byte is over its limit after every sentence: the
  // parser then frees the database's entries, which come back from disk.
  RunResult r = run("(make-tripledb rels)\n(link-file rels rels.hdr)\n(set-reldb p rels)\n",
                    "dog barks\ncat barks\ndog barks\n", 1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, output({kDogAsTopic, kCatAsSubject, kDogAsTopic}));
}

TEST_F(TripleDbBlackBox, CommandLinesQueryTheDatabase) {
  RunResult r = run("(make-tripledb rels)\n(load-tripledb rels \"triples.txt\")\n",
                    "~(get-total-count rels)\n"
                    "~(st rels :rel topic barks)\n"
                    "~(load-tripledb rels \"missing.txt\")\n");
  EXPECT_EQ(r.err, "The file missing.txt cannot be opened\n");
  // mutinfo(500, 501, 500) and mutinfo(500, 500, 500) of a total of 506.
  EXPECT_EQ(r.out,
            "1506\n"
            "1barks\t501\t0\n"
            "\tV:topic:N\t500\t0.00989101\n"
            "\t\tdog\t500\t0.011881\n"
            "11(\n)\n");
}

// The generated triples give a word part of the counts of its other forms,
// so a count may have a fraction; it must be kept, not cut to an integer.
TEST_F(TripleDbBlackBox, FractionalCountsAreKept) {
  dir_.write("triples.txt", "barks\tV:topic:N\tdog\t2.5\n");
  RunResult r = run("(make-tripledb rels)\n(load-tripledb rels \"triples.txt\")\n",
                    "~(get-total-count rels)\n~(st rels barks)\n");
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("12.5\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\t\tdog\t2.5\t"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lorvan::testsupport
