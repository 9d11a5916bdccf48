// The lexicon commands through the interpreter: making, loading, querying,
// clearing and printing lexicons; the sorted-file utility commands on files;
// help texts; bad arguments.
#include "lexicon/lexicon_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lexicon/ending_table.h"
#include "lexicon/lexicon_fixture.h"
#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan::lexicon_test {
namespace {

namespace fs = std::filesystem;

// Writes fixture files into a temporary folder, runs commands through the interpreter, and reads
// back the files they produced.
class LexiconCommandsTest : public LexiconTestBase {
 protected:
  // Writes a file in the test folder and returns its path.
  std::string write(const std::string& name, const std::string& content) {
    dir_.write(name, content);
    return path(name);
  }
  std::string path(const std::string& name) const { return dir_.file(name); }
  std::string read(const std::string& name) const { return testsupport::read_file(path(name)); }
  bool exists(const std::string& name) const { return fs::exists(path(name)); }

  // Looks a lexicon up in the named-object registry; the result is null when none is registered
  // under that name.
  static Lexicon* named(const char* name) {
    return static_cast<Lexicon*>(get_named_obj(name, "Lexicon", 0));
  }

 private:
  testsupport::TempDir dir_;
};

// Each listing must hold the command name, a newline, its exact help text and a blank line. A
// command registered without help shows "No documentation provided".
TEST_F(LexiconCommandsTest, HelpTexts) {
  struct Case {
    const char* name;
    const char* help;
  } cases[] = {
      {"make-lexicon",
       "(make-lexicon <name> <size>)  <name> is the name of the lexicon, which is accessible as "
       "a named object.  <size> is the size of the internal hashtable"},
      {"lex", "(lex <lexicon>  <entry>  ... ...  <entry>)  Load the entries into <lexicon>."},
      {"load-lex", "(load-lex <lexicon> <file>) --- load entries in <file> into <lexicon>"},
      {"lex-entry",
       "(lex-entry lexicon-name word1 word2 ...) print the entries for word1 word2 ... in the "
       "lexicon"},
      {"clear-lexicon",
       "(clear-lexicon lexicon-name) remove the entries in the lexicon (the disk file is "
       "unchanged)."},
      {"print-lex", "(print-lex <lexicon> [file]) --- print the entries in the lexicon to a file"},
      {"make-str-meaning-proto",
       "(make-str-meaning-proto type) --- define type to be a type of str-meaning."},
      {"make-avmeaning-proto", "No documentation provided"},
      {"select",
       "(select lexp input output) --- select the entries that satisfy the\nexpression lexp and "
       "print it to the output stream."},
      {"diff", "(diff file1 file2 output) --- print different entries in file1 and file2"},
      {"update-lex",
       "(update-lex addendum old-dict new-dict) --- \nnew-dict will consist of entries in "
       "addendum and old-dict entries\nthat are not found in addendum. Both addendum and "
       "old-dict are assumed\nto be sorted"},
      {"combine-lex", "(combine-lex dict1 dict2 new-dict)"},
      {"filter-entries", "(filter-entries <rules> <input> <output>) --- modifies the entries."},
      {"get-entry", "(get-entry dict (word ... word)) --- retrieve words from dict file."},
      {"merge-entries", "(merge-entries <input> <output>) --- merge the entries."},
      {"sort-lex",
       "(sort-lex source destination) sort the entries in source, the results are stored in "
       "destination."},
      {"rm-duplicates",
       "(rm-duplicates source destination) remove the duplicate entries in source, the results "
       "are stored in destination. The source lexicon is assumed to be sorted."},
  };
  for (const Case& c : cases) {
    std::ostringstream listing;
    CmdInterpreter::the_interpreter->list_entries(listing, c.name);
    EXPECT_NE(listing.str().find(std::string(c.name) + "\n" + c.help + "\n\n"), std::string::npos)
        << listing.str();
  }
}

// The lexicon is found under a name spelled in another case, so named-object lookup ignores case.
// A second definition under the same name is refused. A size of 0 gets its own message, and a
// missing size or name prints the usage text.
TEST_F(LexiconCommandsTest, MakeLexiconRegistersItAndRefusesBadArguments) {
  run("(make-lexicon cmd-L 51 :encoding UTF8)");
  ASSERT_NE(named("cmd-L"), nullptr);
  EXPECT_EQ(named("CMD-l")->encoding(), Lexicon::kUtf8);
  EXPECT_EQ(err(), "");

  run("(make-lexicon cmd-L 51)");
  EXPECT_EQ(err(), "Duplicate definition of cmd-L\n");
  run("(make-lexicon cmd-bad 0)(make-lexicon cmd-bad)(make-lexicon)");
  EXPECT_EQ(named("cmd-bad"), nullptr);
  EXPECT_EQ(err(),
            "make-lexicon: the size must be a positive number, not 0\n"
            "make-lexicon: expecting (make-lexicon <name> <size>)  <name> is the name of the "
            "lexicon, which is accessible as a named object.  <size> is the size of the "
            "internal hashtable\n"
            "make-lexicon: expecting (make-lexicon <name> <size>)  <name> is the name of the "
            "lexicon, which is accessible as a named object.  <size> is the size of the "
            "internal hashtable\n");
}

// A mistyped size must not take all the memory: sizes above the limit,
// also those beyond a long, are refused with a message.
TEST_F(LexiconCommandsTest, MakeLexiconRefusesSizesAboveTheLimit) {
  // One above the limit, a value past a 32-bit int and a value past any long are all refused. The
  // message repeats the size exactly as typed.
  for (const char* size : {"4194305", "2147483648", "99999999999999999999999999999"}) {
    run(std::string("(make-lexicon cmd-huge ") + size + ")");
    EXPECT_EQ(named("cmd-huge"), nullptr) << size;
    EXPECT_EQ(err(), std::string("make-lexicon: the size ") + size +
                         " is larger than the limit 4194304\n");
  }
}

// An inline list builds a table for the lexicon alone, so getRoot strips the "s" of the plural
// ending.
TEST_F(LexiconCommandsTest, EndingTableGivenAsListOrByName) {
  run("(make-lexicon cmd-E1 51 :ending-table ((p s plural) (p \"\" bare)))"
      "(lex cmd-E1 (dog (gloss d)))");
  ASSERT_NE(named("cmd-E1"), nullptr);
  EXPECT_STREQ(named("cmd-E1")->getRoot("dogs"), "dog");

  // The table is handed to the registry together with delEndingTable, and the test never deletes
  // it. The lexicon then uses that very object, not a copy.
  auto* table = new EndingTable;
  std::unique_ptr<Tokenizer> tokenizer = make_command_tokenizer();
  auto defs = make_irslist("((p ies y-plural y))", tokenizer.get());
  table->init(defs.get());
  register_named_obj("cmd-endings", table, "EndingTable", delEndingTable);
  run("(make-lexicon cmd-E2 51 :ending-table cmd-endings)(lex cmd-E2 (pony (gloss p)))");
  EXPECT_EQ(named("cmd-E2")->ending_table(), table);
  EXPECT_STREQ(named("cmd-E2")->getRoot("ponies"), "pony");

  // An unknown table name is reported by name, but the lexicon is still made, with no ending
  // table.
  run("(make-lexicon cmd-E3 51 :ending-table no-such-table)");
  EXPECT_EQ(named("cmd-E3")->ending_table(), nullptr);
  EXPECT_NE(err().find("no-such-table"), std::string::npos);
}

// With :no-dup 0, the file's meanings are appended: "cat" gets "animal" after its "mine", and the
// two "dog" lines become one entry. lex-entry ignores case ("CAT") and prints nothing for an
// unknown word.
TEST_F(LexiconCommandsTest, LexLoadQueryClearAndPrint) {
  write("words.lex", "(cat (gloss animal))\n(dog (gloss one))\n(dog (gloss two))\n");
  run("(make-lexicon cmd-Q 51)"
      "(lex cmd-Q (bird (gloss flies)) (cat (gloss mine)))"
      "(load-lex cmd-Q \"" + path("words.lex") + "\" :no-dup 0)");
  EXPECT_EQ(err(), "");
  run("(lex-entry cmd-Q CAT dog nothing)");
  EXPECT_EQ(out(),
            "(cat\n (gloss mine)\n (gloss animal)\n )\n"
            "(dog\n (gloss one)\n (gloss two)\n )\n");

  // Without :no-dup 0, every entry whose key is already present is reported and not added, once
  // per line, so "dog" is reported twice. The printout below shows that no meaning was doubled.
  run("(load-lex cmd-Q \"" + path("words.lex") + "\")");
  EXPECT_EQ(err(), "Duplicate entry: cat\nDuplicate entry: dog\nDuplicate entry: dog\n");

  run("(print-lex cmd-Q \"" + path("printed.lex") + "\")");
  EXPECT_EQ(read("printed.lex"),
            "(bird\n (gloss flies)\n )\n"
            "(cat\n (gloss mine)\n (gloss animal)\n )\n"
            "(dog\n (gloss one)\n (gloss two)\n )\n");
  // With no file given, print-lex writes to the standard output; after clearing, nothing is
  // printed and the size is 0.
  run("(clear-lexicon cmd-Q)(print-lex cmd-Q)");
  EXPECT_EQ(out(), "");
  EXPECT_EQ(named("cmd-Q")->size(), 0);
}

// Each unknown lexicon is reported by name and type. A command missing its lexicon or file
// argument reports the missing argument along with its help text.
TEST_F(LexiconCommandsTest, UnknownLexiconsAndFilesAreReported) {
  run("(lex-entry cmd-none a)(lex cmd-none (a (gloss x)))(clear-lexicon)");
  EXPECT_EQ(err(),
            "The named object 'cmd-none' (type=Lexicon) is not found\n"
            "The named object 'cmd-none' (type=Lexicon) is not found\n"
            "A lexicon name is needed: (clear-lexicon lexicon-name) remove the entries in the "
            "lexicon (the disk file is unchanged).\n");
  run("(make-lexicon cmd-F 11)(load-lex cmd-F \"" + path("missing.lex") + "\")(load-lex cmd-F)");
  EXPECT_EQ(err(), "The file " + path("missing.lex") +
                       " cannot be opened\n"
                       "load-lex: a file name is needed: (load-lex <lexicon> <file>) --- load "
                       "entries in <file> into <lexicon>\n");
  EXPECT_EQ(out(), "");
}

// Trace: update with a.lex as addendum keeps its "b (m2)" over "b (m3)" and adds "c" from b.lex.
// Combine merges the two "b" entries. The sort keeps both "(a 2)" lines, and rm-duplicates then
// removes one. merge-entries rewrites single entries in the multi-line form. The select keeps both
// entries of a.lex.
TEST_F(LexiconCommandsTest, FileUtilitiesReadAndWriteNamedFiles) {
  write("a.lex", "(a (m1))\n(b (m2))\n");
  write("b.lex", "(b (m3))\n(c (m4))\n");
  write("unsorted.lex", "(b 1)\n(a 2)\n(a 2)\n");
  const std::string a = path("a.lex"), b = path("b.lex"), u = path("unsorted.lex");
  run("(update-lex \"" + a + "\" \"" + b + "\" \"" + path("update.out") + "\")"
      "(combine-lex \"" + a + "\" \"" + b + "\" \"" + path("combine.out") + "\")"
      "(diff \"" + a + "\" \"" + b + "\" \"" + path("diff.out") + "\")"
      "(sort-lex \"" + u + "\" \"" + path("sorted.out") + "\")"
      "(rm-duplicates \"" + path("sorted.out") + "\" \"" + path("unique.out") + "\")"
      "(merge-entries \"" + b + "\" \"" + path("merged.out") + "\")"
      "(select (head-word) \"" + a + "\" \"" + path("selected.out") + "\")");
  EXPECT_EQ(err(), "");
  EXPECT_EQ(read("update.out"), "(a (m1))\n(b (m2))\n(c (m4))\n");
  EXPECT_EQ(read("combine.out"), "(a (m1))\n(b\n (m2)\n (m3)\n )\n(c (m4))\n");
  EXPECT_EQ(read("diff.out"), "< (a (m1))\n\n< (b (m2))\n> (b (m3))\n\n> (c (m4))\n");
  EXPECT_EQ(read("sorted.out"), "(a 2)\n(a 2)\n(b 1)\n");
  EXPECT_EQ(read("unique.out"), "(a 2)\n(b 1)\n");
  EXPECT_EQ(read("merged.out"), "(b\n (m3)\n )\n(c\n (m4)\n )\n");
  EXPECT_EQ(read("selected.out"), "(a (m1))\n(b (m2))\n");
}

// When an input file is missing, diff creates no output file. sort-lex without a destination
// prints its usage.
TEST_F(LexiconCommandsTest, FileUtilitiesDoNothingWithoutTheirInputs) {
  write("a.lex", "(a (m1))\n");
  run("(diff \"" + path("a.lex") + "\" \"" + path("none.lex") + "\" \"" + path("diff.out") +
      "\")(sort-lex \"" + path("a.lex") + "\")");
  EXPECT_FALSE(exists("diff.out"));
  EXPECT_EQ(err(), "The file " + path("none.lex") +
                       " cannot be opened\n"
                       "sort-lex: expecting (sort-lex source destination) sort the entries in "
                       "source, the results are stored in destination.\n");
  // An output path that cannot be opened is reported, and the result goes to the standard output
  // instead.
  run("(merge-entries \"" + path("a.lex") + "\" \"" + path("no/such/dir/out") + "\")");
  EXPECT_EQ(out(), "(a\n (m1)\n )\n") << "merge-entries falls back on the standard output";
  EXPECT_NE(err().find("make_ostream: cannot open the file"), std::string::npos);
}

// The test (t) accepts every entry, and () gives no action. The exec-commands expression runs once
// for each of the two entries, so "entry" is echoed twice.
TEST_F(LexiconCommandsTest, FilterEntriesRunsItsExpressionsOnEachEntry) {
  write("in.lex", "(a (gloss x))\n(b (freq N 1))\n");
  run("(filter-entries \"" + path("in.lex") + "\" (t) () (exec-commands (echo entry)))");
  EXPECT_EQ(out(), "entry\nentry\n");
  EXPECT_EQ(err(), "");
}

// The header names the entry file. Lookup ignores case: "APPLE" and "new york" are found, "pear"
// prints nothing, and found entries are written exactly as stored on disk.
TEST_F(LexiconCommandsTest, GetEntryReadsADictionaryOnDisk) {
  write("d.dic", "(apple (gloss fruit))\n(\"New York\" (gloss city))\n");
  write("d.hdr", "d.dic 11 d.idx ( )\n");
  run("(get-entry \"" + path("d.hdr") + "\" (APPLE pear \"new york\"))");
  EXPECT_EQ(out(), "(apple (gloss fruit))\n(\"New York\" (gloss city))\n");
  // A word not wrapped in a list is refused with the usage message, and nothing is printed.
  run("(get-entry \"" + path("d.hdr") + "\" apple)");
  EXPECT_EQ(out(), "");
  EXPECT_NE(err().find("get-entry: expecting"), std::string::npos);
}

}  // namespace
}  // namespace lorvan::lexicon_test
