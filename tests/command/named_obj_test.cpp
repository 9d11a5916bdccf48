/*
 * Tests the registry of named objects, name spaces and macros, both through its free functions and
 * through the interpreter commands that namedobj_init adds. The fixture starts the runtime with
 * namedobj_init, then deletes every name space with deletion skipped and makes "STD" current
 * again. This happens both before and after each test, so no registration carries over. Deleters
 * log the values of the registered ints into `deleted`, and CountedMacro counts its own
 * destruction. The tests can therefore tell whether deleting a name space destroyed its contents,
 * which depends on SKIP_DELETING_NAME_SPACE.
 */
#include "command/named_obj.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "lexical/tokenizer.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

// Values handed to log_deletion, in call order, so tests can check both which objects were deleted
// and in what order.
std::vector<int> deleted;
void log_deletion(void* object) { deleted.push_back(*static_cast<int*>(object)); }

int macros_destroyed = 0;
// A macro that does nothing but count its destruction in macros_destroyed.
class CountedMacro : public Macro {
 public:
  ~CountedMacro() override { ++macros_destroyed; }
  const char* instantiate(const char*, IRSlist*) override { return ""; }
};

// Every test starts with only "STD", current, and the standard error stream
// captured.  The interpreter is made once, as in the program.
class NamedObjTest : public ::testing::Test {
 protected:
  NamedObjTest() {
    // Starts the runtime with namedobj_init, which provides the_interpreter and the name-space
    // commands that run() uses.
    testsupport::start_runtime(nullptr, {namedobj_init});
    fresh_name_spaces();
    deleted.clear();
    macros_destroyed = 0;
  }
  ~NamedObjTest() override { fresh_name_spaces(); }

  static void fresh_name_spaces() {
    // While skipping, deleting the name spaces forgets the entries without running deleters or
    // destroying macros, as the test at 483 shows.
    SKIP_DELETING_NAME_SPACE = 1;
    delete_all_name_spaces();
    set_current_name_space("STD");
  }
  static void run(const char* commands) { CmdInterpreter::the_interpreter->interpret(commands); }

  std::string err() { return io_.take_err(); }

  // The values 1, 2 and 3 tell the entries apart in the deletion log.
  int a = 1, b = 2, c = 3;

 private:
  testsupport::Captured io_;
};

TEST_F(NamedObjTest, TypeIsMatchedAnywhereInsideTheStoredTypeString) {
  register_named_obj("tok", &a, "Tokenizer/TokenizerBase");
  struct Case {
    const char* type;
    void* found;
    const char* message;
  };
  // The type is found as a case-sensitive substring anywhere in the stored string. A mismatch
  // names both types, and a null type is reported as not found, with an empty "type=".
  const Case cases[] = {
      {"TokenizerBase", &a, ""},
      {"Tokenizer", &a, ""},
      {"izer/Tok", &a, ""},
      {"Lexicon", nullptr,
       "The named object 'tok' is of the type 'Tokenizer/TokenizerBase', not the expected type "
       "'Lexicon'.\n"},
      {"tokenizer", nullptr,
       "The named object 'tok' is of the type 'Tokenizer/TokenizerBase', not the expected type "
       "'tokenizer'.\n"},
      {nullptr, nullptr, "The named object 'tok' (type=) is not found\n"},
  };
  for (const Case& c : cases) {
    // The third argument 1 asks for failures to be reported on standard error.
    EXPECT_EQ(get_named_obj("tok", c.type, 1), c.found) << (c.type ? c.type : "null");
    EXPECT_EQ(err(), c.message) << (c.type ? c.type : "null");
  }
}

TEST_F(NamedObjTest, NamesIgnoreCaseAndTheFirstRegistrationStays) {
  NamedObjEntry* first = register_named_obj("Foo", &a, "Lexicon");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(get_named_obj("FOO", "Lexicon", 1), &a);
  // Registering the same name in another case returns the first entry, reports the duplicate, and
  // leaves the first object in place.
  EXPECT_EQ(register_named_obj("fOO", &b, "Lexicon"), first);
  EXPECT_EQ(err(), "Duplicate definition of fOO\n");
  EXPECT_EQ(get_named_obj("foo", "Lexicon", 1), &a);
  // get_name gives back the spelling of the first registration; an object never registered gives
  // null.
  EXPECT_STREQ(get_name(&a), "Foo");
  EXPECT_EQ(get_name(&b), nullptr);
}

TEST_F(NamedObjTest, MissingObjectsAreReportedOnlyWhenAsked) {
  // With 0 a missing object gives null and no message.
  EXPECT_EQ(get_named_obj("absent", "Lexicon", 0), nullptr);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(get_named_obj("absent", "Lexicon", 1), nullptr);
  EXPECT_EQ(err(), "The named object 'absent' (type=Lexicon) is not found\n");
}

TEST_F(NamedObjTest, EveryNameSpaceOffersTheComparisonFunctions) {
  // A name space just created already resolves the comparison functions unqualified. A "STD::"
  // prefix reaches them as well; strcmp distinguishes case and strcasecmp does not.
  set_current_name_space("Fresh");
  auto* cmp = reinterpret_cast<int (*)(const char*, const char*)>(
      get_named_obj("strcasecmp", "function", 1));
  ASSERT_NE(cmp, nullptr);
  EXPECT_EQ(cmp("Apple", "apple"), 0);
  auto* exact = reinterpret_cast<int (*)(const char*, const char*)>(
      get_named_obj("STD::strcmp", "function", 1));
  ASSERT_NE(exact, nullptr);
  EXPECT_NE(exact("Apple", "apple"), 0);
  EXPECT_NE(get_named_obj("str_to_upper_cmp", "function", 1), nullptr);
  EXPECT_EQ(err(), "");
}

TEST_F(NamedObjTest, PrefixSelectsTheNameSpace) {
  register_named_obj("std-obj", &c, "Lexicon");
  // Objects registered earlier in STD are not found unqualified from another name space, only with
  // the "STD::" prefix.
  run("(set-current-name-space \"Other\")");
  EXPECT_EQ(get_named_obj("std-obj", "Lexicon", 0), nullptr);
  EXPECT_EQ(get_named_obj("STD::std-obj", "Lexicon", 1), &c);
  register_named_obj("foo", &a, "Lexicon");
  // With no argument the command goes back to STD.
  run("(set-current-name-space)");  // back to STD
  EXPECT_STREQ(NameSpace::theCurrentNameSpace->name(), "STD");
  // A prefix places the registration in that name space, whatever the current one is, and prefixes
  // ignore case.
  register_named_obj("OTHER::bar", &b, "Lexicon");
  EXPECT_EQ(err(), "");

  EXPECT_EQ(get_named_obj("foo", "Lexicon", 0), nullptr);
  EXPECT_EQ(get_named_obj("other::foo", "Lexicon", 1), &a);
  EXPECT_EQ(get_named_obj("Other::bar", "Lexicon", 1), &b);
  EXPECT_EQ(get_named_obj("bar", "Lexicon", 0), nullptr);

  // Naming an existing name space in another case reuses it, so there are still two.
  run("(set-current-name-space \"other\")");  // an existing one, any case
  EXPECT_EQ(NameSpace::NameSpaces.size(), 2u);
  EXPECT_EQ(get_named_obj("foo", "Lexicon", 1), &a);
  EXPECT_EQ(err(), "");
}

TEST_F(NamedObjTest, UnknownPrefixIsReportedWithTheWholeName) {
  // An unknown prefix is reported with the whole qualified name, and nothing is registered
  // anywhere.
  EXPECT_EQ(register_named_obj("Nope::foo", &a, "Lexicon"), nullptr);
  EXPECT_EQ(err(), "The NameSpace Nope::foo is not defined.\n");
  EXPECT_EQ(get_named_obj("Nope::foo", "Lexicon", 1), nullptr);
  EXPECT_EQ(err(),
            "The NameSpace Nope::foo is not defined.\n"
            "The named object 'Nope::foo' (type=Lexicon) is not found\n");
  EXPECT_EQ(get_named_obj("foo", "Lexicon", 0), nullptr);
}

TEST_F(NamedObjTest, DeletingDestroysInReverseOrderOnlyWhenNotSkipping) {
  register_named_obj("a", &a, "int", log_deletion);
  register_named_obj("b", &b, "int");  // not owned
  register_named_obj("c", &c, "int", log_deletion);
  defmacro("m", new CountedMacro);
  // Skipping is on from the fixture, so STD is removed without deleters or macro destruction,
  // leaving no name space and no current one.
  run("(delete-name-space STD)");
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(macros_destroyed, 0);
  EXPECT_TRUE(NameSpace::NameSpaces.empty());
  EXPECT_EQ(NameSpace::theCurrentNameSpace, nullptr);

  set_current_name_space("STD");
  register_named_obj("a", &a, "int", log_deletion);
  register_named_obj("b", &b, "int");
  register_named_obj("c", &c, "int", log_deletion);
  defmacro("m", new CountedMacro);
  // With skipping off and no argument the current name space is deleted; c (3) goes before a (1),
  // b has no deleter, and the macro is destroyed once.
  run("(skip-deleting-name-space 0)(delete-name-space)");
  EXPECT_EQ(deleted, (std::vector<int>{3, 1}));
  EXPECT_EQ(macros_destroyed, 1);

  // With no name space left nothing can be registered or found.
  EXPECT_EQ(register_named_obj("d", &a, "int"), nullptr);
  EXPECT_EQ(get_named_obj("a", "int", 0), nullptr);
}

TEST_F(NamedObjTest, ReEnterDestroysTheOldObjectAndKeepsItsPlace) {
  int a2 = 10;
  NameSpace* ns = NameSpace::theCurrentNameSpace;
  // Entering directly on the NameSpace object bypasses the free functions.
  ns->enter("a", &a, "int", log_deletion);
  ns->enter("b", &b, "int", log_deletion);
  // re_enter on an existing name (case ignored) runs the old deleter on the old object, 1 here,
  // then stores the new object and type in the same position.
  ns->re_enter("A", &a2, "int/number", log_deletion);
  EXPECT_EQ(deleted, std::vector<int>{1});
  EXPECT_EQ(get_named_obj("a", "number", 1), &a2);
  // Re-entering the object already stored runs no deleter.
  ns->re_enter("b", &b, "int", log_deletion);  // the same object again
  EXPECT_EQ(deleted, std::vector<int>{1});
  // An unknown name is simply added.
  ns->re_enter("new", &c, "int", nullptr);
  EXPECT_EQ(get_named_obj("new", "int", 1), &c);
  EXPECT_EQ(err(), "");

  deleted.clear();
  SKIP_DELETING_NAME_SPACE = 0;
  delete_all_name_spaces();
  // Entries are deleted in reverse order: "new" has no deleter, then b (2), then "a", which now
  // holds a2 (10).
  EXPECT_EQ(deleted, (std::vector<int>{2, 10}));
}

TEST_F(NamedObjTest, DuplicateMacroKeepsTheFirst) {
  defmacro("m", new CountedMacro);
  defmacro("M", new CountedMacro);
  EXPECT_EQ(err(), "Duplicate definition of M\n");
  // The rejected macro is destroyed at once; the first one stays.
  EXPECT_EQ(macros_destroyed, 1);  // the rejected one
  EXPECT_NE(getmacro("m", nullptr), nullptr);
  EXPECT_EQ(getmacro("other", nullptr), nullptr);
  // A null name finds no macro.
  EXPECT_EQ(getmacro(nullptr, nullptr), nullptr);
}

TEST_F(NamedObjTest, ObjectByKeywordArgument) {
  register_named_obj("lex", &a, "Lexicon");
  auto t = make_command_tokenizer();
  auto args = make_irslist("(x :LEXICON lex :other missing)", t.get());
  // The keyword is matched without regard to case; the word after it is the object's name, looked
  // up with the given type.
  EXPECT_EQ(get_object_by_name_func(args.get(), ":lexicon", "Lexicon"), &a);
  // A keyword that is absent gives null silently; a keyword naming a missing object gives null
  // with the not-found report.
  EXPECT_EQ(get_object_by_name_func(args.get(), ":absent", "Lexicon"), nullptr);
  EXPECT_EQ(err(), "");
  EXPECT_EQ(get_object_by_name_func(args.get(), ":other", "Lexicon"), nullptr);
  EXPECT_EQ(err(), "The named object 'missing' (type=Lexicon) is not found\n");
}

TEST_F(NamedObjTest, GetNameSearchesNameSpacesInListOrder) {
  register_named_obj("in-std", &a, "int");
  set_current_name_space("Newer");
  register_named_obj("in-newer", &a, "int");
  // The name space created later ("Newer") is searched before STD, so its name for the object
  // wins.
  EXPECT_STREQ(get_name(&a), "in-newer");
}

}  // namespace
}  // namespace lorvan
