// The similar-word database: similarities in both directions and per part
// of speech, entries from the load format, dictionaries on disk and hash
// files, and its commands and expression kinds.
#include "stats/sim_word_db.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "command/cmd_interpreter.h"
#include "expr/lexp.h"
#include "stats_fixture.h"
#include "support/captured.h"

namespace lorvan::statstest {
namespace {

constexpr const char* kAnimals =
    "(cat (N 12 dog 0.3 mouse 0.2 (tiger 0.5 lion 0.4)) (A 0 feline 0.6))\n"
    "(run (V 3 walk 0.5 jog 0.7))\n";

class SimWordDbTest : public StatsTest {
 protected:
  // Every SimWordDbTest test starts with kAnimals loaded into a table sized 101: entries for cat
  // and run only. dog, mouse and the others are known solely as partners in those lists.
  SimWordDbTest() : db_(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim) {
    std::istringstream in(kAnimals);
    db_.load(in);
  }
  // print_entry writes the same parenthesised form that load reads, so the output of printed() can
  // be fed back into another database.
  std::string printed(const char* word) {
    std::ostringstream out;
    db_.print_entry(db_.id(word), out);
    return out.str();
  }
  // Stdout and stderr are joined, stdout first, so one string comparison checks both what a
  // command printed and any message it raised.
  static std::string run(const std::string& commands) {
    testsupport::Captured captured;
    CmdInterpreter::the_interpreter->interpret(commands.c_str());
    return captured.out() + captured.err();
  }

  SimWordDb db_;
};

// similarity(word1, word2, pos).
struct SimCase {
  const char* name;
  const char* word1;
  const char* word2;
  // 0 is the noun list, 1 the verb list and 2 the adjective list, as major_category maps N, V and
  // A. -1 asks for the largest similarity over all of the word's lists.
  int pos;
  float expected;
};

void PrintTo(const SimCase& c, std::ostream* out) { *out << c.name; }

class SimilarityTest : public SimWordDbTest, public ::testing::WithParamInterface<SimCase> {};

// dog has no entry of its own, so the reverse case finds 0.3 only through cat's list. Looking from
// the second word's side is what makes this pass.
TEST_P(SimilarityTest, LooksInBothDirections) {
  const SimCase& c = GetParam();
  EXPECT_FLOAT_EQ(db_.similarity(c.word1, c.word2, c.pos), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimilarityTest,
    ::testing::Values(SimCase{"forward", "cat", "dog", 0, 0.3f},
                      SimCase{"reverse", "dog", "cat", 0, 0.3f},
                      SimCase{"case_blind", "CAT", "Dog", 0, 0.3f},
                      SimCase{"grouped_word", "cat", "tiger", 0, 0.5f},
                      SimCase{"other_list", "cat", "dog", 1, 0},
                      SimCase{"adjective_list", "cat", "feline", 2, 0.6f},
                      SimCase{"largest_of_all_lists", "feline", "cat", -1, 0.6f},
                      SimCase{"unknown_word", "cat", "zebra", 0, 0},
                      SimCase{"neither_known", "zebra", "okapi", -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only an upper-case N, V or A counts, so "adj" gives -1. The expectations also pin "_NUM" as a
// noun, and "" and nullptr as no category.
TEST(MajorCategoryTest, FirstCharacterNamesThePartOfSpeech) {
  EXPECT_EQ(major_category("N"), 0);
  EXPECT_EQ(major_category("_NUM"), 0);
  EXPECT_EQ(major_category("Verb"), 1);
  EXPECT_EQ(major_category("Adj"), 2);
  EXPECT_EQ(major_category("adj"), -1);
  EXPECT_EQ(major_category(""), -1);
  EXPECT_EQ(major_category(nullptr), -1);
}

// kAnimals lists cat's noun partners as dog 0.3, mouse 0.2, then the group tiger 0.5 and lion 0.4.
// Loading sorts all four by falling similarity, so the order becomes tiger, lion, dog, mouse.
TEST_F(SimWordDbTest, LoadedListsAreSortedAndGroupsNameTheirWords) {
  const SimWordEntry* cat = db_.lookup("cat");
  ASSERT_NE(cat, nullptr);
  const SimList& nouns = cat->list(0);
  EXPECT_FLOAT_EQ(nouns.desc, 12);
  ASSERT_EQ(nouns.pairs.size(), 4u);
  EXPECT_EQ(std::string(db_.word(nouns.pairs[0].word)), "tiger");
  EXPECT_EQ(std::string(db_.word(nouns.pairs[3].word)), "mouse");
  // The sum covers every pair in the list: 0.5 + 0.4 + 0.3 + 0.2 = 1.4.
  EXPECT_FLOAT_EQ(nouns.sum, 1.4f);
  ASSERT_EQ(nouns.groups.size(), 1u);
  // Each group is a bitset over positions in the sorted pairs. Bits 0 and 1 are tiger and lion,
  // and count() confirms the group holds nothing else.
  EXPECT_TRUE(nouns.groups[0].test(0));
  EXPECT_TRUE(nouns.groups[0].test(1));
  EXPECT_EQ(nouns.groups[0].count(), 2);
  // When printed, grouped words appear twice: once in the flat sorted list and again inside their
  // group.
  EXPECT_EQ(printed("cat"),
            "(cat\n (N 12 tiger 0.5 lion 0.4 dog 0.3 mouse 0.2 (tiger 0.5 lion 0.4))\n"
            " (A 0 feline 0.6))\n");
  // The printed form loads back to the same entry.
  SimWordDb again(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
  // Loading the printed text and printing again must reproduce it exactly. Both the sort order and
  // the group bits have to survive this round trip.
  std::istringstream in(printed("cat"));
  again.load(in);
  std::ostringstream out;
  again.print_entry(again.id("cat"), out);
  EXPECT_EQ(out.str(), printed("cat"));
}

TEST_F(SimWordDbTest, PrintListsEveryEntryHeldAndClearForgetsThem) {
  std::ostringstream out;
  db_.print(out);
  // print() writes every entry in the same form as print_entry, so its output here is cat's text
  // followed by run's.
  EXPECT_EQ(out.str(), printed("cat") + printed("run"));
  db_.clear();
  std::ostringstream after;
  db_.print(after);
  EXPECT_EQ(after.str(), "");
  // Without a source the words come back empty.
  EXPECT_EQ(db_.similarity("cat", "dog", 0), 0);
}

TEST_F(StatsTest, ClosedVocabularySkipsWordsOutsideTheRange) {
  SimWordDb db(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
  // With a range set, load drops every pair whose word is outside it. That leaves cat's noun list
  // with only dog. mouse gets no id at all, which shows up as 0.
  db.set_range({"cat", "dog"});
  std::istringstream in(kAnimals);
  db.load(in);
  EXPECT_FLOAT_EQ(db.similarity("cat", "dog", 0), 0.3f);
  EXPECT_EQ(db.similarity("cat", "mouse", 0), 0);
  EXPECT_EQ(db.id("mouse"), 0);
  EXPECT_EQ(db.lookup("cat")->list(0).pairs.size(), 1u);
}

// Dictionary entries: at most max_syns pairs, none below min_sim.
struct DictCase {
  const char* name;
  const char* text;
  int max_syns;
  const char* expected;  // word:similarity ...
};

void PrintTo(const DictCase& c, std::ostream* out) { *out << c.name; }

class DictionaryEntryTest : public ::testing::TestWithParam<DictCase> {};

// Ids come from a Str2Id that creates them on demand, and min_sim is fixed at 0.1. The pairs are
// printed in the order read_dictionary_entry kept them.
TEST_P(DictionaryEntryTest, TakesPairsUntilALimit) {
  const DictCase& c = GetParam();
  Str2Id ids(101);
  SimList list;
  ASSERT_TRUE(read_dictionary_entry(c.text, c.max_syns, 0.1f,
                                    [&ids](const char* w) { return ids.get_id(w, true); }, list));
  std::string got;
  for (const SimPair& p : list.pairs) {
    std::ostringstream pair;
    pair << ids.get_str(p.word) << ":" << p.sim << " ";
    got += pair.str();
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryEntryTest,
    ::testing::Values(
        DictCase{"below_min_sim", "(cat (desc 4) (sims dog\t0.5\tmouse\t0.3\tbird\t0.2\tfish\t0.05\tant\t0.3))",
                 200, "dog:0.5 mouse:0.3 bird:0.2 "},
        DictCase{"max_syns", "(cat (sims dog\t0.5\tmouse\t0.3\tbird\t0.2))", 2, "dog:0.5 mouse:0.3 "},
        DictCase{"quoted_words", "(\"New York\" (sims \"Los Angeles\" 0.5\t\"a \\\"b\\\"\" 0.4))", 200,
                 "Los Angeles:0.5 a \"b\":0.4 "},
        DictCase{"words_with_blanks", "(cat (sims big dog\t0.5\tcat food\t.25))", 200,
                 "big dog:0.5 cat food:0.25 "},
        DictCase{"empty", "(cat (sims))", 200, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry must be parenthesised and carry a sims part; "similar" is not accepted. Neither refusal
// adds pairs to the list.
TEST(DictionaryEntryTest, NotAnEntry) {
  SimList list;
  auto id = [](const char*) { return 1; };
  EXPECT_FALSE(read_dictionary_entry("cat dog 0.5", 200, 0.1f, id, list));
  EXPECT_FALSE(read_dictionary_entry("(cat (similar dog 0.5))", 200, 0.1f, id, list));
  EXPECT_TRUE(list.pairs.empty());
}

TEST_F(StatsTest, EntriesComeFromDictionariesOnDisk) {
  dir_.write("n.lex", "(cat (desc 4) (sims dog\t0.5\tmouse\t0.3))\n(dog (sims cat\t0.5))\n");
  dir_.write("n.hdr", "n.lex 11 n.idx ( )\n");
  dir_.write("v.lex", "(cat (sims nap\t0.2))\n");
  dir_.write("v.hdr", "v.lex 11 v.idx ( )\n");
  SimWordDb db(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
  testsupport::Captured captured;  // the index builds report their progress
  // The first argument picks the part-of-speech slot the dictionary feeds. Here nouns come from
  // n.lex and verbs from v.lex, and both supply cat.
  ASSERT_TRUE(db.link_dictionary(0, path("n.hdr").c_str()));
  ASSERT_TRUE(db.link_dictionary(1, path("v.hdr").c_str()));
  EXPECT_FLOAT_EQ(db.similarity("cat", "mouse", 0), 0.3f);
  EXPECT_FLOAT_EQ(db.similarity("cat", "nap", 1), 0.2f);
  const SimWordEntry* cat = db.lookup("cat");
  // The "(desc 4)" part of the noun entry becomes the list's desc.
  EXPECT_FLOAT_EQ(cat->list(0).desc, 4);
  EXPECT_EQ(db.lookup("zebra"), nullptr);
}

TEST_F(StatsTest, HashFileKeepsEntriesAndTheirWordsForTheNextRun) {
  std::string hdr = header("s.hdr", "s.db");
  {
    // This database is opened writable and goes out of scope before the second one opens the same
    // header read-only.
    SimWordDb db(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
    ASSERT_TRUE(db.link_file(hdr.c_str(), true));
    std::istringstream in(kAnimals);
    db.load(in);
  }
  // Another run meets the words in another order: the stored ids still
  // name the right words.
  SimWordDb db(101, SimWordDb::kDefaultMaxSyns, SimWordDb::kDefaultMinSim);
  ASSERT_TRUE(db.link_file(hdr.c_str(), false));
  EXPECT_FLOAT_EQ(db.similarity("run", "jog", 1), 0.7f);
  EXPECT_FLOAT_EQ(db.similarity("dog", "cat", 0), 0.3f);
  const SimWordEntry* cat = db.lookup("cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->list(0).groups.size(), 1u);
  EXPECT_EQ(db.lookup("zebra"), nullptr);
}

TEST_F(SimWordDbTest, CommandsAndExpressionKinds) {
  dir_.write("animals.lsp", kAnimals);
  // get-sim prints the two words and the similarity, separated by tabs. Its part-of-speech name
  // goes through major_category, and leaving it out searches every list. cat has no verb list, so
  // "Verb" gives 0, and zebra, which has no entry, prints nothing.
  std::string out = run("(make-simworddb animals :size 101 :src " + path("animals.lsp") +
                        ")"
                        "(get-sim animals cat dog N)"
                        "(get-sim animals dog cat)"
                        "(get-sim animals cat feline Verb)"
                        "(simwords animals run zebra)");
  EXPECT_EQ(out, "cat\tdog\t0.3\ndog\tcat\t0.3\ncat\tfeline\t0\n(run\n (V 3 jog 0.7 walk 0.5))\n");

  std::unique_ptr<LExp> sim = LExp::get_exp("(word-sim animals (str \"N\") (ident) (str \"mouse\"))");
  ASSERT_NE(sim, nullptr);
  // cat's similarity to mouse as a noun is 0.2, and the expression yields it as the integer 200.
  EXPECT_EQ(value_to_int(sim->eval(const_cast<char*>("cat"), -1)), 200);
  std::unique_ptr<LExp> unknown_pos = LExp::get_exp("(word-sim animals (str \"X\") (ident) (str \"dog\"))");
  EXPECT_EQ(value_to_int(unknown_pos->eval(const_cast<char*>("cat"), -1)), 0);

  run("(make-lexicon sim-test-lexicon 11)");
  std::unique_ptr<LExp> expand = LExp::get_exp("(expand-word :simdb animals :lexicon sim-test-lexicon)");
  testsupport::Captured captured;
  // Expanding cat prints cat=1, then its noun partners in sorted order, each word once. Expanding
  // zebra adds nothing to the output.
  expand->eval(const_cast<char*>("cat"), -1);
  expand->eval(const_cast<char*>("zebra"), -1);
  EXPECT_EQ(captured.out(), "(\ncat=1\ntiger=0.5\nlion=0.4\ndog=0.3\nmouse=0.2\n)\n");
}

TEST_F(SimWordDbTest, GroupListingsAndExpansions) {
  dir_.write("pets.lsp",
             "(cat (N 0 dog 0.3 (tiger 0.5 lion 0.4) (mouse 0.2 rat 0.1)))\n"
             "(dog (N 0 cat 0.3 wolf 0.6))\n");
  std::string db = "pets";
  // Each group gets the next colour from :color in turn: the first group (tiger, lion) is red and
  // the second (mouse, rat) is blue. dog is in no group, so it gets a link but no font.
  EXPECT_EQ(run("(make-simworddb " + db + " :src " + path("pets.lsp") + ")"
                "(get-grouped-sim-words " + db + " cat :color (red blue))"),
            "<h3>cat</h3>\n<p><b>N</b>: "
            "<font color=\"red\"><a href=\"/cgi-bin/getsim.cgi?word=tiger\">tiger</a></font>, "
            "<font color=\"red\"><a href=\"/cgi-bin/getsim.cgi?word=lion\">lion</a></font>, "
            "<a href=\"/cgi-bin/getsim.cgi?word=dog\">dog</a>, "
            "<font color=\"blue\"><a href=\"/cgi-bin/getsim.cgi?word=mouse\">mouse</a></font>, "
            "<font color=\"blue\"><a href=\"/cgi-bin/getsim.cgi?word=rat\">rat</a></font></p>\n");
  // wolf: 0.6 to dog; tiger 0.5 to cat; ... cat and dog themselves left out.
  EXPECT_EQ(run("(get-group-sims " + db + " N (cat dog))"),
            "wolf\t0.6\ntiger\t0.5\nlion\t0.4\nmouse\t0.2\nrat\t0.1\n");
  EXPECT_EQ(run("(get-group-sims " + db + " N (cat) :scope dog)"), "wolf\t0\n");
  // rat joins the list from the group it shares with mouse. With :f-threshold 0.6 no word is
  // added.
  EXPECT_EQ(run("(expand-using-group-sims " + db + " N (cat mouse))"), "cat\nmouse\nrat\n");
  EXPECT_EQ(run("(expand-using-group-sims " + db + " N (cat mouse) :f-threshold 0.6)"), "cat\nmouse\n");
  // From dog's list, wolf at 0.6 clears the 0.5 threshold, but cat at 0.3 does not.
  EXPECT_EQ(run("(expand-sims " + db + " :words (dog) :threshold 0.5)"), "dog\nwolf\n");
}

}  // namespace
}  // namespace lorvan::statstest
