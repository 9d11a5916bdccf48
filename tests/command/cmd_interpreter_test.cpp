/*
 * Tests the command interpreter end to end. Each test feeds an interpreter command text, a stream,
 * a parsed list or one command, then checks the captured standard output and error. The fixture's
 * interpreter is built first, so it becomes CmdInterpreter::the_interpreter, which execute_command
 * and the macro machinery reach. Tests that change global state (PATHS, macros in a name space,
 * SKIP_DELETING_NAME_SPACE) set it back before they end. The exit test runs in a death-test child
 * process because (exit) ends the process.
 */
#include "command/cmd_interpreter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/tokenizer.h"
#include "searchpath.h"
#include "support/captured.h"
#include "support/run_parsedemo.h"

namespace lorvan {
namespace {

// A fresh interpreter (it becomes the_interpreter) with the standard
// streams captured.
class CmdInterpreterTest : public ::testing::Test {
 protected:
  // A null tokenizer and '(' ')' as list brackets; interactive(0) turns the "> " prompts off, so
  // the captured output holds only what the commands print.
  CmdInterpreterTest() : interp_(nullptr, '(', ')') { interp_.interactive(0); }

  // Each call returns only what was written since the previous call, so consecutive checks see
  // just the newest text.
  std::string out() { return io_.take_out(); }
  std::string err() { return io_.take_err(); }

  // Constructed before any other interpreter in the test, which is what makes it the_interpreter.
  CmdInterpreter interp_;

 private:
  testsupport::Captured io_;
};

// A handler whose function pointer serves as an identity to compare with val(); it returns the
// first argument text.
void* first_text(IRSlist* args) { return const_cast<char*>(args->top_val()); }
// A second, distinct handler pointer, used to see whether an entry was replaced or kept.
void* other_handler(IRSlist*) { return nullptr; }

TEST_F(CmdInterpreterTest, FirstInterpreterIsTheInterpreter) {
  EXPECT_EQ(CmdInterpreter::the_interpreter, &interp_);
  // Constructing a later interpreter does not take over the_interpreter.
  CmdInterpreter second(nullptr, '(', ')');
  EXPECT_EQ(CmdInterpreter::the_interpreter, &interp_);
}

TEST_F(CmdInterpreterTest, BuiltInCommandsAndTheirHelpTexts) {
  // With a null pattern every command is listed in name order, each as name line, help line and
  // empty line; "?" sorts first.
  interp_.list_entries(std::cout, nullptr);
  EXPECT_EQ(out(),
            "?\nsame as 'help'\n\n"
            "echo\n(echo <strings>) print the strings\n\n"
            "exit\n(exit) exit the interpreter\n\n"
            "help\n(help <regexp>) the comments of symbols matching the regular expression\n\n"
            "load\n(load file) execute the commands in file\n\n"
            "quote\n(quote <list>) return <list> without evaluating it\n\n"
            "set-search-path\n(set-search-path <paths> <deliminator>) set the search path\n\n"
            "show-commands\n(show-commands 0|1) turn on/off showing commands\n\n"
            "system\n(system <command>) execute the shell command\n\n");
  // "?" and "help" are two names for the same handler.
  EXPECT_EQ(interp_.val("help"), interp_.val("?"));
}

// The pattern must match at the start of a name, and an empty match does not count, so "" lists
// nothing.
TEST_F(CmdInterpreterTest, HelpPatternsAreAnchoredAndNeedANonEmptyMatch) {
  struct Case {
    const char* command;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"(help \"s\")", {"set-search-path", "show-commands", "system"}},
      {"(help \"^e\")", {"echo", "exit"}},
      {"(help \"x\")", {}},  // "exit" contains x, but not at the start
      {"(help \"\")", {}},
      {"(help \"(lo|qu)\")", {"load", "quote"}},
      {"(HELP \"E\")", {}},  // names match case-sensitively
  };
  for (const Case& c : cases) {
    interp_.interpret(c.command);
    // The listing comes in groups of three lines; only the first line of each group, the name, is
    // kept.
    std::istringstream listing(out());
    std::vector<std::string> names;
    for (std::string line; std::getline(listing, line);) {
      names.push_back(line);
      std::getline(listing, line);  // help text
      std::getline(listing, line);  // empty line
    }
    EXPECT_EQ(names, c.names) << c.command;
  }
}

TEST_F(CmdInterpreterTest, CommandTableIgnoresCaseKeepsFirstAndCanReplaceOrDelete) {
  // Entered as "My-Cmd"; lookups ignore case, and the listing keeps this spelling.
  interp_.enter("My-Cmd", first_text, "(my-cmd x) first");
  EXPECT_EQ(interp_.val("MY-CMD"), first_text);
  // A null name finds nothing.
  EXPECT_EQ(interp_.val(nullptr), nullptr);

  // enter() on an existing name, in any case, reports the duplicate and leaves the first handler
  // in place.
  interp_.enter("my-cmd", other_handler, "second");
  EXPECT_EQ(err(), "Duplicate definition of my-cmd\n");
  EXPECT_EQ(interp_.val("my-cmd"), first_text);

  // re_enter() replaces both handler and help text silently, but the stored name keeps its first
  // spelling, as the listing shows.
  interp_.re_enter("MY-cmd", other_handler, "replaced");
  EXPECT_EQ(err(), "");
  EXPECT_EQ(interp_.val("my-cmd"), other_handler);
  interp_.list_entries(std::cout, "My");
  EXPECT_EQ(out(), "My-Cmd\nreplaced\n\n");

  // del() removes just this entry; an unknown command then reports its name, followed by its
  // argument line, empty here.
  interp_.del("my-CMD");
  EXPECT_EQ(interp_.val("my-cmd"), nullptr);
  EXPECT_NE(interp_.val("echo"), nullptr);  // the others stay
  interp_.interpret("(my-cmd)");
  EXPECT_EQ(err(), "unknown function my-cmd\n\n");
}

// A module's table goes in row by row; a row marked kReplace replaces an
// earlier command silently, any other keeps the first and reports the second.
TEST_F(CmdInterpreterTest, CommandTablesEnterInOrderKeepingOrReplacingDuplicates) {
  // The second row has no help text; the last row carries kReplace, so it overrides tbl-b while
  // the plain duplicate TBL-A is rejected.
  static constexpr CommandDef kTable[] = {
      {"tbl-a", first_text, "(tbl-a) first"},
      {"tbl-b", first_text, nullptr},
      {"TBL-A", other_handler, "(tbl-a) kept out"},
      {"tbl-b", other_handler, "(tbl-b) replaced", OnDuplicate::kReplace},
  };
  enter_commands(kTable, interp_);
  // Only the rejected row is reported, under the spelling it was given in.
  EXPECT_EQ(err(), "Duplicate definition of TBL-A\n");
  EXPECT_EQ(interp_.val("tbl-a"), first_text);
  EXPECT_EQ(interp_.val("tbl-b"), other_handler);
  interp_.list_entries(std::cout, "tbl");
  // tbl-b shows the replacing row's help text, not an empty one.
  EXPECT_EQ(out(), "tbl-a\n(tbl-a) first\n\ntbl-b\n(tbl-b) replaced\n\n");
}

TEST_F(CmdInterpreterTest, OnlyListsAtTopLevelAreExecuted) {
  // The bare atom foo, the stray ")" and the empty "()" are skipped silently; the command name is
  // found in any case, and echo joins its arguments with single spaces.
  interp_.interpret("(echo a \"b c\")\nfoo\n)\n()\n(ECHO 1,000 x)");
  EXPECT_EQ(out(), "a b c\n1,000 x\n");
  EXPECT_EQ(err(), "");
}

TEST_F(CmdInterpreterTest, UnknownCommandsAreReportedAndReadingGoesOn) {
  // Errors do not stop reading: an unknown name prints its remaining arguments, and a list in head
  // position prints the "expecting an atom" message and is then reported as the unknown function
  // nil.
  interp_.interpret("(nosuch 1 (2 3)) (echo next) ((a) b) (echo last)");
  EXPECT_EQ(err(),
            "unknown function nosuch\n1 (2 3)\n"
            "expecting an atom. This is found instead:\n(a)\n"
            "unknown function nil\nb\n");
  EXPECT_EQ(out(), "next\nlast\n");
}

TEST_F(CmdInterpreterTest, UnterminatedListAtTheEndIsExecuted) {
  // At the end of the text the open lists are closed and the command runs; echo prints the inner
  // list as "(b)".
  interp_.interpret("(echo a (b");
  EXPECT_EQ(out(), "a (b)\n");
}

// A truncated command file is named; its last command still runs, and a
// complete file or command text says nothing.
TEST_F(CmdInterpreterTest, FileEndingInsideAnUnclosedListIsNamed) {
  // Case 1 is cut inside a list, case 2 hides the open list in a ';' comment, case 3 keeps "("
  // inside a string, and case 4 is empty; only case 1 is reported.
  struct Case {
    const char* text;
    const char* out;
    const char* err;
  } cases[] = {
      {"(echo a)\n(echo b (c", "a\nb (c)\n", "The file cut.lsp ends inside an unclosed list\n"},
      {"(echo a) ; (echo b", "a\n", ""},
      {"(echo \"(\")", "(\n", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::istringstream file(c.text);
    interp_.interpret_file(file, "cut.lsp");
    EXPECT_EQ(out(), c.out) << c.text;
    EXPECT_EQ(err(), c.err) << c.text;
  }
  // Text given to interpret() rather than read as a file gets no truncation message.
  interp_.interpret("(echo a (b");
  EXPECT_EQ(err(), "");
}

TEST_F(CmdInterpreterTest, InteractivePromptsBeforeEachCommandAndEndsWithALineEnd) {
  interp_.interactive(1);
  // A prompt precedes each command, and one more prompt plus a line end follows the last, so two
  // commands give three prompts.
  interp_.interpret("(echo a)\n(echo b)\n");
  EXPECT_EQ(out(), "> a\n> b\n> \n");
}

TEST_F(CmdInterpreterTest, ShowCommandsEchoesInIndentedForm) {
  // While echoing is on, each command is written to standard error with two spaces of indent per
  // nesting level; the (show-commands 0) that turns it off is echoed too.
  interp_.interpret("(show-commands 1)(quote (a b (c d) e))(show-commands 0)(echo q)");
  EXPECT_EQ(err(), "(quote\n  (a b\n    (c d)\n    e))\n(show-commands 0)\n");
  EXPECT_EQ(out(), "q\n");
  EXPECT_EQ(interp_.show_commands(), 0);

  // With the argument missing, get_long_val reports the error, echoing ends up off, and (echo r)
  // is therefore not echoed.
  interp_.interpret("(show-commands 1)(show-commands)(echo r)");
  EXPECT_EQ(err(), "(show-commands)\nIRSlist::get_long_val expecting a string\n");
  EXPECT_EQ(interp_.show_commands(), 0);
}

TEST_F(CmdInterpreterTest, EchoOfADeeplyNestedCommandKeepsItsLinesShort) {
  constexpr int kDepth = 3000;
  std::string command = "(quote";
  std::string echo = "(quote";
  for (int level = 1; level <= kDepth; ++level) {
    command += " (x";
    // The indent grows by two spaces per level up to level 32 and then stays at 64 spaces: level 1
    // gets 2 spaces, and levels 32 and 3000 both get 64.
    echo.append("\n").append(2 * static_cast<std::size_t>(std::min(level, 32)), ' ').append("(x");
  }
  // All closing brackets come at the end of the last line, one per open list plus the one for
  // quote.
  command += std::string(kDepth + 1, ')');
  echo += std::string(kDepth + 1, ')') + "\n";
  interp_.interpret(("(show-commands 1)" + command + "(show-commands 0)").c_str());
  EXPECT_EQ(err(), echo + "(show-commands 0)\n");
}

TEST_F(CmdInterpreterTest, InterpretOneCmdReturnsTheHandlersResult) {
  auto t = make_command_tokenizer();
  // make_irslist parses the text into a list with the given tokenizer.
  auto cmd = make_irslist("(quote (a b))", t.get());
  // quote hands back its single argument unevaluated, so a list comes back as an IRSlist*.
  auto* list = static_cast<IRSlist*>(interp_.interpret_one_cmd(cmd.get()));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->length(), 2);
  EXPECT_STREQ(list->get_val(1), "b");

  cmd = make_irslist("(QUOTE word)", t.get());
  // With an atom argument the result is its text.
  EXPECT_STREQ(static_cast<const char*>(interp_.interpret_one_cmd(cmd.get())), "word");

  // Too many and too few arguments both give null and the same message.
  for (const char* bad : {"(quote a b)", "(quote)"}) {
    cmd = make_irslist(bad, t.get());
    EXPECT_EQ(interp_.interpret_one_cmd(cmd.get()), nullptr) << bad;
    EXPECT_EQ(err(), "quote must take one argument\n") << bad;
  }
}

TEST_F(CmdInterpreterTest, InterpretListRunsAndConsumesEachCommand) {
  auto t = make_command_tokenizer();
  auto list = make_irslist("((echo a) (nosuch) (echo b))", t.get());
  // Each element is run as a command and removed from the list, so it ends empty; a failing
  // element does not stop the rest.
  interp_.interpret(list.get());
  EXPECT_EQ(out(), "a\nb\n");
  EXPECT_EQ(err(), "unknown function nosuch\n\n");
  EXPECT_EQ(list->length(), 0);
  // A null list is accepted with no output.
  interp_.interpret(static_cast<IRSlist*>(nullptr));
}

TEST_F(CmdInterpreterTest, NestedLoadKeepsTheOuterArgumentsValid) {
  testsupport::TempDir dir;
  // b.lsp's long command uses up reading space while the outer load still needs its later file
  // names. "done" and c.lsp running afterwards show that those names stayed intact.
  dir.write("a.lsp", "(echo a1)\n(load \"" + dir.file("b.lsp") + "\")\n(echo a2)");
  dir.write("b.lsp", "(echo b (with many words to fill the arena))");
  dir.write("c.lsp", "(echo c)");
  const std::string command = "(LOAD \"" + dir.file("a.lsp") + "\" \"" + dir.file("nope.lsp") +
                              "\" \"" + dir.file("c.lsp") + "\")(echo done)";
  // load takes several files in order; a file that cannot be opened is reported, and loading goes
  // on with the next.
  interp_.interpret(command.c_str());
  EXPECT_EQ(out(), "a1\nb (with many words to fill the arena)\na2\nc\ndone\n");
  EXPECT_EQ(err(), "The file " + dir.file("nope.lsp") + " cannot be opened\n");
}

TEST_F(CmdInterpreterTest, CommandsAreReadWithTheGivenTokenizersConfiguration) {
  // A tokenizer where ';' is no comment: the copy made for each stream keeps
  // that configuration.
  Tokenizer t(" \t\n\r", "();", "();,", "\"", '\\', 0, 4096, 512);
  CmdInterpreter custom(&t, '(', ')');
  custom.interactive(0);
  custom.interpret("(echo a;b)");
  EXPECT_EQ(out(), "a ; b\n");
}

TEST_F(CmdInterpreterTest, SetSearchPathReplacesThePath) {
  // PATHS is global, so it is saved here and restored at the end.
  const std::vector<std::string> saved = PATHS;
  struct Case {
    const char* command;
    std::vector<std::string> paths;
  };
  // Cases: an explicit delimiter; the ':' default, with empty segments dropped; a repeated entry
  // kept once. "." comes first in each of these, while no argument at all leaves the path empty.
  const Case cases[] = {
      {"(set-search-path \"/x;/y\" \";\")", {".", "/x", "/y"}},
      {"(set-search-path \"::/a::/b:\")", {".", "/a", "/b"}},
      {"(set-search-path \"/a:/a\")", {".", "/a"}},
      {"(set-search-path)", {}},
  };
  for (const Case& c : cases) {
    interp_.interpret(c.command);
    EXPECT_EQ(PATHS, c.paths) << c.command;
  }
  PATHS = saved;
}

// Expands to a fixed text and remembers how many arguments it was given.
class FixedMacro : public Macro {
 public:
  // arg_count_ points to a counter owned by the test, which reads it after the macro runs.
  FixedMacro(std::string text, int* arg_count) : text_(std::move(text)), arg_count_(arg_count) {}
  const char* instantiate(const char*, IRSlist* args) override {
    *arg_count_ = args->length();
    return text_.c_str();
  }

 private:
  std::string text_;
  int* arg_count_;
};

TEST_F(CmdInterpreterTest, MacrosComeFirstAndRunWithoutPrompts) {
  // defmacro() enters the macro into the current name space, so a name space is selected first.
  set_current_name_space("macro-test");
  int greet_args = -1, echo_args = -1;
  defmacro("greet", new FixedMacro("(echo hello) (echo again)", &greet_args));

  interp_.interactive(1);
  // The expansion's two commands run with no prompts between them, just one prompt before the call
  // and the closing one, and interactive mode is restored afterwards.
  interp_.interpret("(GREET x (y z))");
  EXPECT_EQ(out(), "> hello\nagain\n> \n");
  EXPECT_EQ(greet_args, 2);
  EXPECT_EQ(interp_.interactive(), 1);

  interp_.interactive(0);
  // A macro named echo is tried before the built-in command, so (echo hidden) prints nothing.
  defmacro("echo", new FixedMacro("(show-commands 0)", &echo_args));
  interp_.interpret("(echo hidden)");
  EXPECT_EQ(out(), "");
  EXPECT_EQ(echo_args, 1);

  // With skipping off, deleting the name spaces destroys the macros, and the built-in echo is
  // reached again.
  SKIP_DELETING_NAME_SPACE = 0;  // destroys the macros
  delete_all_name_spaces();
  // Set back to skipping, the state the other tests start from.
  SKIP_DELETING_NAME_SPACE = 1;
  interp_.interpret("(echo visible)");
  EXPECT_EQ(out(), "visible\n");
}

TEST_F(CmdInterpreterTest, ExecuteCommandUsesTheInterpreter) {
  // execute_command runs the text on the_interpreter, which is the fixture's interpreter.
  execute_command("(echo via execute_command)");
  EXPECT_EQ(out(), "via execute_command\n");
}

// Deleter for the registered ints; it writes the value, so the output shows the order of deletion.
void report_deletion(void* object) {
  std::fprintf(stderr, "deleted %d\n", *static_cast<int*>(object));
}

// Globals, because the objects must outlive the function that registers them, up to the exit.
int one = 1;
int two = 2;

// With skipping off, (exit) deletes the name spaces, running each deleter, and ends the process
// before "not reached" or "still running" is printed.
void register_two_and_exit() {
  CmdInterpreter interp(nullptr, '(', ')');
  interp.interactive(0);
  set_current_name_space("exit-test");
  register_named_obj("one", &one, "int", report_deletion);
  register_named_obj("two", &two, "int", report_deletion);
  SKIP_DELETING_NAME_SPACE = 0;
  interp.interpret("(exit)(echo not reached)");
  std::fprintf(stderr, "still running\n");
}

TEST(CmdInterpreterExit, DeletesTheNameSpacesAndExitsWithStatusZero) {
  // The anchored pattern requires exactly these lines: deleters run in reverse registration order,
  // two before one.
  EXPECT_EXIT(register_two_and_exit(), ::testing::ExitedWithCode(0), "^deleted 2\ndeleted 1\n$");
}

}  // namespace
}  // namespace lorvan
