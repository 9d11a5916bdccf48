// The letter case of the CoNLL-U fields: a table of (field, word form or
// feature name, value as stored, value as printed), covering values whose
// stored spelling came from another use of the same string; and the same
// through parsedemo -conllu with the bundled grammar, where the tag PART
// is met before the lemma of "parts" and the value of VerbForm=Part.
#include "app/ud_sentence_spelling.h"

#include <gtest/gtest.h>

#include <string>

#include "support/data_files.h"
#include "support/run_parsedemo.h"

namespace lorvan {
namespace {

enum class Field { kUpos, kFeature, kLemma, kName };

struct Case {
  Field field;
  const char* word;  // the form, or the feature's name
  const char* stored;
  const char* printed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.word << " " << c.stored; }

std::string spelled(const Case& c, StrBufs& arena) {
  switch (c.field) {
    case Field::kUpos:
      return std::string(ud_tag(c.stored, arena));
    case Field::kFeature:
      push_ud_feature_value(c.word, c.stored, arena);
      return arena.finish();
    case Field::kLemma:
      return std::string(ud_lemma_case(c.word, c.stored, arena));
    case Field::kName:
      return std::string(ud_capitalized(c.stored, arena));
  }
  return "";
}

class SpellingTest : public ::testing::TestWithParam<Case> {};

TEST_P(SpellingTest, PrintsAsUdSpellsIt) {
  StrBufs arena(64);
  EXPECT_EQ(spelled(GetParam(), arena), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpellingTest,
    ::testing::Values(Case{Field::kUpos, "", "PART", "PART"}, Case{Field::kUpos, "", "Propn", "PROPN"},
                      Case{Field::kUpos, "", "verb", "VERB"},
                      Case{Field::kFeature, "VerbForm", "PART", "Part"},
                      Case{Field::kFeature, "Number", "sing", "Sing"},
                      Case{Field::kFeature, "Person", "3", "3"},
                      Case{Field::kFeature, "PronType", "INT,REL", "Int,Rel"},
                      Case{Field::kFeature, "ExtPos", "Adp", "ADP"},
                      Case{Field::kLemma, "parts", "PART", "part"},
                      Case{Field::kLemma, "words", "Word", "word"},
                      Case{Field::kLemma, "national", "National", "national"},
                      Case{Field::kLemma, "me", "I", "I"}, Case{Field::kLemma, "i", "I", "I"},
                      Case{Field::kLemma, "Parts", "PART", "PART"},
                      Case{Field::kLemma, "went", "go", "go"},
                      Case{Field::kName, "States", "state", "State"},
                      Case{Field::kName, "McCain", "McCain", "McCain"},
                      Case{Field::kName, "", "", ""}));

TEST(SpellingBlackBox, TheBundledGrammarsValuesPrintAsUdSpellsThem) {
  testsupport::TempDir dir;
  dir.write("input.txt", "the parts were sold .\n");
  const std::string data = (testsupport::repo_root() / "data").string();
  const testsupport::RunResult r =
      testsupport::run_parsedemo_in(dir, {"-p", data, "-file", "input.txt", "-conllu"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\tparts\tpart\tNOUN\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("VerbForm=Part"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("VerbForm=PART"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lorvan
