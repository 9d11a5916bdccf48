// Staged building: the two dump files, populating them back with and
// without thresholds, dumping and clearing, and the pruning commands.
#include "stats/triple_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "command/cmd_interpreter.h"
#include "expr/lexp.h"
#include "inbuffer.h"
#include "stats/triple_db.h"
#include "stats_fixture.h"
#include "support/captured.h"

namespace lorvan::statstest {
namespace {

// Opening mode used where the test writes to a database file and syncs it, as opposed to the
// read-only reopen.
constexpr auto kReadWrite = std::ios::in | std::ios::out;

// (test-word-in-fruit): true for a word that names a fruit of the tests.
class IsFruit : public LExp {
 public:
  const char* type_name() const override { return "test-word-is-fruit"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<IsFruit>(*this); }
  // A null input is treated as an empty word, so it is not a fruit; any non-null result counts as
  // true and null as false.
  void* eval(void* input, int) override {
    std::string w = input != nullptr ? static_cast<const char*>(input) : "";
    return w == "apple" || w == "pear" ? int_to_value(1) : nullptr;
  }
};

// "Eat" is merged into the entry for "eat" because lookups ignore case, so eat's head count
// becomes 1 + 2 + 1 = 4 and V:obj:N's becomes 1 + 2 + 3 = 6.
void fill(TripleDb& db) {
  db.addTriple("eat", "V:obj:N", "pear", 1);
  db.addTriple("eat", "V:obj:N", "apple", 2);
  db.addTriple("Eat", "V:subj:N", "John", 1);
  db.addTriple("drink", "V:obj:N", "water", 3);
  db.addInstCount("eat", 7);
}

struct Dump {
  std::string relations;
  std::string details;
};

// Runs sortAndDump into two string streams and returns both texts, so tests can compare or re-read
// them without files.
Dump dump(TripleDb& db) {
  std::ostringstream relations;
  std::ostringstream details;
  sortAndDump(db, relations, details);
  return {relations.str(), details.str()};
}

class TripleDumpTest : public StatsTest {
 protected:
  TripleDumpTest() {
    // The prototype registry is shared by every test in the process, so the flag keeps the
    // expression from being registered twice when later fixtures are built.
    static bool registered = false;
    if (!registered) LExp::exp_proto(std::make_unique<IsFruit>(), nullptr, "(test-word-is-fruit)");
    registered = true;
  }
  // Tests change the global thresholds through triple_dump_params(), so each test restores the
  // defaults to keep them from leaking into the next test.
  ~TripleDumpTest() override { triple_dump_params() = TripleDumpParams{}; }

  // Populates `db` from dump text.
  static void populate_from(TripleDb& db, const Dump& d) {
    InBuffer relations;
    // The relations text is read before the details, matching the order of the RELFILE and
    // DETAILSFILE arguments in the commands.
    relations.setInput(d.relations.c_str(), -1);
    populate_rel(db, relations);
    InBuffer details;
    details.setInput(d.details.c_str(), -1);
    populate(db, details);
  }
  // Runs command text in which "@" stands for the scratch folder.
  void interpret(const std::string& text) const {
    CmdInterpreter::the_interpreter->interpret(with_folder(text).c_str());
  }
  std::string with_folder(std::string text) const {
    // Each "@" is replaced in turn, searching again from the start after every replacement.
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir_.path());
    return text;
  }
};

TEST_F(TripleDumpTest, DumpFilesAreSortedLinesOfEveryEntry) {
  TripleDb db(101, TripleDb::Options{});
  fill(db);
  Dump d = dump(db);
  // Each line holds a key, a relation or a blank, a fact name or a blank, and a count. Inverse
  // records carry a leading "-", and the keys sort without regard to case, so John comes between
  // eat and pear.
  EXPECT_EQ(d.relations,
            "apple\t \tinvFreq\t2\n"
            "apple\t-V:obj:N\t \t2\n"
            "drink\t \tfreq\t3\n"
            "drink\tV:obj:N\t \t3\n"
            "eat\t \tfreq\t4\n"
            "eat\t \tinst\t7\n"
            "eat\tV:obj:N\t \t3\n"
            "eat\tV:subj:N\t \t1\n"
            "John\t \tinvFreq\t1\n"
            "John\t-V:subj:N\t \t1\n"
            "pear\t \tinvFreq\t1\n"
            "pear\t-V:obj:N\t \t1\n"
            "V:obj:N\t \tfreq\t6\n"
            "V:subj:N\t \tfreq\t1\n"
            "water\t \tinvFreq\t3\n"
            "water\t-V:obj:N\t \t3\n");
  EXPECT_EQ(d.details,
            "apple\t-V:obj:N\teat\t2\n"
            "drink\tV:obj:N\twater\t3\n"
            "eat\tV:obj:N\tapple\t2\n"
            "eat\tV:obj:N\tpear\t1\n"
            "eat\tV:subj:N\tJohn\t1\n"
            "John\t-V:subj:N\teat\t1\n"
            "pear\t-V:obj:N\teat\t1\n"
            "water\t-V:obj:N\tdrink\t3\n");
}

// Records and details counted no more than the dump minimum stay out.
struct MinDumpCase {
  const char* name;
  float count;
  bool written;
};

void PrintTo(const MinDumpCase& c, std::ostream* out) { *out << c.name; }

class MinDumpFreqTest : public TripleDumpTest, public ::testing::WithParamInterface<MinDumpCase> {};

TEST_P(MinDumpFreqTest, OnlyCountsAboveTheMinimumAreWritten) {
  TripleDb db(101, TripleDb::Options{});
  db.addTriple("eat", "V:obj:N", "apple", GetParam().count);
  Dump d = dump(db);
  EXPECT_EQ(d.relations.find("eat\tV:obj:N\t \t") != std::string::npos, GetParam().written);
  EXPECT_EQ(d.details.find("eat\tV:obj:N\tapple\t") != std::string::npos, GetParam().written);
}

// The default dump minimum is 0.2, so a count equal to it is left out and 0.25 is written.
INSTANTIATE_TEST_SUITE_P(Counts, MinDumpFreqTest,
                         ::testing::Values(MinDumpCase{"at_minimum", 0.2f, false},
                                           MinDumpCase{"above_minimum", 0.25f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dumping, re-reading and dumping again must reproduce both texts, both into memory and into a
// database linked to a file.
TEST_F(TripleDumpTest, DumpSortPopulateGivesBackTheSameDatabase) {
  TripleDb original(101, TripleDb::Options{});
  fill(original);
  Dump d = dump(original);

  TripleDb memory(101, TripleDb::Options{});
  populate_from(memory, d);
  Dump again = dump(memory);
  EXPECT_EQ(again.relations, d.relations);
  EXPECT_EQ(again.details, d.details);
  EXPECT_EQ(memory.total_count(), original.total_count());
  EXPECT_EQ(memory.total_inst_count(), 7);
  EXPECT_FLOAT_EQ(memory.getProb("eat", "V:obj:N", "apple"), original.getProb("eat", "V:obj:N", "apple"));

  TripleDb linked(101, TripleDb::Options{});
  ASSERT_EQ(linked.open_file(header("p.hdr", "p.db").c_str(), kReadWrite), 0);
  populate_from(linked, d);
  // A database with an open file writes entries out while populating and syncs them, so none stay
  // in memory afterwards.
  EXPECT_EQ(linked.entry_count(), 0);  // saved as it went, then synced
  again = dump(linked);
  EXPECT_EQ(again.relations, d.relations);
  EXPECT_EQ(again.details, d.details);
  EXPECT_FLOAT_EQ(linked.getProb("eat", "V:obj:N", "pear"), original.getProb("eat", "V:obj:N", "pear"));
  // Populating gathers the mutual information.
  EXPECT_FLOAT_EQ(linked.find_entry("eat")->total_mi,
                  original.mutinfo("eat", "V:obj:N", "apple") + original.mutinfo("eat", "V:obj:N", "pear") +
                      original.mutinfo("eat", "V:subj:N", "John"));
}

// Worked numbers: pear and John appear as modifiers only once, below 2, so they get no entry. The
// apple detail (2) is weak and not above 5, so it is dropped. Bread (6) is also weak but above 5,
// so it stays. The record keeps 1 + 2 + 6 = 9.
TEST_F(TripleDumpTest, ThresholdsDropRareEntriesAndWeakDetails) {
  TripleDb original(101, TripleDb::Options{});
  fill(original);
  for (int i = 0; i < 6; ++i) original.addTriple("eat", "V:obj:N", "bread", 1);
  Dump d = dump(original);
  triple_dump_params().min_entry_freq = 2;   // entries: head + modifier of 2 at least
  triple_dump_params().min_mutinfo = 10;     // no detail is that strong ...
  triple_dump_params().max_discard_freq = 5; // ... but those seen more than 5 times stay
  TripleDb db(101, TripleDb::Options{});
  populate_from(db, d);
  EXPECT_EQ(db.find_entry("pear"), nullptr);
  EXPECT_EQ(db.find_entry("John"), nullptr);
  EXPECT_NE(db.find_entry("apple"), nullptr);
  int r = db.id("V:obj:N", false);
  EXPECT_EQ(db.getFreq("eat", r, "bread"), 6);
  EXPECT_EQ(db.getFreq("eat", r, "apple"), 0);
  EXPECT_EQ(db.getFreq("eat", r, "pear"), 0);  // pear has no entry
  EXPECT_EQ(db.find_entry("eat")->find_record(r)->count, 9);  // the record keeps its count
}

TEST_F(TripleDumpTest, PopulatingReadsFactsAndSkipsWhatItCannotUse) {
  // The fixed facts inst and freq set fields; any other name, such as colour, becomes an
  // attribute. Record lines need a blank third field, and lines with too few fields or no key are
  // reported and skipped.
  std::string relations =
      "cat\t \tinst\t7\n"
      "cat\t \tfreq\t2\n"
      "cat\t \tcolour\t3.5\n"
      "cat\tN:mod:A\tX\t2\n"      // third field not a blank
      "short\tline\n"             // too few fields
      "\t \tfreq\t2\n"            // no key
      "N:mod:A\t \tfreq\t2\n";
  TripleDb db(101, TripleDb::Options{});
  InBuffer in;
  in.setInput(relations.c_str(), -1);
  testsupport::Captured captured;
  populate_rel(db, in);
  EXPECT_EQ(captured.err(),
            "format error in data\n"
            "Skipping a malformed line of the relations file: short\n"
            "Skipping a malformed line of the relations file: \t \tfreq\n");
  TripleDbEntry* cat = db.find_entry("cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->inst, 7);
  EXPECT_EQ(db.total_inst_count(), 7);
  EXPECT_EQ(cat->head, 2);
  ASSERT_EQ(cat->atts.size(), 1u);
  EXPECT_EQ(db.text(cat->atts[0].id), std::string("colour"));
  EXPECT_FLOAT_EQ(cat->atts[0].value, 3.5f);
  ASSERT_EQ(cat->records.size(), 1u);
  // The malformed N:mod:A line still creates the record before the format error is raised, which
  // leaves the record with a count of 0.
  EXPECT_EQ(cat->records[0].count, 0);  // made, but the count not set
}

// With clean_up_after set to 2, every second addition writes the triples added since the last
// stage to prefix-numbered files and clears memory. Six additions give stages 0, 1 and 2, and
// stage 2 holds e and f.
TEST_F(TripleDumpTest, DumpAndClearWritesNumberedStagesAndEmptiesTheMemory) {
  TripleDb::Options o;
  o.tmp_file_prefix = dir_.path() + "/x";
  o.clean_up_after = 2;
  TripleDb db(101, o);
  testsupport::Captured captured;
  for (const char* w : {"a", "b", "c", "d", "e", "f"}) db.addTriple("h", "R:r:N", w, 1);
  db.addInstCount("h", 5);
  EXPECT_EQ(captured.err(), "CleanUp 0\nCleanUp 1\nCleanUp 2\n");
  EXPECT_EQ(read_file(path("xtmpdeps.2")), "e\t-R:r:N\th\t1\nf\t-R:r:N\th\t1\nh\tR:r:N\te\t1\nh\tR:r:N\tf\t1\n");
  EXPECT_NE(read_file(path("xtmprels.2")).find("h\t \tfreq\t2\n"), std::string::npos);
  EXPECT_EQ(db.dump_counter(), 3);
  EXPECT_EQ(db.total_count(), 0);
  // The instance count is added after the last stage, so it is still in memory; the cleared words
  // lose their entries and their ids, which is why id() returns 0.
  EXPECT_EQ(db.find_entry("h")->inst, 5);  // after the last stage
  EXPECT_EQ(db.find_entry("a"), nullptr);
  EXPECT_EQ(db.id("a", false), 0);
}

TEST_F(TripleDumpTest, UnwritableStageKeepsTheMemory) {
  TripleDb::Options o;
  // The prefix points into a folder that does not exist, so the stage files cannot be opened.
  // dumpAndClear then reports the failure, leaves every entry in place and does not advance the
  // counter.
  o.tmp_file_prefix = dir_.path() + "/missing/folder/";
  TripleDb db(101, o);
  db.addTriple("h", "R:r:N", "a", 1);
  testsupport::Captured captured;
  dumpAndClear(db);
  EXPECT_NE(captured.err().find("the triples stay in memory"), std::string::npos);
  EXPECT_NE(db.find_entry("a"), nullptr);
  EXPECT_EQ(db.dump_counter(), 0);
}

TEST_F(TripleDumpTest, CommandsDumpPopulateAndRestoreTheThresholds) {
  // Lines hold head, relation, modifier and count. A line starting with ";" and a blank line are
  // ignored, and any other line without four fields is reported and skipped.
  dir_.write("triples.txt",
             "eat\tV:obj:N\tapple\t2\neat\tV:obj:N\tpear\t1\n; a comment\n\n"
             "drink\tV:obj:N\twater\t3\nbad line\n");
  testsupport::Captured captured;
  // Setting min-dump-freq to 1.5 keeps pear's detail (1) out of d.txt, and populating with
  // :min-freq 2 drops pear's entry. The command's :min-* keywords last only for that command,
  // while min-dump-freq is set back by hand.
  interpret(
      "(make-tripledb dumped)"
      "(add-tripledb-entry dumped @/triples.txt)"
      "(min-dump-freq 1.5)"
      "(dump-tripledb dumped @/r.txt @/d.txt)"
      "(min-dump-freq 0.2)"
      "(make-tripledb populated)"
      "(populate-tripledb populated @/r.txt @/d.txt :min-freq 2 :min-info -1 :min-logl 0)");
  EXPECT_EQ(captured.err(), with_folder("Skipping a malformed line of @/triples.txt: bad line\n"));
  EXPECT_EQ(read_file(path("d.txt")),
            "apple\t-V:obj:N\teat\t2\n"
            "drink\tV:obj:N\twater\t3\n"
            "eat\tV:obj:N\tapple\t2\n"
            "water\t-V:obj:N\tdrink\t3\n");
  TripleDb* db = find_triple_db("populated");
  ASSERT_NE(db, nullptr);
  int r = db->id("V:obj:N", false);
  EXPECT_EQ(db->find_entry("pear"), nullptr);  // counted once: below :min-freq
  EXPECT_EQ(db->getFreq("eat", r, "apple"), 2);
  EXPECT_EQ(db->getFreq("water", -r, "drink"), 3);
  EXPECT_EQ(db->total_count(), 6);
  // The populate command must leave the global thresholds at their defaults, whatever keywords it
  // was given.
  const TripleDumpParams defaults;
  EXPECT_EQ(triple_dump_params().min_entry_freq, defaults.min_entry_freq);
  EXPECT_EQ(triple_dump_params().min_mutinfo, defaults.min_mutinfo);
  EXPECT_EQ(triple_dump_params().min_logl, defaults.min_logl);
  EXPECT_EQ(triple_dump_params().min_dump_freq, defaults.min_dump_freq);
}

// Deleting by file lines (with a word, or a record's details selected by
// an expression) and by word lists with expressions; each deletion takes
// the inverse triple with it.
TEST_F(TripleDumpTest, PruningCommandsRemoveTriplesWithTheirInverses) {
  dir_.write("triples.txt",
             "eat\tV:obj:N\tapple\t2\neat\tV:obj:N\tpear\t1\neat\tV:obj:N\tbread\t1\n"
             "eat\tV:subj:N\tJohn\t1\ndrink\tV:obj:N\twater\t3\ncook\tV:obj:N\tpear\t1\n");
  // A three-field line deletes that one triple. A two-field line deletes those details of the
  // record that the expression selects, so apple and pear go while bread stays. "nonsense" has
  // neither form.
  dir_.write("del.txt", "; what goes\ndrink\tV:obj:N\twater\neat\tV:obj:N\nnonsense\n");
  testsupport::Captured captured;
  // The first delete-triples call passes the relation name through the fruit test, which V:obj:N
  // fails, so it removes nothing. The second call has no :rel filter and removes cook's pear.
  interpret(
      "(make-tripledb pruned)"
      "(add-tripledb-entry pruned @/triples.txt)"
      "(del-tripledb-entry pruned @/del.txt (test-word-is-fruit))"
      "(delete-triples pruned :x (cook) :rel (test-word-is-fruit) :y (test-word-is-fruit))"
      "(delete-triples pruned :x (cook) :y (test-word-is-fruit))");
  EXPECT_EQ(captured.err(), "Skipping a malformed deletion: nonsense\n");
  TripleDb* db = find_triple_db("pruned");
  int obj = db->id("V:obj:N", false);
  EXPECT_EQ(db->getFreq("drink", obj, "water"), 0);
  EXPECT_EQ(db->getFreq("water", -obj, "drink"), 0);
  EXPECT_EQ(db->getFreq("eat", obj, "apple"), 0);
  EXPECT_EQ(db->getFreq("apple", -obj, "eat"), 0);
  EXPECT_EQ(db->getFreq("eat", obj, "bread"), 1);  // not a fruit
  EXPECT_EQ(db->getFreq("cook", obj, "pear"), 0);  // only the second pass matched V:obj:N
  EXPECT_EQ(db->getFreq("pear", -obj, "cook"), 0);
  EXPECT_EQ(db->getFreq("eat", db->id("V:subj:N", false), "John"), 1);
  // What remains is eat–bread (1) and eat–John (1), giving a total of 2, eat's head count of 2 and
  // V:obj:N's count of 1.
  EXPECT_EQ(db->total_count(), 2);
  EXPECT_EQ(db->find_entry("eat")->head, 2);
  EXPECT_EQ(db->find_entry("V:obj:N")->head, 1);
}

TEST_F(TripleDumpTest, DumpHelpNamesBothFiles) {
  std::ostringstream out;
  CmdInterpreter::the_interpreter->list_entries(out, "dump-tripledb");
  // The help entry prints the command name, its usage line naming both files, and then blank
  // lines.
  EXPECT_EQ(out.str(), "dump-tripledb\n(dump-tripledb <DBNAME> <RELFILE> <DETAILSFILE>)\n\n\n");
}

}  // namespace
}  // namespace lorvan::statstest
