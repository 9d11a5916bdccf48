// The database and word-sequence commands as command files use them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/cmd_interpreter.h"
#include "expr/lexp.h"
#include "stats/word_seq_counter.h"
#include "stats_fixture.h"

namespace lorvan::statstest {
namespace {

// (test-starts-with-n): true for a text that begins with 'n'.
class StartsWithN : public LExp {
 public:
  // The fixture registers a prototype of this class, which lets command text write
  // (test-starts-with-n) as a condition.
  const char* type_name() const override { return "test-starts-with-n"; }
  std::unique_ptr<LExp> duplicate() const override { return std::make_unique<StartsWithN>(*this); }
  // Null input, or a text not starting with 'n', gives nullptr, which is read as false; otherwise
  // the result is int_to_value(1). The null check comes first, so text[0] is never read through a
  // null pointer. For example, "new york" gives true and "city" gives false.
  void* eval(void* input, int) override {
    const char* text = static_cast<const char*>(input);
    return text != nullptr && text[0] == 'n' ? int_to_value(1) : nullptr;
  }
};

// Everything one interpreted command text printed, split by stream.
struct Output {
  std::string out;
  std::string err;
};

class StatsCommandsTest : public StatsTest {
 protected:
  StatsCommandsTest() {
    // The fixture is built anew for every test, but the prototype needs registering only once per
    // process, and the function-local static flag survives between tests.
    static bool registered = false;
    if (!registered) LExp::exp_proto(std::make_unique<StartsWithN>(), nullptr, "(test-starts-with-n)");
    registered = true;
    // Each line is a phrase, a tab and a count. The last line has no count, and the dump test
    // expects it stored as 1, so the loaded total is 5+7+2+4+1 = 19, the value several tests
    // print.
    dir_.write("counts.txt", "new york\t5\nnew\t7\nnew jersey\t2\ncity\t4\nold town\n");
    // The header names db.dat with block size 64 and 211 buckets. Tests link counters to it with
    // link-file.
    header("db.hdr", "db.dat", 64, 211);
  }
  // Runs command text with the folder's names spelled out: every "@" is
  // replaced by the folder path.
  Output run(std::string text) {
    // Each pass searches from the start again, so "@/counts.txt" becomes the folder path followed
    // by "/counts.txt".
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, dir_.path());
    // Both streams are captured before interpreting and read back after it, so the result holds
    // exactly what this command text printed.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    CmdInterpreter::the_interpreter->interpret(text.c_str());
    Output result;
    result.out = testing::internal::GetCapturedStdout();
    result.err = testing::internal::GetCapturedStderr();
    return result;
  }
  // A unique counter name for each test, since named objects live on.
  std::string name(const char* base) const {
    // The current test's name is appended, so name("c") in SearchPrintsTheEntriesFound gives
    // "cSearchPrintsTheEntriesFound" and no test meets a counter another test made.
    return std::string(base) + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
};

// A table size beyond the limit (or beyond a long) is reported and the
// default used, so a mistyped size cannot exhaust the memory.
TEST_F(StatsCommandsTest, TableSizesOutOfRangeAreReportedAndTheDefaultIsUsed) {
  // Each case pairs a command with the start of its error message. In the first case, a size too
  // large for a long is reported as the long's maximum before the range check.
  struct Case {
    std::string command;
    std::string err;
  } cases[] = {
      {"(make-WordSeqCounter " + name("c") + " :size 99999999999999999999999999999)",
       "make-WordSeqCounter :size: the table size 9223372036854775807 is out of range (1 to 67108864); "},
      {"(make-WordSeqCounter " + name("d") + " :symtable-size -5)",
       "make-WordSeqCounter :symtable-size: the table size -5 is out of range (1 to 67108864); "},
      {"(make-tripledb " + name("t") + " 2147483648000)",
       "make-tripledb: the table size 2147483648000 is out of range (1 to 67108864); "},
      {"(make-tripledb " + name("u") + " :id-table-size 67108865)",
       "make-tripledb :id-table-size: the table size 67108865 is out of range (1 to 67108864); "},
      {"(make-simworddb " + name("s") + " :size 0)",
       "make-simworddb :size: the table size 0 is out of range (1 to 67108864); "},
  };
  for (const Case& c : cases) {
    Output o = run(c.command);
    // rfind at position 0 checks that the message begins with the expected text. The rest of the
    // message names the default size, so only its closing " is used" is checked.
    EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << o.err;
    EXPECT_NE(o.err.find(" is used\n"), std::string::npos) << o.err;
  }
}

TEST_F(StatsCommandsTest, CounterIsMadeLoadedCorrectedAndSearched) {
  dir_.write("fix.txt", "new york\t3\n");
  std::string c = name("c");
  // Trace: the corrections set new york from 5 to 3 and leave new jersey at 2. york alone is not a
  // stored phrase and gives 0. The total drops from 19 to 19-5+3 = 17. Loading counts.txt again
  // adds to old town, giving 1+1 = 2.
  Output o = run("(make-WordSeqCounter " + c + " :size 101 :load-from @/counts.txt :corrections @/fix.txt)"
                 "(search-WordSeqCounter " + c + " new york)"
                 "(search-WordSeqCounter " + c + " :phrase \"new jersey\")"
                 "(search-WordSeqCounter " + c + " york)"
                 "(get-total-count " + c + ")"
                 "(load-WordSeqCounter " + c + " :input @/counts.txt)"
                 "(search-WordSeqCounter " + c + " old town)");
  EXPECT_EQ(o.out, "3\n2\n0\n17\n2\n");
  EXPECT_EQ(o.err, "");
  // The counter is reachable by name after the commands ran, and one made without an inverse
  // option is expected not to be inverse.
  auto* counter = find_word_seq_counter(c.c_str());
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->inverse());
}

TEST_F(StatsCommandsTest, SearchPrintsTheEntriesFound) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(s " + c + " city ghost new)"
                 "(s nodb new)");
  // Searching ghost prints nothing. Searching new lists every stored phrase beginning with it, in
  // sorted order, while city lists only itself.
  EXPECT_EQ(o.out, "city\t4\nnew\t7\nnew jersey\t2\nnew york\t5\n");
  // An unknown database gives two messages: one from the named-object lookup and one from the
  // command.
  EXPECT_NE(o.err.find("The named object 'nodb' (type=PLHash) is not found"), std::string::npos);
  EXPECT_NE(o.err.find("Database nodb is not found\n"), std::string::npos);
}

TEST_F(StatsCommandsTest, SyncedCounterIsFoundAgainFromItsFile) {
  std::string c = name("c");
  std::string r = name("r");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(link-file " + c + " @/db.hdr RW)"
                 "(sync " + c + ")"
                 "(s " + c + " new city)"
                 "(get-total-count " + c + ")"
                 "(validate " + c + ")"
                 "(unlink-file " + c + ")"
                 "(get-total-count " + c + ")"
                 "(make-WordSeqCounter " + r + ")"
                 "(link-file " + r + " @/db.hdr)"
                 "(search-WordSeqCounter " + r + " new york)"
                 "(get-total-count " + r + ")");
  // validate prints nothing on stdout. Unlinking empties the counter, so its total reads 0. The
  // second counter r, linked read-only to the same header, finds new york's 5 and the total 19 in
  // the synced file.
  EXPECT_EQ(o.out, "new\t7\nnew jersey\t2\nnew york\t5\ncity\t4\n19\n0\n5\n19\n");
  EXPECT_EQ(o.err, "");
}

TEST_F(StatsCommandsTest, DumpWritesEveryOrTheSelectedEntriesSorted) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(dump " + c + ")"
                 "(dump " + c + " (test-starts-with-n) @/selected.txt)");
  // Without a file, dump prints all five entries sorted to stdout. With a condition and a path,
  // only the phrases starting with n go to that file.
  EXPECT_EQ(o.out, "city\t4\nnew\t7\nnew jersey\t2\nnew york\t5\nold town\t1\n");
  EXPECT_EQ(read_file(path("selected.txt")), "new\t7\nnew jersey\t2\nnew york\t5\n");
}

TEST_F(StatsCommandsTest, FileInspectionCommandsReportOnTheErrorStream) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(link-file " + c + " @/db.hdr rw)"
                 "(sync " + c + ")"
                 "(print-free-list " + c + ")"
                 "(profile " + c + " 3)"
                 "(sort-links " + c + ")"
                 "(validate " + c + ")");
  // Every inspection command prints its report on stderr, so stdout stays empty.
  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err.find("Free list: ("), std::string::npos);
  EXPECT_NE(o.err.find("total number of elements = 3"), std::string::npos);  // city, new, old
}

TEST_F(StatsCommandsTest, CopyAndMergeCommandsCarryThePhrases) {
  std::string a = name("a");
  std::string b = name("b");
  header("b.hdr", "b.dat");
  Output o = run("(make-WordSeqCounter " + a + " :load-from @/counts.txt)"
                 "(make-WordSeqCounter " + b + ")"
                 "(link-file " + b + " @/b.hdr rw)"
                 "(copy " + b + " " + a + ")"
                 "(merge " + b + " " + a + ")"
                 "(search-WordSeqCounter " + b + " new jersey)"
                 "(get-total-count " + b + ")"
                 "(merge " + b + " nosuch)");
  // copy puts a's entries into b, and merge adds them once more: new jersey becomes 2+2 = 4 and
  // the total 19+19 = 38.
  EXPECT_EQ(o.out, "4\n38\n");
  EXPECT_NE(o.err.find("'nosuch' (type=PLHash) is not found"), std::string::npos);
}

TEST_F(StatsCommandsTest, CountersLackPopulateAndReconstruct) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + ")"
                 "(link-file " + c + " @/db.hdr rw)"
                 "(populate " + c + " @/counts.txt)"
                 "(reconstruct " + c + " @/counts.txt)");
  // The counter reports each of the two commands as unavailable, in command order.
  EXPECT_EQ(o.err,
            "PLHash::populate(istream& istrm) is not implemented\n"
            "PLHash::read_entry must be defined by a subclass.\n");
}

TEST_F(StatsCommandsTest, ViterbiSegmentPrintsOneSegmentPerLine) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(viterbi-segment :counter " + c + " :input \"the new york city\")"
                 "(viterbi-segment :counter " + c + " :valid-segment (test-starts-with-n) "
                 ":input \"old town new york\")");
  // Trace: "the" is not stored and becomes its own segment, new york is kept whole, and city
  // stands alone. With the condition, old town is stored but rejected because it does not start
  // with n, so it splits into old and town.
  EXPECT_EQ(o.out, "the\nnew york\ncity\nold\ntown\nnew york\n");
}

TEST_F(StatsCommandsTest, SelectLinesPrintsTheLinesTheConditionAccepts) {
  Output o = run("(select-lines :cond (test-starts-with-n) :input @/counts.txt)"
                 "(select-lines :cond (test-starts-with-n) :input @/none.txt)");
  // Lines of counts.txt are printed whole, tab and count included, in file order. A missing input
  // file is reported on stderr.
  EXPECT_EQ(o.out, "new york\t5\nnew\t7\nnew jersey\t2\n");
  EXPECT_NE(o.err.find("none.txt cannot be opened"), std::string::npos);
}

TEST_F(StatsCommandsTest, DuplicateCounterNameKeepsTheFirst) {
  std::string c = name("c");
  Output o = run("(make-WordSeqCounter " + c + " :load-from @/counts.txt)"
                 "(make-WordSeqCounter " + c + ")"
                 "(get-total-count " + c + ")");
  EXPECT_NE(o.err.find("Duplicate definition of " + c), std::string::npos);
  // The second definition is refused, and the first counter keeps its loaded total of 19.
  EXPECT_EQ(o.out, "19\n");
}

TEST_F(StatsCommandsTest, CommandsWithoutADatabaseNameSayWhichKindIsExpected) {
  struct Case {
    const char* command;
    const char* err;
  };
  const Case cases[] = {
      {"(get-total-count)", "The name of a database is expected\n"},
      {"(sync)", "The name of a database is expected\n"},
      {"(get-total-inst-count)", "The name of a triple database is expected\n"},
      {"(print-keys)", "The name of a triple database is expected\n"},
      {"(simwords)", "The name of a similar-word database is expected\n"},
  };
  for (const Case& c : cases) {
    Output o = run(c.command);
    // The message names the kind of database the command needs: plain, triple or similar-word.
    EXPECT_EQ(o.err, c.err) << c.command;
    EXPECT_EQ(o.out, "") << c.command;
  }
}

TEST_F(StatsCommandsTest, EveryCommandOfTheModuleIsRegistered) {
  for (const char* command :
       {"s", "copy", "merge", "dump", "link-file", "unlink-file", "sync", "populate", "reconstruct",
        "get-total-count", "validate", "profile", "sort-links", "print-free-list",
        "make-WordSeqCounter", "load-WordSeqCounter", "search-WordSeqCounter", "viterbi-segment",
        "select-lines", "filter-by-segmentation", "filter-by-segmentation2", "filter-with-sim-words",
        "wordseq-entropy", "filter-wordseq-with-MI", "filter-wordseq-using-prefix", "filter-wordseq",
        "get-phrases"}) {
    // val returns the interpreter's binding for the name; nullptr means the command is not
    // registered.
    EXPECT_NE(CmdInterpreter::the_interpreter->val(command), nullptr) << command;
  }
}

}  // namespace
}  // namespace lorvan::statstest
