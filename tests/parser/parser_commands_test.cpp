// The parser commands run through the interpreter: parsing word lists,
// texts and dependency structures, tagging, resetting, printing the chart
// and the lexical items, the shown attributes, the output-tree flag and the
// monitor switches; their help texts; and that they do nothing without a
// parser.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "features/att_interpreter_list.h"
#include "parser/dep_rel.h"
#include "parser_fixture.h"

namespace lorvan::parsertest {
namespace {

// Loaded by every test's own parser in SetUp, so each test starts from the same grammar and
// lexicon.
const char* const kNp = "(load \"np.lsp\")";

// Each test defines a fresh parser from np.lsp and then narrows the shown attributes to num.
// Structures therefore print "(atts ((num sg)))" unless a test chooses another set.
class CommandTest : public ParserTest {
 protected:
  void SetUp() override {
    define(kNp);
    // The baseline the show-attributes cases compare against: a rejected command must leave
    // exactly "num" shown.
    run("(show-attributes (num))");
  }
  // What the command line printed on the standard output; its messages
  // go to err_.
  std::string out_of(const std::string& line) {
    // Captured collects both standard streams while it is in scope, so the error text is copied
    // into err_ before io is destroyed.
    Captured io;
    run(line);
    err_ = io.err();
    return io.out();
  }
  int att(const char* name) { return AttInterpreterList::get_att("syn", name); }
  // Walks every modifier position of the category and returns the first relation whose type is
  // spelt exactly `type`. Relations without a type are passed over, and null comes back when none
  // matches.
  DepRel* relation(const char* category, const char* type) {
    GCate* c = cat(category);
    for (int p = 0; p < c->num_positions(); ++p) {
      for (DepRel* r : c->modifiers(p)) {
        if (r->type() != nullptr && std::string(r->type()) == type) return r;
      }
    }
    return nullptr;
  }
  // Error output of the most recent out_of call only; run() leaves it unchanged.
  std::string err_;
};

// ---- Parsing ----

TEST_F(CommandTest, ParsePrintsLengthTimeAndTheStructure) {
  // With the flag at 0 the dependency structure "(:id ..." follows the header; the next test shows
  // 1 leaves it out.
  run("(output-tree 0)");
  for (const char* command : {"parse", "p"}) {
    SCOPED_TRACE(command);
    const std::string out = out_of(std::string("(") + command + " the dog barks)");
    // rfind with position 0 is a prefix test: the output must start with the length line.
    EXPECT_EQ(out.rfind(";; length: 3\n;; parse time: ", 0), 0u) << out;
    // The header ends with " sec. ", so the word line is looked for only after it, inside the
    // structure.
    const std::size_t sec = out.find(" sec. \n(:id ");
    ASSERT_NE(sec, std::string::npos) << out;
    // A word line holds the position, then in brackets the word, its root (~), category, governor
    // position, relation, governor root and the shown attributes.
    EXPECT_NE(out.find("2\t(dog\t~\tN\t3\tsubj\t(gov barks)\t(atts ((num sg)))", sec),
              std::string::npos)
        << out;
    EXPECT_EQ(out.substr(out.size() - 2), ")\n");
    EXPECT_EQ(err_, "");
  }
}

TEST_F(CommandTest, OutputTreeFlagLeavesOutTheStructure) {
  run("(output-tree 1)");
  EXPECT_EQ(parser_->output_tree(), 1);
  const std::string out = out_of("(p the dog barks)");
  EXPECT_EQ(out.rfind(";; length: 3\n;; parse time: ", 0), 0u);
  EXPECT_EQ(out.find("(:id"), std::string::npos) << out;
  run("(output-tree 0)");
  // The flag is put back to 0, and the getter confirms each setting reached the parser.
  EXPECT_EQ(parser_->output_tree(), 0);
}

struct PosTagCase {
  const char* text;
  const char* tags;
};

void PrintTo(const PosTagCase& c, std::ostream* out) { *out << c.text; }

class PosTagTest : public CommandTest, public ::testing::WithParamInterface<PosTagCase> {};

TEST_P(PosTagTest, PrintsRootAndCategoryEachFollowedByATab) {
  run("(output-tree 0)");
  // pos-tag takes one quoted string and prints every word as word/category followed by a tab, with
  // no newline.
  EXPECT_EQ(out_of(std::string("(pos-tag \"") + GetParam().text + "\")"), GetParam().tags);
  EXPECT_EQ(err_, "");
}

// Doubled spaces split like one space and an empty text prints nothing. When a word is unknown, as
// "blorp" is, every word comes out as U, "the" included.
INSTANTIATE_TEST_SUITE_P(
    Sentences, PosTagTest,
    ::testing::Values(PosTagCase{"the dog", "the/Det\tdog/N\t"},
                      PosTagCase{"dogs  barks", "dogs/N\tbarks/V\t"},
                      PosTagCase{"the blorp", "the/U\tblorp/U\t"}, PosTagCase{"", ""}));

TEST_F(CommandTest, ReparseEchoesTheWordsAndParsesThem) {
  run("(output-tree 0)");
  // rp reads a dependency structure; the :nogap marker and the assertions list are accepted along
  // with the words.
  const std::string out =
      out_of("(rp (:id 7 1 (the ~ Det) 2 (dog ~ N 3 subj) :nogap 3 (barks ~ V *) "
             "assertions: ((r (p Foo 0.5)))))");
  // The words are echoed first, each followed by a space, and then the normal header and structure
  // follow.
  EXPECT_EQ(out.rfind("the dog barks \n;; length: 3\n", 0), 0u) << out;
  EXPECT_NE(out.find("2\t(dog\t~\tN\t3\tsubj\t(gov barks)\t(atts ((num sg)))"), std::string::npos)
      << out;
  // :nogap is kept in the output, between word 2's line and word 3's line.
  EXPECT_NE(out.find(") :nogap\n3\t(barks"), std::string::npos) << out;
  EXPECT_EQ(err_, "");
}

TEST_F(CommandTest, ReparseFileParsesEveryStructureWithoutEcho) {
  run("(output-tree 1)");
  // With output-tree 1 only headers and no structures are printed, so "dog" must not appear
  // anywhere.
  const std::string out = out_of("(reparse-file \"reparse.deps\")");
  std::istringstream lines(out);
  std::string line;
  std::string lengths;
  while (std::getline(lines, line)) {
    // substr(11) drops ";; length: ", which is 11 characters; the collected "3 2 " means two
    // structures of three and two words.
    if (line.rfind(";; length: ", 0) == 0) lengths += line.substr(11) + " ";
    EXPECT_EQ(line.find("dog"), std::string::npos) << "no words echoed: " << line;
  }
  EXPECT_EQ(lengths, "3 2 ");
  Captured io;
  // A missing file is reported on the error stream by name.
  run("(reparse-file \"no-such.deps\")");
  EXPECT_NE(io.err().find("no-such.deps"), std::string::npos) << io.err();
}

// After reset-parser neither the sentence item V 1..3 nor the noun seed N 2..2 is found in the
// chart.
TEST_F(CommandTest, ResetParserEmptiesTheChart) {
  out_of("(p the dog barks)");
  ASSERT_NE(item("V", 1, 3), nullptr);
  run("(reset-parser)");
  EXPECT_EQ(item("V", 1, 3), nullptr);
  EXPECT_EQ(item("N", 2, 2), nullptr);
}

// ---- Inspecting ----

TEST_F(CommandTest, PnPrintsTheChartOfTheMatchingCategories) {
  out_of("(p big dog)");
  // pn matches category names with a pattern; ^N$ takes N alone. Items are listed under Bucket and
  // Position headers, each with its span, words, weight, attributes and head root.
  EXPECT_EQ(out_of("(pn ^N$)"),
            "Node: N\n"
            "\nBucket 2:\n"
            "Position: 1\n"
            "[1,2] big dog\n  w=37.5 ((num sg)) dog\n"
            "[2,2] dog\n  w=18 ((num sg)) dog\n"
            "\n");
  // A pattern that matches no category prints nothing at all, not even a node line.
  EXPECT_EQ(out_of("(pn Nothing)"), "");
}

TEST_F(CommandTest, PnWithATypePrintsTheWaitingPremodifiers) {
  out_of("(p big dog barks)");
  // With a relation type, pn lists the items waiting as subj premodifiers of V instead of the
  // chart buckets. An unknown type prints only the node line.
  EXPECT_EQ(out_of("(pn ^V$ subj)"),
            "Node: V\n"
            "Link: subj\n"
            "[1,2] big dog\n  w=37.5 ((num sg)) dog\n"
            "[2,2] dog\n  w=18 ((num sg)) dog\n");
  EXPECT_EQ(out_of("(pn ^V$ nothing)"), "Node: V\n");
}

TEST_F(CommandTest, LiPrintsTheLexicalItems) {
  out_of("(p big dog)");
  std::ostringstream expected;
  // The analyzer's own listing is the reference; asserting it is non-empty keeps the comparison
  // from passing on two empty strings.
  parser_->lex_analyzer()->print(expected);
  ASSERT_NE(expected.str(), "");
  EXPECT_EQ(out_of("(li)"), expected.str());
  EXPECT_EQ(out_of("(prlexitems)"), expected.str());
}

// The attributes shown afterwards, by name.
struct ShowCase {
  const char* name;
  const char* command;
  const char* shown;  // "*": every attribute
  const char* err;
};

void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class ShowAttributesTest : public CommandTest, public ::testing::WithParamInterface<ShowCase> {};

// Reads the parser's shown set after the command. It renders "*" when every attribute of syn is
// set, else the names in attribute index order; so "(pform cat)" is expected as "cat pform".
TEST_P(ShowAttributesTest, ChoosesTheShownAttributes) {
  const ShowCase& c = GetParam();
  out_of(c.command);
  EXPECT_EQ(err_, c.err);
  const LBitSet* shown = parser_->show_attributes();
  ASSERT_NE(shown, nullptr);
  const AttInterpreterList& type = *parser_->att_type();
  std::string names;
  bool all = true;
  for (int i = 0; i < type.num_attributes(); ++i) {
    if (shown->test(i)) {
      names += std::string(names.empty() ? "" : " ") + type.att_name(i);
    } else {
      all = false;
    }
  }
  EXPECT_EQ(all ? "*" : names, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShowAttributesTest,
    ::testing::Values(
        ShowCase{"no_list", "(show-attributes)", "*", ""},
        ShowCase{"empty_list", "(show-attributes ())", "*", ""},
        ShowCase{"listed", "(show-attributes (pform cat))", "cat pform", ""},
        ShowCase{"unknown_name", "(show-attributes (cat bogus))", "cat",
                 "AttInterpreterList::make_att_set bogus is not an attribute name\n"},
        ShowCase{"atom_changes_nothing", "(show-attributes cat)", "num",
                 "show-attributes: expecting a list of attribute names, not cat\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandTest, ShownAttributesAppearInTheStructure) {
  run("(output-tree 0)(show-attributes (cat))");
  EXPECT_NE(out_of("(p dog)").find("(atts ((cat n)))"), std::string::npos);
}

// The monitor flags of N, V and the relation V::subj after a command line.
struct MonitorCase {
  const char* commands;
  bool n;
  bool v;
  bool subj;
};

void PrintTo(const MonitorCase& c, std::ostream* out) { *out << c.commands; }

class ToggleMonitorTest : public CommandTest, public ::testing::WithParamInterface<MonitorCase> {};

// The obj relation of V is checked in every case because no pattern here ever names it.
TEST_P(ToggleMonitorTest, SwitchesTheMatchingFlags) {
  const MonitorCase& c = GetParam();
  run(c.commands);
  EXPECT_EQ(cat("N")->monitor(), c.n);
  EXPECT_EQ(cat("V")->monitor(), c.v);
  EXPECT_EQ(relation("V", "subj")->monitor(), c.subj);
  EXPECT_FALSE(relation("V", "obj")->monitor());
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ToggleMonitorTest,
    ::testing::Values(MonitorCase{"(toggle-monitor)", true, true, false},
                      MonitorCase{"(tm ^N$)", true, false, false},
                      MonitorCase{"(tm ^V$ subj)", false, false, true},
                      MonitorCase{"(tm V subj)(tm V subj)", false, false, false},
                      MonitorCase{"(tm)(toggle-monitor)", false, false, false},
                      MonitorCase{"(tm ^N$)(tm ^V$)(tm ^N$)", false, true, false}));

// A monitored V writes "V select:" lines on the error stream first; toggling again silences it.
TEST_F(CommandTest, MonitoredCategoryTracesOnTheErrorStream) {
  run("(tm ^V$)");
  out_of("(p dog barks)");
  EXPECT_EQ(err_.rfind("V select: [2,2] barks\n", 0), 0u) << err_;
  run("(tm ^V$)");
  out_of("(p dog barks)");
  EXPECT_EQ(err_, "");
}

// ---- Without a parser and help ----

TEST_F(CommandTest, WithoutAParserNothingHappens) {
  // Clearing the_parser makes the commands see no parser. It is restored before the fixture's
  // parser is used again.
  VanticParser* saved = VanticParser::the_parser;
  VanticParser::the_parser = nullptr;
  for (const char* line :
       {"(p the dog)", "(parse dog)", "(pos-tag \"dog\")", "(rp (1 (dog)))",
        "(reparse-file \"reparse.deps\")", "(reset-parser)", "(pn)", "(pn N det)", "(li)",
        "(show-attributes)", "(output-tree 0)", "(tm)", "(tm N det)"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(out_of(line), "");
    EXPECT_EQ(err_, "");
  }
  VanticParser::the_parser = saved;
  // The "(output-tree 0)" run without a parser did not reach this parser, which still has 1 from
  // define.
  EXPECT_EQ(parser_->output_tree(), 1);
}

TEST_F(CommandTest, CommandsCarryTheirHelpTexts) {
  struct Case {
    const char* name;
    const char* help;
  } cases[] = {
      {"parse", "(parse word1 ... wordn) parse a sentence consisting of word1 ... wordn."},
      {"p", "(p word1 ... wordn) parse a sentence consisting of word1 ... wordn."},
      {"pos-tag", "(pos-tag \"a sentence\") tag the POS of words in a sentence."},
      {"reparse", "(reparse DEPTREE) extract the sentence from DEPTREE and parse it."},
      {"rp", "(rp DEPTREE) extract the sentence from DEPTREE and parse it."},
      {"reparse-file", "(reparse FILE) extract the sentences from the file and parse them."},
      {"reset-parser", "(reset-parser) reset the parser."},
      {"pn", "(pn category)"},
      {"prlexitems", "(prlexitems) print the lexical items."},
      {"li", "(li) print the lexical items."},
      {"show-attributes",
       "(show-attributes [ ( ATTRIBUTE ATTRIBUTE ... ) ]) show these attributes when printing "
       "parse trees. If the attribute list is empty, all attributes are shown."},
      {"output-tree", "(output-tree 0|1) turn off/on constituency format"},
      {"toggle-monitor", "No documentation provided"},
      {"tm", "No documentation provided"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream listing;
    // The pattern ends in $ so that a name that begins other names, such as p or tm, lists only
    // its own entry. Each entry prints as its name, its help text and a blank line.
    CmdInterpreter::the_interpreter->list_entries(listing, (std::string(c.name) + "$").c_str());
    EXPECT_EQ(listing.str(), std::string(c.name) + "\n" + c.help + "\n\n");
  }
}

}  // namespace
}  // namespace lorvan::parsertest
