// The listing and analysis commands of triple databases, run on one small
// database: each row a command line and what it prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "stats/triple_db.h"
#include "stats_fixture.h"
#include "support/captured.h"

namespace lorvan::statstest {
namespace {

// Each line holds head, relation, word and count. eat has 8 object counts and drink has 5, so the
// V:obj:N total is 13. eat has four triples and drink three, the 4 and 3 that count-features
// prints.
constexpr const char* kTriples =
    "eat\tV:obj:N\tapple\t2\n"
    "eat\tV:obj:N\tpear\t1\n"
    "eat\tV:obj:N\tbread\t5\n"
    "eat\tV:subj:N\tJohn\t1\n"
    "drink\tV:obj:N\twater\t3\n"
    "drink\tV:obj:N\tapple\t1\n"
    "drink\tV:obj:N\tsoup\t1\n";

// One row of the parameterised suite. name becomes the test's suffix through the lambda at the end
// of the instantiation.
struct AnalysisCase {
  const char* name;
  const char* command;
  const char* expected;
  bool any_order;  // a walk over the whole database: lines in no fixed order
};

// gtest calls this to print a parameter, so a failure shows the case's name rather than its raw
// bytes.
void PrintTo(const AnalysisCase& c, std::ostream* out) { *out << c.name; }

// Splits at line ends, sorts, and rejoins with a newline after each line, so two outputs compare
// equal when they hold the same lines in any order. Blank separator lines sort to the front on
// both sides alike.
std::string sorted_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The class serves both the parameterised suite and the plain TEST_F tests below, so two suites
// share one static state.
class TripleAnalysisTest : public StatsTest, public ::testing::WithParamInterface<AnalysisCase> {
 protected:
  // Both suites of this class share the database, made once.
  static void SetUpTestSuite() {
    // SetUpTestSuite runs before any fixture constructor, so the interpreter must be started here.
    init_runtime();
    // clusters_ is set only after zoo is built, so the second suite finds it filled and skips
    // making zoo again.
    if (!clusters_.empty()) return;
    // Static, so the folder and the clusters file outlive this call and remain for every later
    // test.
    static testsupport::TempDir dir;
    dir.write("t.txt", kTriples);
    dir.write("clusters.lsp", "(eat drink)\n(apple pear)\n");
    // The set-up's own output is swallowed so it does not mix into any test's capture.
    testsupport::Captured quiet;
    CmdInterpreter::the_interpreter->interpret(
        ("(make-tripledb zoo)(add-tripledb-entry zoo " + dir.file("t.txt") + ")").c_str());
    clusters_ = dir.file("clusters.lsp");
  }
  // Only the first '@' is replaced, by the clusters file path. Stdout and then stderr are returned
  // as one string, so a case's expected text covers both streams.
  static std::string run(std::string command) {
    std::size_t at = command.find('@');
    if (at != std::string::npos) command.replace(at, 1, clusters_);
    testsupport::Captured captured;
    CmdInterpreter::the_interpreter->interpret(command.c_str());
    return captured.out() + captured.err();
  }

  static std::string clusters_;
};

std::string TripleAnalysisTest::clusters_;

TEST_P(TripleAnalysisTest, PrintsWhatTheDatabaseHolds) {
  const AnalysisCase& c = GetParam();
  std::string out = run(c.command);
  if (c.any_order) {
    // Cases that walk the whole database compare sorted lines, since entries come out in no fixed
    // order.
    EXPECT_EQ(sorted_lines(out), sorted_lines(c.expected));
  } else {
    EXPECT_EQ(out, c.expected);
  }
}

// Worked numbers behind some rows: avg-features averages over the two words, so bread gives 5/2 =
// 2.5 and apple (2+1)/2 = 1.5. vmi's PMI matches ln(f·N/(a·b)): for eat/apple ln(26/24) ≈ 0.0800,
// and for drink/soup ln(13/5) ≈ 0.9555. get-assoc-sim matches the cosine of count vectors: eat
// against drink gives 2/√(30·11) ≈ 0.1101, and apple against pear gives 2/√5 ≈ 0.8944.
INSTANTIATE_TEST_SUITE_P(
    Commands, TripleAnalysisTest,
    ::testing::Values(
        AnalysisCase{"total_mutinfo_stored", "(print-total-mutinfo zoo)",
                     "V:subj:N\t0\npear\t0\napple\t0\nwater\t0\nsoup\t0\nbread\t0\neat\t0\n"
                     "drink\t0\nJohn\t0\nV:obj:N\t0\n",
                     true},
        // Head records only: the inverse records need :inv-feature.
        AnalysisCase{"total_mutinfo_of_features", "(print-total-mutinfo zoo :feature (t))",
                     "V:subj:N\t0\npear\t0\napple\t0\nwater\t0\nsoup\t0\nbread\t0\neat\t1.26537\n"
                     "drink\t0.862438\nJohn\t0\nV:obj:N\t0\n",
                     true},
        AnalysisCase{"few_features", "(print-entries-with-few-features zoo :limit 2 :cond (not (nil)))",
                     "V:subj:N\t0\t1\t0\t0\n\n"
                     "pear\t0\t0\t1\t0\n\t-V:obj:N\t1\t0.018527\n\t\teat\t1\t0.139904\t0.511301\n\n"
                     "soup\t0\t0\t1\t0\n\t-V:obj:N\t1\t0.018527\n\t\tdrink\t1\t0.257405\t1.02345\n\n"
                     "John\t0\t0\t1\t0\n\t-V:subj:N\t1\t0.659764\n\t\teat\t1\t0.659764\t0\n\n",
                     true},
        AnalysisCase{"low_mutinfo", "(print-low-mutinfo zoo :max -0.015)",
                     "eat\tV:obj:N\t8\t-0.03494\n",
                     true},
        AnalysisCase{"high_mutinfo", "(print-high-mutinfo zoo :min-count 2 :min-score 0.3)",
                     "eat\tV:obj:N\tbread\t5\t0.388622\t0.388622\n"
                     "drink\tV:obj:N\twater\t3\t0.579161\t0.579161\n",
                     true},
        AnalysisCase{"high_mutinfo_words", "(print-high-mutinfo zoo :words-only :rels (V:subj:N))",
                     "eat\tJohn\n", true},
        // apple under drink: less than chance, and 1 of drink's 5; drink
        // under apple is as weak but 1 of apple's 3.
        AnalysisCase{"noise", "(print-noise zoo 0.25)", "drink\tV:obj:N\tapple\t1\t-0.0258723\n",
                     true},
        AnalysisCase{"search_regexp", "(search-regexp :db zoo :pattern \"(so|wa)\")",
                     "water\t0\t0\t3\t0\n\t-V:obj:N\t3\t0.0416858\n\t\tdrink\t3\t0.579161\t3.6576\n\n"
                     "soup\t0\t0\t1\t0\n\t-V:obj:N\t1\t0.018527\n\t\tdrink\t1\t0.257405\t1.02345\n\n",
                     false},
        AnalysisCase{"search_regexp_anchored", "(search-regexp :db zoo :pattern ater)", "", false},
        AnalysisCase{"all_rels", "(get-all-rels zoo eat apple)", "eat\tV:obj:N\tapple\t2\n", false},
        AnalysisCase{"rel_mi", "(get-rel-mi zoo apple eat)", "apple\t-V:obj:N\teat\t2\t0.0770753\n",
                     false},
        AnalysisCase{"no_rels", "(get-all-rels zoo eat water)", "", false},
        AnalysisCase{"count_features", "(count-features zoo)",
                     "V:subj:N\t0\t0\npear\t0\t1\napple\t0\t2\nwater\t0\t1\nsoup\t0\t1\nbread\t0\t1\n"
                     "eat\t4\t0\ndrink\t3\t0\nJohn\t0\t1\nV:obj:N\t0\t0\n*total*\t7\t7\n",
                     true},
        AnalysisCase{"avg_features", "(avg-features zoo (eat drink))",
                     "V:obj:N\tbread\t2.5\n"
                     "V:obj:N\tapple\t1.5\n"
                     "V:obj:N\twater\t1.5\n"
                     "V:obj:N\tpear\t0.5\n"
                     "V:obj:N\tsoup\t0.5\n"
                     "V:subj:N\tJohn\t0.5\n",
                     true},
        AnalysisCase{"cmp_entries", "(cmp-tripledb-entries zoo eat drink :codes ((V:obj:N object)))",
                     "object\tapple\t2\t1\nobject\tpear\t1\t0\nobject\tbread\t5\t0\nobject\twater\t0\t3\n"
                     "object\tsoup\t0\t1\nV:subj:N\tJohn\t1\t0\n",
                     true},
        AnalysisCase{"html", "(print-tripledb-entry-in-html zoo :codes ((-V:obj:N \"object of\")) :words (apple))",
                     "<h2>apple</h2>\n<table border=1>\n"
                     "<tr><td>object of</td><td>drink (1), eat (2)</td></tr>\n</table>\n",
                     false},
        AnalysisCase{"clusters", "(name-cluster-by-features zoo :clusters @ :feature (t))",
                     "(eat drink)\n"
                     "\tV:subj:N\tJohn\t0.659764\n"
                     "\tV:obj:N\twater\t0.579161\n"
                     "\tV:obj:N\tbread\t0.388622\n"
                     "\tV:obj:N\tsoup\t0.257405\n"
                     "\tV:obj:N\tpear\t0.139904\n"
                     "(apple pear)\n",
                     true},
        AnalysisCase{"assoc_sim", "(get-assoc-sim zoo V:obj:N (eat drink))", "eat\tdrink\t0.110096\n", false},
        // f = 2, a = 8, b = 3, N = 13.
        AnalysisCase{"vmi", "(vmi zoo eat V:obj:N apple)", "PMI=0.0800427\nMI=0.00168928\n", false},
        // soup has no other head: an empty cell counts 0.
        AnalysisCase{"vmi_empty_cell", "(vmi zoo drink V:obj:N soup)", "PMI=0.955511\nMI=0.0787269\n", false},
        AnalysisCase{"vmi_unseen_pair", "(vmi zoo drink V:obj:N pear)", "PMI=-100\nMI=0.0393308\n", false},
        AnalysisCase{"vmi_no_record", "(vmi zoo drink V:subj:N John)", "", false},
        AnalysisCase{"ig", "(ig 3 10 5 20)", "1.83642\n", false},
        AnalysisCase{"assoc_sim_inverse", "(get-assoc-sim zoo -V:obj:N (apple pear water) :min-sim 0.5)",
                     "apple\tpear\t0.894427\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// print-possible-errors lists what the latest listings flagged, each line prefixed by the database
// name. The final call shows that printing clears the list, so the first call empties anything
// earlier tests left.
TEST_F(TripleAnalysisTest, PossibleErrorsAreWhatTheLastListingsFound) {
  run("(print-possible-errors)");
  run("(print-low-mutinfo zoo :max -0.015)");
  run("(print-noise zoo 0.25)");
  EXPECT_EQ(sorted_lines(run("(print-possible-errors)")),
            "zoo\tdrink\tV:obj:N\tapple\t1\t-0.0258723\n"
            "zoo\teat\tV:obj:N\t8\t-0.03494\n");
  EXPECT_EQ(run("(print-possible-errors)"), "");
}

TEST_F(TripleAnalysisTest, AveragedEntryTakesTheSharedFeatures) {
  // A database of its own, since this one changes.
  testsupport::TempDir dir;
  dir.write("t.txt", kTriples);
  // A fresh database, averaged, is loaded from the same triples, so zoo stays untouched for the
  // other tests.
  run("(make-tripledb averaged)(add-tripledb-entry averaged " + dir.file("t.txt") + ")");
  // A threshold of -200 lies far below every mutual information value the listings print for this
  // data.
  run("(make-avg-entry averaged :words (eat drink) :mi-threshold -200 :name VERB :pos V :spread 2)");
  // Looked up by name; ASSERT stops the test if the commands failed to make it.
  TripleDb* db = find_triple_db("averaged");
  ASSERT_NE(db, nullptr);
  TripleDbEntry* verb = db->find_entry("VERB");
  ASSERT_NE(verb, nullptr);
  // false looks the relation up without adding it; negating the id addresses the inverse view.
  int obj = db->id("V:obj:N", false);
  // The average is (2+1)/2 = 1.5, eat's 2 and drink's 1 over the two words.
  EXPECT_FLOAT_EQ(db->getFreq("VERB", obj, "apple"), 1.5f);  // the one object both have
  // bread comes only from eat, so it is left out rather than averaged to 2.5.
  EXPECT_EQ(db->getFreq("VERB", obj, "bread"), 0);
  EXPECT_FLOAT_EQ(verb->head, 1.5f);
  EXPECT_EQ(db->getFreq("apple", -obj, "VERB"), 0);  // no inverse view
  // :pos N admits only records whose key puts N at the word's place.
  run("(make-avg-entry averaged :words (apple water) :name FOOD :pos N)");
  // apple's drink is below the default threshold 0: only water's 3 counts.
  EXPECT_FLOAT_EQ(db->getFreq("FOOD", -obj, "drink"), 1.5f);
  // Neither apple nor water has a record with V at the word's place, so NOTHING is made with no
  // records.
  run("(make-avg-entry averaged :words (apple water) :name NOTHING :pos V)");
  EXPECT_TRUE(db->find_entry("NOTHING")->records.empty());
}

}  // namespace
}  // namespace lorvan::statstest
