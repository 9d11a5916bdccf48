// The embedding interface: start-up, command lines, lexicon entries.
#include "lorvan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>

#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "searchpath.h"
#include "support/captured.h"
#include "support/run_parsedemo.h"

namespace lorvan {
namespace {

// The start-up file both prints and switches the name space, so the captured output and the
// current name space afterwards show that it ran. take_out empties what has been captured so far,
// which is why out() later holds only the two echoes.
TEST(Embedding, StartupRegistersTheModulesAndRunsTheStartupFileWithoutPrompts) {
  testsupport::TempDir dir;
  dir.write("lorvan.lsp", "(echo started)\n(set-current-name-space \"Mine\")");
  testsupport::Captured io;

  EXPECT_TRUE(initialize_lorvan(dir.path().c_str())) << "the start-up file was read";
  EXPECT_EQ(io.take_out(), "started\n");
  EXPECT_STREQ(NameSpace::theCurrentNameSpace->name(), "Mine");
  EXPECT_NE(NameSpace::find("STD"), nullptr);
  CmdInterpreter* interp = CmdInterpreter::the_interpreter;
  ASSERT_NE(interp, nullptr);
  // Zero here is the "without prompts" of the test name.
  EXPECT_EQ(interp->interactive(), 0);
  for (const char* command : {"load", "delete-name-space", "set-current-name-space",
                              "skip-deleting-name-space", "classes", "objects",
                              "def-tree-rules", "def-vantic-parser", "p2", "p3", "init-attributes"}) {
    EXPECT_NE(interp->val(command), nullptr) << command;
  }
  // The folder handed to initialize_lorvan is put on the search path PATHS.
  EXPECT_NE(std::find(PATHS.begin(), PATHS.end(), dir.path()), PATHS.end());

  // Two commands on one line both run, in order.
  interpret_command_line("(echo a) (echo b)");
  EXPECT_EQ(io.out(), "a\nb\n");

  // An unknown lexicon name is reported on standard error, a null name reports nothing, and
  // neither call writes to standard output.
  print_lexicon_entry("word", std::cout, "nolex");
  print_lexicon_entry("word", std::cout, nullptr);
  EXPECT_EQ(io.err(), "The named object 'nolex' (type=Lexicon) is not found\n");
  EXPECT_EQ(io.out(), "a\nb\n");
}

}  // namespace
}  // namespace lorvan
