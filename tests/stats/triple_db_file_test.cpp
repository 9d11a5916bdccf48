// Triple databases on disk: what a synchronised file gives back, older and
// damaged stored forms, copies and merges, and a process killed while it
// synchronises.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <csignal>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "byte_reader.h"
#include "stats/triple_db.h"
#include "stats_fixture.h"

namespace lorvan::statstest {
namespace {

constexpr auto kReadWrite = std::ios::in | std::ios::out;
const char* const kWords[] = {"eat", "apple", "pear", "drink", "water", "V:obj:N", "V:subj:N", "John"};

TripleDb::Options options(bool save_mutinfo = false) {
  TripleDb::Options o;
  o.save_mutinfo = save_mutinfo;
  return o;
}

void fill(TripleDb& db) {
  db.addTriple("eat", "V:obj:N", "apple", 2);
  db.addTriple("eat", "V:obj:N", "pear", 1);
  db.addTriple("drink", "V:obj:N", "water", 3);
  db.addTriple("eat", "V:subj:N", "John", 1);
  db.addInstCount("eat", 4);
}

// Every entry printed, in a fixed order.
std::string printed(TripleDb& db) {
  std::ostringstream out;
  for (const char* w : kWords) {
    if (TripleDbEntry* e = db.find_entry(w)) db.print_entry(*e, out);
  }
  return out.str();
}

class TripleDbFileTest : public StatsTest {
 protected:
  TripleDbFileTest() : header_(header("t.hdr", "t.db")) {}
  std::string header_;
};

TEST_F(TripleDbFileTest, SynchronisedDatabaseReopensTheSame) {
  TripleDb memory(101, options());
  fill(memory);
  std::string expected = printed(memory);
  {
    TripleDb db(101, options());
    ASSERT_EQ(db.open_file(header_.c_str(), kReadWrite), 0);
    fill(db);
    db.sync();
    EXPECT_EQ(db.entry_count(), 0);
    EXPECT_EQ(printed(db), expected);  // read back from the file
  }
  TripleDb db(101, options());
  ASSERT_EQ(db.open_file(header_.c_str(), std::ios::in), 1);
  EXPECT_EQ(db.total_count(), 7);
  EXPECT_EQ(db.total_inst_count(), 4);
  TripleDbEntry* eat = db.find_entry("eat");
  ASSERT_NE(eat, nullptr);
  EXPECT_TRUE(eat->details_on_disk());  // read only when needed
  EXPECT_FLOAT_EQ(db.getProb("eat", "V:obj:N", "apple"), memory.getProb("eat", "V:obj:N", "apple"));
  EXPECT_FALSE(eat->details_on_disk());
  EXPECT_EQ(printed(db), expected);
  EXPECT_TRUE(db.validate());
}

TEST_F(TripleDbFileTest, UnlinkingForgetsEverything) {
  TripleDb db(101, options());
  ASSERT_EQ(db.open_file(header_.c_str(), kReadWrite), 0);
  fill(db);
  db.unlink_file();
  EXPECT_EQ(db.disk_file(), nullptr);
  EXPECT_EQ(db.total_count(), 0);
  EXPECT_EQ(db.find_entry("eat"), nullptr);
  EXPECT_EQ(db.id("eat", false), 0);
  // What was synced on the way out is in the file.
  ASSERT_EQ(db.open_file(header_.c_str(), std::ios::in), 1);
  EXPECT_EQ(db.getFreq("eat", db.id("V:obj:N", false), "apple"), 2);
}

TEST_F(TripleDbFileTest, ChangesAfterReopeningAreKeptAndDetailsRewritten) {
  {
    TripleDb db(101, options());
    db.open_file(header_.c_str(), kReadWrite);
    fill(db);
    db.sync();
  }
  {
    TripleDb db(101, options());
    ASSERT_EQ(db.open_file(header_.c_str(), kReadWrite), 1);
    // Enough new details to outgrow the stored item of eat.
    for (int i = 0; i < 50; ++i) db.addTriple("eat", "V:obj:N", ("fruit" + std::to_string(i)).c_str(), 1);
    db.delTriple("eat", db.id("V:subj:N", false), nullptr);
    db.sync();
  }
  TripleDb db(101, options());
  ASSERT_EQ(db.open_file(header_.c_str(), std::ios::in), 1);
  int r = db.id("V:obj:N", false);
  EXPECT_EQ(db.getFreq("eat", r, "apple"), 2);
  EXPECT_EQ(db.getFreq("eat", r, "fruit49"), 1);
  EXPECT_EQ(db.getFreq("fruit7", -r, "eat"), 1);
  EXPECT_EQ(db.find_entry("eat")->find_record(db.id("V:subj:N", false)), nullptr);
  EXPECT_EQ(db.find_entry("John")->find_record(-db.id("V:subj:N", false)), nullptr);
  EXPECT_EQ(db.total_count(), 56);
  EXPECT_TRUE(db.validate());
}

TEST_F(TripleDbFileTest, StoredMutualInformationIsReadWhateverTheFlag) {
  float mi = 0;
  {
    TripleDb db(101, options(true));
    db.open_file(header_.c_str(), kReadWrite);
    fill(db);
    mi = db.mutinfo("eat", "V:obj:N", "apple");
    db.sync();
  }
  TripleDb db(101, options(false));
  ASSERT_EQ(db.open_file(header_.c_str(), std::ios::in), 1);
  TripleDbEntry* eat = db.find_entry("eat");
  db.getDetails(*eat);
  Freq* d = db.find_detail(*eat->find_record(db.id("V:obj:N", false)), "apple");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mi, mi);
  EXPECT_EQ(d->count, 2);
}

TEST_F(TripleDbFileTest, OlderFormsWithoutInstanceCounts) {
  TripleDb db(101, options());
  // Global information: total 5.0, an id table with "eat", no total
  // instance count -- which then is the total's whole part.
  StrBufs global;
  global.push_float(5.5f);
  global.push_int(2);
  global.push(static_cast<const void*>("eat"), 4);
  ASSERT_TRUE(db.unpack_global_info(global.str(), global.length()));
  EXPECT_EQ(db.total_inst_count(), 5);
  EXPECT_EQ(db.id("eat", false), 1);
  // An entry record without its instance count: head + modifier.
  StrBufs record;
  record.push(static_cast<const void*>("eat"), 4);
  record.push_float(2.5f);
  record.push_float(1.0f);
  record.push_float(0);
  record.push_int(0);
  record.push_int(0);
  record.push_int(0);
  std::unique_ptr<PLHashEntry> entry(db.v_unpack_entry(record.str(), record.length()));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(static_cast<TripleDbEntry&>(*entry).inst, 3);
}

// Without a stored instance count, the total's whole part stands for it,
// kept within int's range however large or damaged the stored total is.
TEST_F(TripleDbFileTest, InstanceCountOfAnOlderFormStaysInRange) {
  const struct {
    float total;
    int inst;
  } cases[] = {
      {7.9f, 7},
      {1.1e27f, INT_MAX},
      {-1.1e27f, INT_MIN},
      {std::numeric_limits<float>::infinity(), INT_MAX},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    TripleDb db(101, options());
    StrBufs global;
    global.push_float(c.total);
    global.push_int(2);
    global.push(static_cast<const void*>("eat"), 4);
    ASSERT_TRUE(db.unpack_global_info(global.str(), global.length()));
    EXPECT_EQ(db.total_inst_count(), c.inst);
    db.add_total_inst(INT_MAX);
    EXPECT_GE(db.total_inst_count(), c.inst);
  }
}

// Damaged stored forms are reported and read as absent or empty.
TEST_F(TripleDbFileTest, DamagedEntriesAndDetailsAreLeftOut) {
  TripleDb db(101, options());
  db.id("eat", true);
  const std::string damaged[] = {
      std::string("eat\0\0\0\0\0", 8),  // cut short
      // one record with relation id 9, unknown to the table
      std::string("eat\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\x01"
                  "\0\0\0\x09" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0",
                  44),
      // a million records announced in a short record
      std::string("eat\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\x0f\x42\x40", 24),
  };
  for (const std::string& bytes : damaged) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(db.v_unpack_entry(bytes.data(), bytes.size()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "The entry of eat is damaged and is left out\n");
  }
  TripleDbEntry entry("eat");
  entry.record(1);
  StrBufs details;
  details.push_int(2);  // the entry has one record
  EXPECT_FALSE(unpack_details(details.str(), details.length(), 2, false, entry));
}

TEST_F(TripleDbFileTest, ForeignFileIsNotOpenedAndLeftAlone) {
  std::string bytes;
  {
    NoteDb notes;
    notes.open_file(header_.c_str(), kReadWrite);
    notes.put("eat", "not a triple");
    notes.sync();
  }
  bytes = read_file(path("t.db"));
  TripleDb db(101, options());
  testing::internal::CaptureStderr();
  EXPECT_EQ(db.open_file(header_.c_str(), kReadWrite), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Can't open " + path("t.db") +
                ": it is damaged or belongs to another kind of database\n");
  db.addTriple("eat", "V:obj:N", "apple", 1);
  db.sync();
  EXPECT_EQ(read_file(path("t.db")), bytes);
}

TEST_F(TripleDbFileTest, CopyGivesAnEmptyFileEveryEntry) {
  TripleDb source(101, options());
  fill(source);
  std::string expected = printed(source);
  TripleDb copy(101, options());
  ASSERT_EQ(copy.open_file(header_.c_str(), kReadWrite), 0);
  copy.copyFrom(source);
  EXPECT_EQ(copy.total_count(), 7);
  EXPECT_EQ(copy.total_inst_count(), 4);
  EXPECT_EQ(printed(copy), expected);
  // A second copy would mix two databases' ids: refused.
  testing::internal::CaptureStderr();
  copy.copyFrom(source);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "copy-tripledb needs an empty destination\n");
  EXPECT_EQ(printed(copy), expected);
}

TEST_F(TripleDbFileTest, MergeAddsTheTriplesOfTheSource) {
  TripleDb source(101, options());
  fill(source);
  TripleDb db(101, options());
  ASSERT_EQ(db.open_file(header_.c_str(), kReadWrite), 0);
  db.addTriple("eat", "V:obj:N", "apple", 1);
  db.sync();
  db.mergeFrom(source);
  int r = db.id("V:obj:N", false);
  EXPECT_EQ(db.getFreq("eat", r, "apple"), 3);
  EXPECT_EQ(db.getFreq("apple", -r, "eat"), 3);
  EXPECT_EQ(db.getFreq("drink", r, "water"), 3);
  EXPECT_EQ(db.total_count(), 8);
  EXPECT_GT(db.find_entry("eat")->total_mi, 0);
}

// A child adds a generation of triples and syncs, over and over, and is
// killed at some moment; the reopened file holds one whole generation --
// the last the child finished, or the one it was writing.
TEST_F(TripleDbFileTest, KillDuringSyncLeavesTheOldOrTheNewState) {
  constexpr int kWordsPerGeneration = 1500;
  auto word = [](int i) { return "w" + std::to_string(i); };
  int generation = 0;
  bool saw_progress = false;
  for (int delay_ms : {5, 15, 30, 60, 100, 160}) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(pipe_fds[0]);
      TripleDb db(4001, options());
      if (db.open_file(header_.c_str(), kReadWrite) < 0) _exit(2);
      for (int g = generation + 1;; ++g) {
        for (int i = 0; i < kWordsPerGeneration; ++i) db.addTriple("h", "R:r:N", word(i).c_str(), 1);
        db.sync();
        if (write(pipe_fds[1], &g, sizeof g) != sizeof g) _exit(3);
      }
    }
    close(pipe_fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
    int finished = generation;
    for (int g = 0; read(pipe_fds[0], &g, sizeof g) == sizeof g;) finished = g;
    close(pipe_fds[0]);

    TripleDb db(4001, options());
    testing::internal::CaptureStderr();
    int opened = db.open_file(header_.c_str(), std::ios::in);
    testing::internal::GetCapturedStderr();
    if (finished == 0 && opened < 0) continue;  // the first sync never ended: no file yet
    ASSERT_EQ(opened, 1) << "after " << delay_ms << " ms";
    int found = static_cast<int>(db.total_count()) / kWordsPerGeneration;
    ASSERT_TRUE(found == finished || found == finished + 1)
        << "total " << db.total_count() << ", finished generation " << finished;
    ASSERT_TRUE(db.validate());
    int r = db.id("R:r:N", false);
    for (int i = 0; i < kWordsPerGeneration; i += 7) {
      ASSERT_EQ(db.getFreq("h", r, word(i).c_str()), found) << i;
      ASSERT_EQ(db.getFreq(word(i).c_str(), -r, "h"), found) << i;
    }
    saw_progress |= found > generation;
    generation = found;
  }
  EXPECT_TRUE(saw_progress);
}

}  // namespace
}  // namespace lorvan::statstest
