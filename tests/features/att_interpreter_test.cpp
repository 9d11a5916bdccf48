// Attribute descriptions: the base behaviours and messages every kind
// inherits, the kind prototypes, the storage bases, BinAtt, and the
// attribute list of a type.
#include "features/att_interpreter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "byte_reader.h"
#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "features/att_interpreter_list.h"
#include "features/attvec.h"
#include "features/binatt.h"
#include "features/features_commands.h"
#include "strbufs.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

using ::testing::HasSubstr;

// Kinds that add nothing to their storage base, so the base behaviours
// show.
class PlainWord : public LongVAtt {
 public:
  // The registry keys the prototype by this name, and get_attitp looks it up case-insensitively;
  // the base get_val message below also prints it.
  const char* type_name() const override { return "PlainWord"; }
  // get_attitp hands back a new object made by this method rather than the prototype, so each kind
  // returns its own class to keep its behaviour in the fresh copy.
  AttInterpreter* new_interp() const override { return new PlainWord; }
};

// CharAtt stores one byte: the packing test below gives it 0x1ff and gets back 0xff.
class PlainByte : public CharAtt {
 public:
  const char* type_name() const override { return "PlainByte"; }
  AttInterpreter* new_interp() const override { return new PlainByte; }
};

// ComplexAtt takes the type of its nested values from an interpreter facet; with no facet, or one
// naming an unknown type, it uses the type that owns it.
class PlainComplex : public ComplexAtt {
 public:
  const char* type_name() const override { return "PlainComplex"; }
  AttInterpreter* new_interp() const override { return new PlainComplex; }
};

class AttInterpreterTest : public ::testing::Test {
 protected:
  // Runs once for the suite. It starts the runtime, then registers the three test kinds; the
  // prototypes are function-local statics, so the registry's pointers to them stay valid for the
  // rest of the process.
  static void SetUpTestSuite() {
    testsupport::start_runtime();
    static const PlainWord word;
    static const PlainByte byte;
    static const PlainComplex complex;
    AttInterpreter::attitp_proto(&word);
    AttInterpreter::attitp_proto(&byte);
    AttInterpreter::attitp_proto(&complex);
  }

  // Feeds text to the shared command interpreter, as a command file would; here it declares
  // attribute-list types, which are then found by name.
  static void run(const char* commands) { CmdInterpreter::the_interpreter->interpret(commands); }
  // The parsed list is kept in node_, so the returned pointer stays valid until the next parse
  // call replaces it.
  IRSlist* parse(const char* text) {
    node_ = make_irslist(text, tokenizer_.get());
    return node_.get();
  }
  // Returns and clears what was written to the error stream since the last call, so each
  // expectation sees only the messages of the steps just before it.
  std::string err() { return io_.take_err(); }

 private:
  std::unique_ptr<Tokenizer> tokenizer_ = make_command_tokenizer();
  std::unique_ptr<IRSlist> node_;
  testsupport::Captured io_;
};

// ---------------------------------------------------------------- base

TEST_F(AttInterpreterTest, BaseOperationsReportWhatTheKindDoesNotProvide) {
  // get_attitp gives a new object that the caller owns; a null result would mean the fixture's
  // registration failed.
  std::unique_ptr<AttInterpreter> att(AttInterpreter::get_attitp("PlainWord"));
  ASSERT_NE(att, nullptr);
  // A name is set only so that the messages below can show it.
  att->name("w");
  // The base kinds know no value words: name2val reports and returns 0, str_val returns null, and
  // get_val returns the all-ones value.
  EXPECT_EQ(att->name2val("x"), 0u);
  EXPECT_EQ(err(), "Oops! The attribute 'w' cannot have 'x' as value\n");
  EXPECT_EQ(att->str_val(5), nullptr);
  EXPECT_EQ(err(), "invalid AttType for AttVec::str_val\n");
  EXPECT_EQ(att->get_val("x"), static_cast<AttVal>(-1));
  EXPECT_EQ(err(), "AttInterpreter::get_val(const char* value) should not be called by PlainWord\n");
  // Without a leading '~', the base make_val reports all the words of the list and returns 0.
  EXPECT_EQ(att->make_val(parse("(a b)")), 0u);
  EXPECT_EQ(err(), "AttInterpreter w doesn't know how to make value: a b\n");
  // A value text beginning with '~' is the explicit no-value.
  EXPECT_EQ(att->make_val(parse("~w")), 0u);
  EXPECT_EQ(att->make_val(parse("(~)")), 0u);
  EXPECT_EQ(err(), "");
  // An unknown facet is reported but is not fatal; an empty facet list and a null one are both
  // accepted without a message.
  att->init(parse("((colour red))"));
  EXPECT_EQ(err(), "Unrecognized facet description for attribute w (colour red)\n");
  att->init(parse("()"));
  att->init(nullptr);
  EXPECT_EQ(err(), "");
  // The base comparison gives 0 for equal values and 2 for any other pair, because it knows no
  // order among value words.
  EXPECT_EQ(att->cmp_vals(3, 3), 0);
  EXPECT_EQ(att->cmp_vals(3, 4), 2);
}

TEST_F(AttInterpreterTest, NamesAreCopiedAndANullNameIsRefused) {
  std::unique_ptr<AttInterpreter> att(AttInterpreter::get_attitp("PlainByte"));
  // A fresh interpreter has an empty name, index and storage position -1, and no owner until a
  // type adds it.
  EXPECT_STREQ(att->name(), "");
  EXPECT_EQ(att->index(), -1);
  EXPECT_EQ(att->storage_position(), -1);
  EXPECT_EQ(att->owner(), nullptr);
  std::string text = "first";
  // name copies the text, so changing the std::string afterwards leaves "first" in place.
  att->name(text.c_str());
  text = "changed";
  EXPECT_STREQ(att->name(), "first");
  // A null name is refused with a message and the old name is kept.
  att->name(nullptr);
  EXPECT_STREQ(att->name(), "first");
  EXPECT_EQ(err(), "AttInterpreter::name(<name>): <name> must not be nil.\n");
}

TEST_F(AttInterpreterTest, PrototypesAreFoundByKindNameIgnoringCase) {
  // Lookup ignores case, so "binatt" finds the BinAtt prototype.
  EXPECT_NE(AttInterpreter::get_attitp_proto("BinAtt"), nullptr);
  EXPECT_STREQ(AttInterpreter::get_attitp_proto("binatt")->type_name(), "BinAtt");
  // get_attitp_proto returns null without a message; get_attitp reports the unknown kind.
  EXPECT_EQ(AttInterpreter::get_attitp_proto("NoSuchAtt"), nullptr);
  EXPECT_EQ(AttInterpreter::get_attitp("NoSuchAtt"), nullptr);
  EXPECT_EQ(err(), "AttInterpreter::get_attitp:  unknown type: NoSuchAtt\n");
  std::unique_ptr<AttInterpreter> fresh(AttInterpreter::get_attitp("BinAtt"));
  EXPECT_NE(fresh.get(), AttInterpreter::get_attitp_proto("BinAtt"));
  EXPECT_STREQ(fresh->type_name(), "BinAtt");
  // Registering a kind twice keeps the first prototype.
  static const PlainWord again;
  const AttInterpreter* before = AttInterpreter::get_attitp_proto("PlainWord");
  AttInterpreter::attitp_proto(&again);
  EXPECT_EQ(AttInterpreter::get_attitp_proto("PlainWord"), before);
  EXPECT_THAT(err(), HasSubstr("Duplicate definition of PlainWord"));
}

// A bare text is returned as it is, a list gives its first text, and null gives null.
TEST_F(AttInterpreterTest, GetAttValTakesTheFirstTextOfAList) {
  EXPECT_STREQ(AttInterpreter::get_att_val(parse("+plu")), "+plu");
  EXPECT_STREQ(AttInterpreter::get_att_val(parse("(sg pl)")), "sg");
  EXPECT_EQ(AttInterpreter::get_att_val(nullptr), nullptr);
}

// ---------------------------------------------------------------- base rules

// The base unify_val/intersect/minus/modify_val on a word attribute.
TEST_F(AttInterpreterTest, BaseRulesCompareValueWords) {
  // The type is made through the command, which gives w index 0 and c index 1.
  run("(def-att-list plain (defattribute w PlainWord) (defattribute c PlainByte))");
  const AttInterpreterList* type = AttInterpreterList::get_att_list("plain");
  AttInterpreter* w = type->interpreter(0);
  AttVec v(type);
  AttVec other(type);
  // The last argument is the doit flag: with 0 the call only tests, so v stays undefined; with 1
  // an undefined slot takes the value.
  EXPECT_EQ(w->unify_val(&v, 0, 7, 0), 1);
  EXPECT_FALSE(v.defined(0));
  EXPECT_EQ(w->unify_val(&v, 0, 7, 1), 1);
  EXPECT_EQ(v.get_val(0), 7u);
  // An equal value unifies; a different one fails and leaves 7 stored.
  EXPECT_EQ(w->unify_val(&v, 0, 7, 1), 1);
  EXPECT_EQ(w->unify_val(&v, 0, 8, 1), 0);
  EXPECT_EQ(v.get_val(0), 7u);
  // modify_val overwrites whatever is stored, with no unifiability test.
  w->modify_val(&v, 0, 8);
  EXPECT_EQ(v.get_val(0), 8u);

  // intersect keeps a value only where both vectors hold the same one; minus drops it only in that
  // same case.
  w->intersect(&v, &other);  // other does not define it
  EXPECT_FALSE(v.defined(0));
  v.set_val(0, 8);
  other.set_val(0, 9);
  w->minus(&v, &other);  // different: kept
  EXPECT_TRUE(v.defined(0));
  w->intersect(&v, &other);  // different: dropped
  EXPECT_FALSE(v.defined(0));
  v.set_val(0, 9);
  w->minus(&v, &other);  // equal: dropped
  EXPECT_FALSE(v.defined(0));
}

// ---------------------------------------------------------------- storage bases

TEST_F(AttInterpreterTest, StorageBasesPackTheirValueAndReportCutForms) {
  run("(def-att-list packing (defattribute w PlainWord) (defattribute c PlainByte))");
  const AttInterpreterList* type = AttInterpreterList::get_att_list("packing");
  AttVec v(type);
  // 0x1ff is wider than the byte attribute can hold.
  v.set_val(0, 0x01020304);
  v.set_val(1, 0x1ff);
  StrBufs buf;
  // Each pack appends to buf. The word goes high byte first: 0x01020304 becomes 01 02 03 04. The
  // byte keeps only the low eight bits: 0x1ff becomes ff.
  type->interpreter(0)->pack(&v, buf);
  type->interpreter(1)->pack(&v, buf);
  ASSERT_EQ(std::string(buf.str(), buf.length()), std::string("\x01\x02\x03\x04\xff", 5));

  AttVec back(type);
  ByteReader in(buf.str(), buf.length());
  // Unpacking must follow the order of packing, because each call reads its bytes from where the
  // previous one stopped.
  type->interpreter(0)->unpack(&back, in);
  type->interpreter(1)->unpack(&back, in);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(back.interpreter(0)->att_val(&back), 0x01020304u);
  EXPECT_EQ(back.interpreter(1)->att_val(&back), 0xffu);

  // A cut value stores nothing and leaves the reader failed.
  AttVec cut(type);
  // Three bytes are one short of a word, so the reader fails and att_val on the untouched vector
  // still gives 0.
  ByteReader short_in(buf.str(), 3);
  type->interpreter(0)->unpack(&cut, short_in);
  EXPECT_FALSE(short_in.ok());
  EXPECT_EQ(cut.interpreter(0)->att_val(&cut), 0u);
  // An empty reader also fails for a one-byte value.
  ByteReader empty(buf.str(), 0);
  type->interpreter(1)->unpack(&cut, empty);
  EXPECT_FALSE(empty.ok());
}

TEST_F(AttInterpreterTest, ComplexKindsTakeTheirNestedTypeFromTheFacet) {
  // The three declarations give the facet cases in turn: no facet, a facet naming an existing type
  // next to an unrelated facet, and a facet naming a type that does not exist.
  run("(def-att-list inner (defattribute x BinAtt))"
      "(def-att-list outer (defattribute self PlainComplex)"
      " (defattribute sub PlainComplex (interpreter inner) (other facet))"
      " (defattribute lost PlainComplex (interpreter missing)))");
  const AttInterpreterList* outer = AttInterpreterList::get_att_list("outer");
  ASSERT_EQ(outer->num_attributes(), 3);
  // interpreter returns the base class, so the lambda casts it to reach nested_type.
  auto nested = [&](int i) { return static_cast<ComplexAtt*>(outer->interpreter(i))->nested_type(); };
  EXPECT_EQ(nested(0), outer);  // recursive: its own type
  EXPECT_EQ(nested(1), AttInterpreterList::get_att_list("inner"));
  // The missing type is reported, and the attribute falls back to its own type.
  EXPECT_EQ(nested(2), outer);
  EXPECT_THAT(err(), HasSubstr("The named object 'missing' (type=AttInterpreterList) is not found"));
  // The complex attribute is marked in the release mask, and each of the three takes one word of
  // storage.
  EXPECT_TRUE(outer->release_mask().test(0));
  EXPECT_EQ(outer->word_count(), 3);
}

// ---------------------------------------------------------------- BinAtt

TEST_F(AttInterpreterTest, BinAttReadsAndWritesPlusAndMinus) {
  struct Case {
    const char* text;
    AttVal value;
    const char* message;
  };
  // "+" reads as 1 and "-" as 0, taken from the first text of a list. Any other text is reported
  // and gives 0. Unlike the base make_val, a leading '~' is not taken as the no-value here.
  const Case cases[] = {
      {"+plu", 1, ""},
      {"-plu", 0, ""},
      {"(+)", 1, ""},
      {"(-)", 0, ""},
      {"(yes)", 0, "BinAtt::get_val yes is not a valid value for binary attribute\n"},
      {"~plu", 0, "BinAtt::get_val ~plu is not a valid value for binary attribute\n"},
  };
  BinAtt att;
  for (const Case& c : cases) {
    EXPECT_EQ(att.make_val(parse(c.text)), c.value) << c.text;
    EXPECT_EQ(err(), c.message) << c.text;
  }
  EXPECT_STREQ(att.str_val(1), "+");
  EXPECT_STREQ(att.str_val(0), "-");
  EXPECT_STREQ(att.type_name(), "BinAtt");
  // BinAtt values are plain numbers, so it releases nothing.
  EXPECT_FALSE(att.releases_values());
}

// BinAtt's own pack and unpack only report: the buffer stays empty and the reader does not move.
TEST_F(AttInterpreterTest, BinAttOwnBinaryFormIsNeverUsed) {
  BinAtt att;
  AttVec v;
  StrBufs buf;
  att.pack(&v, buf);
  EXPECT_EQ(buf.length(), 0u);
  ByteReader in("x", 1);
  att.unpack(&v, in);
  EXPECT_EQ(in.remaining(), 1u);
  EXPECT_EQ(err(),
            "BinAtt::pack(const AttVec*, StrBufs&) should never be called\n"
            "BinAtt::unpack(AttVec*, const char*&) should never be called\n");
}

// ---------------------------------------------------------------- the list

TEST_F(AttInterpreterTest, ATypeRefusesASecondAttributeOfTheSameName) {
  AttInterpreterList type(nullptr, 2);
  auto* first = new BinAtt;
  first->name("a");
  auto* second = new PlainWord;
  second->name("a");
  auto* upper = new PlainWord;
  upper->name("A");
  // add returns false for a duplicate name and for null. The test deletes none of the objects it
  // adds, which leaves them to the type.
  EXPECT_TRUE(type.add(first));
  EXPECT_FALSE(type.add(second));  // destroyed
  EXPECT_EQ(err(), "Mutiplely defined attribute: a\n");
  EXPECT_TRUE(type.add(upper));  // names compare exactly
  EXPECT_FALSE(type.add(nullptr));
  EXPECT_EQ(type.num_attributes(), 2);
  EXPECT_EQ(type.interpreter(0), first);
  // upper is attribute 1, but the binary a takes no word, so upper is word 0 and word_count is 1.
  EXPECT_EQ(upper->index(), 1);
  EXPECT_EQ(upper->storage_position(), 0);
  EXPECT_EQ(type.word_count(), 1);
  // att_str_val asks attribute 0 (the BinAtt) to print its value 1.
  EXPECT_STREQ(type.att_str_val(0, 1), "+");
}

TEST_F(AttInterpreterTest, ATypeMadeFromAnArrayStopsAtTheFirstNamelessEntry) {
  auto* a = new BinAtt;
  a->name("a");
  auto* b = new PlainByte;
  b->name("b");
  auto* nameless = new BinAtt;
  // The array must end with null. Construction stops earlier, at the first entry with no name, so
  // nameless is never added.
  AttInterpreter* array[] = {a, b, nameless, nullptr};
  // Registered under its name, the type lives as long as the process.
  auto* type = new AttInterpreterList("from-array", array);
  EXPECT_EQ(type->num_attributes(), 2);
  EXPECT_EQ(AttInterpreterList::get_att_list("from-array"), type);
  // Each added attribute gets the type as its owner. The type counts one byte attribute (b) and
  // one binary attribute (a).
  EXPECT_EQ(b->owner(), type);
  EXPECT_EQ(type->byte_count(), 1);
  EXPECT_EQ(type->binary_count(), 1);
  // nameless was not taken by the type, so the test still owns it.
  delete nameless;
}

TEST_F(AttInterpreterTest, AnInvalidIndexStopsTheProgram) {
  const AttInterpreterList type(nullptr, 0);
  // With no attributes, index 0 is out of range, and the lookup ends the process with a "tarray
  // index" message.
  EXPECT_DEATH(type.interpreter(0), "tarray index");
}

}  // namespace
}  // namespace lorvan
