// Antecedent lists: partial names, abbreviations, prepositions, the list's
// look-ups newest first, and the expression kinds and the command over a
// named list.
#include "lexical/antecedent_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "lex_rules_fixture.h"
#include "lexicon/str_meaning.h"

namespace lorvan::lexantest {
namespace {

struct NameCase {
  const char* name;
  const char* text;
  bool expected;
};

// Google Test calls this overload to label each parameterised case in its output, so a failure
// reads as "IBM / International Business Machines" and not as raw struct bytes.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.text << " / " << c.name; }

class MatchingNameTest : public ::testing::TestWithParam<NameCase> {};

// matching_name takes the full name first and the candidate text second, the reverse of
// is_abbrev's order below.
TEST_P(MatchingNameTest, PartialFormsOfNames) {
  EXPECT_EQ(matching_name(GetParam().name, GetParam().text), GetParam().expected);
}

// An acronym matches with or without dots, and even when the last word is cut short
// ("International Business M"); a whole word of the name matches. A lower-case acronym, a word's
// tail ("mith") and a letter too many ("IBMC") do not. A lone letter with or without a dot matches
// only a name that is that same letter.
INSTANTIATE_TEST_SUITE_P(
    Names, MatchingNameTest,
    ::testing::Values(NameCase{"International Business Machines", "IBM", true},
                      NameCase{"International Business Machines", "I.B.M.", true},
                      NameCase{"International Business M", "I.B.M.", true},
                      NameCase{"International Business Machines", "Business", true},
                      NameCase{"International Business Machines", "IBMC", false},
                      NameCase{"International Business Machines", "ibm", false},
                      NameCase{"New York Stock Exchange", "NYSE", true},
                      NameCase{"John Smith", "Smith", true}, NameCase{"John Smith", "mith", false},
                      NameCase{"AT&T Inc", "ATI", false}, NameCase{"J.", "J.", true},
                      NameCase{"John", "J.", false}, NameCase{"J", "J", true},
                      NameCase{"John", "J", false}));

class AbbrevTest : public ::testing::TestWithParam<NameCase> {};

// is_abbrev takes the candidate text first and the full name second, although both suites share
// NameCase.
TEST_P(AbbrevTest, AbbreviationsOfNames) {
  EXPECT_EQ(is_abbrev(GetParam().text, GetParam().name), GetParam().expected);
}

// A preposition may be skipped (BA), kept as a lower-case letter (BofA, BoA) or a non-preposition
// word may be written out whole (BankAmerica). Runs of blanks, tabs and newlines all separate
// words, and empty text is never an abbreviation.
INSTANTIATE_TEST_SUITE_P(Names, AbbrevTest,
                         ::testing::Values(NameCase{"Bank of America", "BofA", true},
                                           NameCase{"Bank of America", "BoA", true},
                                           NameCase{"Bank of America", "BA", true},
                                           NameCase{"Bank of America", "BankAmerica", true},
                                           // The text ends inside the first word.
                                           NameCase{"Bank of America", "Ban", false},
                                           NameCase{"Bank of America", "B", false},
                                           // A skipped word that is no preposition.
                                           NameCase{"Bank America", "BxA", false},
                                           NameCase{"Bank of America", "BxA", false},
                                           // The words run out first.
                                           NameCase{"Bank of America", "BoAX", false},
                                           NameCase{"Bank  \t of\nAmerica", "BoA", true},
                                           NameCase{"Bank of America", "", false}));

// Case is ignored, but a word must equal a listed preposition exactly: "within" and "o" are
// rejected, and a null pointer gives false.
TEST(PrepositionTest, TheListIgnoringCase) {
  for (const char* word : {"about", "Of", "WITH", "up", "into", "among"}) {
    EXPECT_TRUE(is_preposition(word)) << word;
  }
  for (const char* word : {"within", "o", "the", "", "zebra", "aaa"}) {
    EXPECT_FALSE(is_preposition(word)) << word;
  }
  EXPECT_FALSE(is_preposition(nullptr));
}

class AntecedentListTest : public ::testing::Test {
 protected:
  // The rules runtime must be started before meaning() can parse "(pos ...)" into a typed meaning.
  AntecedentListTest() {
    init_rules_runtime();
    person_.reset(meaning("(pos person)"));
    company_.reset(meaning("(pos company)"));
  }
  // Builds a meaning from its list text: make_meaning picks the kind, and initialize fills it from
  // the same list. The caller owns the result.
  static Meaning* meaning(const char* text) {
    auto t = make_command_tokenizer();
    std::unique_ptr<IRSlist> s = make_irslist(text, t.get());
    Meaning* m = Meaning::make_meaning(s.get());
    m->initialize(s.get());
    return m;
  }
  // Turns a lookup result into comparable text, with "null" standing for a failed lookup.
  static std::string shown(const Meaning* m) {
    if (m == nullptr) return "null";
    std::ostringstream out;
    m->print(out);
    return out.str();
  }

  std::unique_ptr<Meaning> person_;
  std::unique_ptr<Meaning> company_;
};

TEST_F(AntecedentListTest, NamesAreFoundExactlyPartlyAndAsAbbreviations) {
  AntecedentList names(101);
  names.add_name("John Smith", person_.get());
  names.add_name("Bank of America", company_.get());
  names.add_name("JOHN SMITH", company_.get());  // known already
  names.add_name(nullptr, company_.get());
  names.add_name("Nobody", nullptr);
  // Only two names are kept. "JOHN SMITH" repeats an existing name apart from case, and the null
  // name and null meaning are both refused.
  EXPECT_EQ(names.size(), 2U);

  // A single word of a stored name is enough for find_antecedent.
  const Meaning* smith = names.find_antecedent("Smith");
  EXPECT_NE(smith, person_.get());  // the list's own copy
  EXPECT_EQ(shown(smith), "(pos person)");
  EXPECT_EQ(shown(names.find_antecedent("john smith")), "(pos person)");
  // "BA" is the capital letters of "Bank of America", so it passes as a partial name.
  EXPECT_EQ(shown(names.find_antecedent("BA")), "(pos company)");
  EXPECT_EQ(shown(names.find_antecedent("BoA")), "null");  // a partial name is capitals
  EXPECT_EQ(shown(names.find_antecedent("Jones")), "null");
  // find_abbrev also accepts the lower-case form of the full name.
  EXPECT_EQ(shown(names.find_abbrev("BofA")), "(pos company)");
  EXPECT_EQ(shown(names.find_abbrev("bank of america")), "(pos company)");
  EXPECT_EQ(shown(names.find_abbrev("JS")), "(pos person)");
  EXPECT_EQ(shown(names.find_abbrev("JX")), "null");
  // Words are compared whole and without case, and a name's preposition ("OF") counts as one of
  // its words.
  EXPECT_TRUE(names.is_name_word("smith"));
  EXPECT_TRUE(names.is_name_word("OF"));
  EXPECT_FALSE(names.is_name_word("Smit"));
  EXPECT_TRUE(names.has_name("bank OF america"));
}

// The list is searched newest first. "John" is in both names, so it gives the later company
// meaning, while "Smith" is only in the first name. After clear(), no name or word is left, and
// adding a name again works as on a new list.
TEST_F(AntecedentListTest, TheNewestMatchingNameWins) {
  AntecedentList names(11);
  names.add_name("John Smith", person_.get());
  names.add_name("John Deere Company", company_.get());
  EXPECT_EQ(shown(names.find_antecedent("John")), "(pos company)");
  EXPECT_EQ(shown(names.find_antecedent("Smith")), "(pos person)");
  names.clear();
  EXPECT_EQ(names.size(), 0U);
  EXPECT_EQ(names.find_antecedent("John"), nullptr);
  EXPECT_FALSE(names.is_name_word("john"));
  names.add_name("John Smith", company_.get());
  EXPECT_EQ(shown(names.find_antecedent("Smith")), "(pos company)");
}

TEST_F(AntecedentListTest, KindsAndCommandOverANamedList) {
  // The list is handed to the named-object registry under ANTE together with delAntecedentList,
  // and the test keeps the raw pointer only to inspect it.
  auto* names = new AntecedentList(101);
  names->add_name("John Smith", person_.get());
  names->add_name("Bank of America", company_.get());
  register_named_obj("ANTE", names, "AntecedentList", delAntecedentList);
  struct Case {
    const char* exp;
    const char* input;
    long value;  // -1: the input itself
  };
  // exist-exact-match needs the whole name, while covered-by-antecedent takes a part, ignoring
  // case. is-abbrev hands back its input on success. matching-name and abbrev-of ignore the input,
  // depend on argument order, and give 0 when given (nil).
  const Case cases[] = {
      {"(exist-exact-match ANTE)", "john smith", 1},
      {"(exist-exact-match ANTE)", "Smith", 0},
      {"(covered-by-antecedent ANTE)", "SMITH", 1},
      {"(covered-by-antecedent ANTE)", "Jones", 0},
      {"(is-abbrev ANTE)", "BofA", -1},
      {"(is-abbrev ANTE)", "BoX", 0},
      {"(matching-name (str \"John Smith\") (str Smith))", "", 1},
      {"(matching-name (str Smith) (str \"John Smith\"))", "", 0},
      {"(matching-name (str Smith) (nil))", "", 0},
      {"(abbrev-of (str BoA) (str \"Bank of America\"))", "", 1},
      {"(abbrev-of (str \"Bank of America\") (str BoA))", "", 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<LExp> e = compile(c.exp);
    ASSERT_NE(e, nullptr) << c.exp;
    // eval takes an untyped pointer, and the type id tells the expression to read it as char*.
    void* input = const_cast<char*>(c.input);
    void* v = e->eval(input, arg_type_id("char*"));
    EXPECT_EQ(v, c.value < 0 ? input : int_to_value(c.value)) << c.exp << " on " << c.input;
  }
  // The command form works with a null input, and "ante" in lower case still finds the list
  // registered as ANTE.
  compile("(clear-ante-list ANTE)")->eval(nullptr, -1);
  EXPECT_EQ(names->size(), 0U);
  names->add_name("John Smith", person_.get());
  run("(clear-antecedent-list ante)");
  EXPECT_EQ(names->size(), 0U);
}

// A missing list makes the expression return null and the command do nothing. Each of the two uses
// writes the same not-found line once.
TEST_F(AntecedentListTest, MissingListsAreReportedAndChangeNothing) {
  Captured c;
  std::unique_ptr<LExp> e = compile("(exist-exact-match NOLIST)");
  EXPECT_EQ(e->eval(const_cast<char*>("x"), arg_type_id("char*")), nullptr);
  run("(clear-antecedent-list NOLIST)");
  EXPECT_EQ(c.err(),
            "The named object 'NOLIST' (type=AntecedentList) is not found\n"
            "The named object 'NOLIST' (type=AntecedentList) is not found\n");
}

}  // namespace
}  // namespace lorvan::lexantest
