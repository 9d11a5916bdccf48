/*
 * Tests ObjMaker, a case-insensitive table of prototypes that makes objects by passing a prototype
 * to a duplicate function and destroys prototypes with a delete function, and ObjFactory, which
 * maps class names to makers. Prototypes here are heap std::strings. duplicate_string appends "
 * copy", and delete_string records each destroyed value in `destroyed`, so the tests see which
 * prototypes were destroyed and in what order. Entries made through a maker's enter() are
 * removable until cleared, while those put straight into its table() are not. The last test drives
 * the global the_factory through the classes and objects commands.
 */
#include "command/obj_factory.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "support/captured.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

// Prototypes are heap strings; the log records what the deleter destroyed.
std::vector<std::string> destroyed;

// Given a null prototype it still returns a new string, "from nothing", so a failed lookup still
// yields an object.
void* duplicate_string(void* proto) {
  return new std::string(proto != nullptr ? *static_cast<std::string*>(proto) + " copy"
                                          : "from nothing");
}
void delete_string(void* object) {
  auto* s = static_cast<std::string*>(object);
  // The value is logged before the string is freed.
  destroyed.push_back(*s);
  delete s;
}
std::string take(void* object) {
  // Takes ownership of a made object so it is freed after being read; a null result reads as
  // "null".
  std::unique_ptr<std::string> s(static_cast<std::string*>(object));
  return s ? *s : "null";
}

class ObjFactoryTest : public ::testing::Test {
 protected:
  ObjFactoryTest() { destroyed.clear(); }

  std::string err() { return io_.take_err(); }

 private:
  testsupport::Captured io_;
};

TEST_F(ObjFactoryTest, MakerDuplicatesItsPrototypes) {
  ObjMaker maker(duplicate_string, delete_string, 11);
  maker.enter("word", new std::string("w"), "a word");
  // The maker name is matched without regard to case; a missing prototype is reported, but
  // duplicate is still called with null.
  EXPECT_EQ(take(maker.make("WORD")), "w copy");
  EXPECT_EQ(take(maker.make("nothing")), "from nothing");
  EXPECT_EQ(err(), "ObjMaker::make: the prototype for nothing is not found\n");

  // With no duplicate function, make() reports and returns null.
  ObjMaker no_duplicate(nullptr, delete_string, 11);
  no_duplicate.enter("x", new std::string("x"), nullptr);
  EXPECT_EQ(no_duplicate.make("x"), nullptr);
  EXPECT_EQ(err(), "ObjMaker::make: don't how to duplicate x\n");
}

TEST_F(ObjFactoryTest, DuplicatePrototypeNameKeepsTheFirstAndDestroysTheSecond) {
  ObjMaker maker(duplicate_string, delete_string, 11);
  maker.enter("p", new std::string("first"), nullptr);
  // A duplicate name, in any case, is reported, and the rejected prototype is destroyed at once
  // through the deleter.
  maker.enter("P", new std::string("second"), nullptr);
  EXPECT_EQ(err(), "Duplicate definition of P\n");
  EXPECT_EQ(destroyed, std::vector<std::string>{"second"});
  EXPECT_EQ(*static_cast<std::string*>(maker.prototype("p")), "first");
}

TEST_F(ObjFactoryTest, RemovingNonConstEntriesForgetsOnlyRemovablePrototypes) {
  ObjMaker maker(duplicate_string, delete_string, 11);
  auto* permanent = new std::string("permanent");
  // Entered straight into the table, this prototype is not tracked as removable.
  maker.table().enter("permanent", permanent, nullptr);
  maker.enter("a", new std::string("a"), nullptr);
  maker.enter("b", new std::string("b"), nullptr);
  // Only prototypes entered through the maker are destroyed, in entry order.
  maker.removeNonConstEntries();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(maker.prototype("a"), nullptr);
  EXPECT_EQ(maker.prototype("b"), nullptr);
  EXPECT_EQ(maker.prototype("permanent"), permanent);

  // Entered again after clearRemovable(), a prototype is permanent too.
  maker.enter("a", new std::string("a2"), nullptr);
  // clearRemovable() turns the prototypes entered so far into permanent ones.
  maker.clearRemovable();
  maker.removeNonConstEntries();
  EXPECT_NE(maker.prototype("a"), nullptr);

  destroyed.clear();
  {
    ObjMaker without_deleter(duplicate_string, nullptr, 11);
    std::string kept("kept");
    without_deleter.enter("k", &kept, nullptr);
    // Without a deleter nothing is removed, and the stack string stays in the table.
    without_deleter.removeNonConstEntries();
    EXPECT_EQ(without_deleter.prototype("k"), &kept);
  }
  EXPECT_TRUE(destroyed.empty());
}

TEST_F(ObjFactoryTest, MakerDestroysEveryPrototypeOnce) {
  {
    ObjMaker maker(duplicate_string, delete_string, 11);
    auto* shared = new std::string("shared");
    maker.enter("one", shared, nullptr);
    // One string under two names is still destroyed only once.
    maker.table().enter("alias", shared, nullptr);
    maker.enter("other", new std::string("other"), nullptr);
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"shared", "other"}));
}

TEST_F(ObjFactoryTest, FactoryReportsMissingMakersAndPrototypes) {
  ObjFactory factory(11);
  factory.enter("Word", new ObjMaker(duplicate_string, delete_string, 11), "Words");
  // The maker name is matched without regard to case.
  factory.proto("word", "w", new std::string("w"), "doc");
  EXPECT_EQ(*static_cast<std::string*>(factory.get_proto("WORD", "W")), "w");
  EXPECT_EQ(take(factory.make("Word", "w")), "w copy");
  EXPECT_EQ(err(), "");

  std::string lost("lost");  // without a maker the prototype stays with the caller
  // Without a maker the prototype is neither stored nor destroyed; it stays with the caller.
  factory.proto("Nope", "x", &lost, nullptr);
  EXPECT_EQ(err(), "ObjFactory::proto no maker for 'Nope'\n");
  EXPECT_EQ(factory.get_proto("Nope", "w"), nullptr);
  // get_proto and make each report a missing maker or prototype in their own wording.
  EXPECT_EQ(err(), "Object Factory does not have a maker for Nope\n");
  EXPECT_EQ(factory.get_proto("Word", "absent"), nullptr);
  EXPECT_EQ(err(), "No prototype for absent exists in the Object Factory\n");
  EXPECT_EQ(factory.make("Nope", "w"), nullptr);
  EXPECT_EQ(err(), "ObjFactory::maker no maker for 'Nope'\n");
}

TEST_F(ObjFactoryTest, ListObjectsFiltersClassesAndObjectsByAnchoredPatterns) {
  ObjFactory factory(11);
  factory.enter("Meaning", new ObjMaker(duplicate_string, delete_string, 11), "meanings");
  factory.enter("LExp", new ObjMaker(duplicate_string, delete_string, 11), "expressions");
  factory.proto("Meaning", "plain", new std::string("p"), "a plain meaning");
  factory.proto("LExp", "prog", new std::string("g"), "(prog ...)");
  factory.proto("LExp", "and", new std::string("a"), nullptr);

  struct Case {
    const char* objects;
    const char* classes;
    const char* listing;
  };
  // Both patterns must match at the start of a name, and null means all. Classes come in name
  // order (LExp before Meaning), with objects listed within each class; a null doc prints "No
  // documentation provided", and "eaning" matches nothing.
  const Case cases[] = {
      {nullptr, nullptr,
       "and\nNo documentation provided\n\nprog\n(prog ...)\n\nplain\na plain meaning\n\n"},
      {nullptr, "M", "plain\na plain meaning\n\n"},
      {"p", nullptr, "prog\n(prog ...)\n\nplain\na plain meaning\n\n"},
      {"p", "LE", "prog\n(prog ...)\n\n"},
      {nullptr, "eaning", ""},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    factory.list_objects(out, c.objects, c.classes);
    EXPECT_EQ(out.str(), c.listing) << (c.objects ? c.objects : "-") << " "
                                    << (c.classes ? c.classes : "-");
  }
}

TEST_F(ObjFactoryTest, RemovingAndClearingReachEveryMaker) {
  ObjFactory factory(11);
  factory.enter("A", new ObjMaker(duplicate_string, delete_string, 11), nullptr);
  factory.enter("B", new ObjMaker(duplicate_string, delete_string, 11), nullptr);
  factory.proto("A", "kept", new std::string("kept"), nullptr);
  // clearObjects() makes the prototypes of every maker permanent, so "kept" survives the removal
  // below.
  factory.clearObjects();
  factory.proto("A", "a", new std::string("a"), nullptr);
  factory.proto("B", "b", new std::string("b"), nullptr);
  // The removal reaches every maker: "a" from A and "b" from B.
  factory.removeNonConstEntries();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b"}));
  EXPECT_NE(factory.get_proto("A", "kept"), nullptr);
}

TEST_F(ObjFactoryTest, ClassesAndObjectsCommandsListTheFactory) {
  testsupport::start_runtime(nullptr, {objfact_init});
  CmdInterpreter& interp = *CmdInterpreter::the_interpreter;
  // A second call adds nothing and reports no duplicates.
  objfact_init();  // runs once: no duplicate messages
  EXPECT_EQ(err(), "");
  ObjFactory::the_factory.enter("ZzTestClass", new ObjMaker(duplicate_string, delete_string, 11),
                                "a class for this test");
  ObjFactory::the_factory.proto("ZzTestClass", "zz-proto", new std::string("z"), "its doc");

  testsupport::Captured listed;
  // "x" matches no object, so the third command adds nothing to the listing.
  interp.interpret("(classes \"ZzT\")(objects \"zz\" \"ZzTest\")(objects \"x\" \"ZzTest\")");
  EXPECT_EQ(listed.out(),
            "ZzTestClass\na class for this test\n\n"
            "zz-proto\nits doc\n\n");

  // Deleting the name spaces forgets what was entered through proto().
  delete_all_name_spaces();
  // Deleting the name spaces also removes and destroys the prototypes entered through proto(),
  // while the class entry remains.
  EXPECT_EQ(ObjFactory::the_factory.val("ZzTestClass")->prototype("zz-proto"), nullptr);
  EXPECT_EQ(destroyed, std::vector<std::string>{"z"});
}

}  // namespace
}  // namespace lorvan
