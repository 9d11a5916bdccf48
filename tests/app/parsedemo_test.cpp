// Black-box tests of the parsedemo program: options, start-up, the input
// loop and the built-in commands as seen from the outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_parsedemo.h"

namespace lorvan::testsupport {
namespace {

// The exact stderr text the program writes when neither -p nor LORVANPATH gives it a search path;
// it is compared byte for byte, so its wording and its line breaks must stay as they are.
const char kNoSearchPath[] =
    "The search path for data files are not defined.\n"
    " You must use '-p PATHS' option or define the environment\n"
    "variable LORVANPATH\n";

TEST(ParsedemoHarness, RunsTheProgramOfThisBuild) {
  // weakly_canonical removes symlinks and relative parts on both sides, so the check passes only
  // when the helper starts the very binary whose path this build compiled in, and every other test
  // here then exercises that program.
  EXPECT_EQ(std::filesystem::weakly_canonical(parsedemo_path()),
            std::filesystem::weakly_canonical(LORVAN_PARSEDEMO_PATH));
}

TEST(ParsedemoOptions, WithoutASearchPathStopsWithStatusOne) {
  TempDir dir;
  // temp.txt is the default input file (see the next test); an empty out shows that the program
  // stops before it reads any input.
  dir.write("temp.txt", "~(echo never)\n");
  const std::vector<std::vector<std::string>> cases = {
      {"-d"},
      {"-d", "-p"},  // -p as the last argument has no value
  };
  for (const auto& args : cases) {
    RunResult r = run_parsedemo_in(dir, args);
    // args.back() labels the case in a failure message: "-d" for the first case, "-p" for the
    // second.
    EXPECT_EQ(r.status, 1) << args.back();
    EXPECT_EQ(r.err, kNoSearchPath) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
  }
}

TEST(ParsedemoOptions, SearchPathComesFromLorvanpathWithoutP) {
  TempDir data;
  data.write("lorvan.lsp", "(echo started)\n");
  TempDir work;
  work.write("temp.txt", "~(echo hi)");  // the default input file
  // The third argument supplies LORVANPATH. Trace of the expected output: data/lorvan.lsp runs
  // first and prints "started\n"; then the one input line prints the flag "1" because -d is given,
  // and "hi\n" from echo. There is no second flag because the input has no final line break.
  RunResult r = run_parsedemo_in(work, {"-d"}, data.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "started\n1hi\n");
}

TEST(ParsedemoOptions, UnknownArgumentsAreIgnoredAndValuesAreConsumed) {
  TempDir dir;
  dir.write("lorvan.lsp", "");
  dir.write("in.txt", "~(echo hi)");
  // "-e" consumes "-d" as its value, so commands stay off; "-zz" and "x"
  // are not options.
  RunResult r = run_parsedemo_in(dir, {"-zz", "-p", dir.path(), "x", "-file", "in.txt", "-e", "-d"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "0\n");
}

TEST(ParsedemoOptions, InputFileThatCannotBeOpenedGivesStatus255AndItsName) {
  TempDir dir;
  dir.write("lorvan.lsp", "(echo started)");
  // The startup file runs before the input file is opened, so "started\n" reaches stdout even
  // though the run ends with status 255 and an error that names the file and gives the system's
  // reason.
  RunResult r = run_parsedemo_in(dir, {"-p", dir.path(), "-file", "missing.txt"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, "parsedemo: cannot open the input file 'missing.txt': No such file or directory\n");
  EXPECT_EQ(r.out, "started\n");
}

TEST(ParsedemoStartup, MissingStartupFileIsReportedAndEndsWithStatusOne) {
  TempDir dir;
  dir.write("input.txt", "a sentence");
  // With no lorvan.lsp in the folder, the failed load prints its own message, and then the program
  // prints a hint that contains the search path it tried. Both go to stderr, nothing goes to
  // stdout, and the status is 1.
  RunResult r = run_parsedemo_in(dir, {"-p", dir.path(), "-file", "input.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "The file lorvan.lsp cannot be opened\n"
                   "parsedemo: no lorvan.lsp in the working folder or on the search path '" + dir.path() +
                   "'; name the data folder with -p or LORVANPATH\n");
  EXPECT_EQ(r.out, "");
}

TEST(ParsedemoStartup, StartupFileRunsWithoutPromptsAndSkipsBareAtoms) {
  // The arguments are the text of lorvan.lsp, the input and the options. Trace: the quoted "b c"
  // stays one argument, the bare atom foo and the stray ")" are skipped with no message, and ECHO
  // in capitals still runs. The empty input is one empty line, which prints "0\n". No prompt
  // appears anywhere in the output.
  RunResult r = run_parsedemo("(echo a \"b c\")\nfoo\n)\n(ECHO done)", "", {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "a b c\ndone\n0\n");
}

// Each input line gives the value of HAS_COMMANDS, then either the command's
// output or the (here empty) parse result and a line end.
TEST(ParsedemoInputLoop, ResultsPerLine) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> args;
    std::string out;
  };
  // A command line prints only the flag and whatever its commands write, while a sentence line
  // prints the flag and then the parse result with a line end. That is why "~(quote x)\nwords"
  // gives "1" and then "1\n", which reads as "11\n". A final line break adds one more, empty line.
  const Case cases[] = {
      {"command line", "~(echo hi)", {"-d"}, "1hi\n"},
      {"command line then the final empty line", "~(echo hi)\n", {"-d"}, "1hi\n1\n"},
      {"tilde without -d is a sentence", "~(echo hi)", {}, "0\n"},
      {"two sentences and the final empty line", "one\ntwo\n", {}, "0\n0\n0\n"},
      {"no line break at the end", "one\ntwo", {}, "0\n0\n"},
      {"empty input is one empty line", "", {}, "0\n"},
      {"several commands on one line", "~(echo a)(echo b)", {"-d"}, "1a\nb\n"},
      {"a command without output", "~(quote x)\nwords", {"-d"}, "11\n"},
      {"triples of an empty parse", "one\n", {"-t"}, "0\n0\n"},
  };
  for (const Case& c : cases) {
    RunResult r = run_parsedemo("", c.input, c.args);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST(ParsedemoInputLoop, LongLinesAreKeptWhole) {
  const std::string word(3000, 'x');
  // The lines are 3000 and 5000 characters long; each one must be read as a single line. The
  // 5000-character sentence therefore gives exactly one "1\n".
  RunResult r = run_parsedemo("", "~(echo " + word + ")\n" + std::string(5000, 'w') + "\n~(echo end)",
                              {"-d"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "1" + word + "\n1\n1end\n");
}

TEST(ParsedemoCommands, HelpListsMatchingCommandsSortedWithTheirTexts) {
  // Trace: "set-s" matches only set-search-path, and "" prints no entry, only its flag. "?" works
  // like help, and "sh" finds show-attributes and show-commands in sorted order. Each entry is the
  // name, the help text and a blank line.
  RunResult r = run_parsedemo("", "~(help \"set-s\")\n~(help \"\")\n~(? \"sh\")", {"-d"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "1set-search-path\n(set-search-path <paths> <deliminator>) set the search path\n\n"
            "1"  // (help "") lists nothing
            "1show-attributes\n(show-attributes [ ( ATTRIBUTE ATTRIBUTE ... ) ]) show these "
            "attributes when printing parse trees. If the attribute list is empty, all attributes "
            "are shown.\n\n"
            "show-commands\n(show-commands 0|1) turn on/off showing commands\n\n");
}

TEST(ParsedemoCommands, HelpWithoutPatternListsEveryStartupCommand) {
  RunResult r = run_parsedemo("", "~(help)", {"-d"});
  const char* const blocks[] = {
      "?\nsame as 'help'\n\n",
      "classes\n(classes cl) list the classes in the Object Factory\n\n",
      "delete-name-space\n(delete-name-space <NAME>)\n\n",
      "echo\n(echo <strings>) print the strings\n\n",
      "exit\n(exit) exit the interpreter\n\n",
      "help\n(help <regexp>) the comments of symbols matching the regular expression\n\n",
      "load\n(load file) execute the commands in file\n\n",
      "objects\n(objects obj cl) list the objects belonging to cl in the Object Factory\n\n",
      "quote\n(quote <list>) return <list> without evaluating it\n\n",
      "set-current-name-space\n(set-current-name-space <NAME>)\n\n",
      "set-search-path\n(set-search-path <paths> <deliminator>) set the search path\n\n",
      "show-commands\n(show-commands 0|1) turn on/off showing commands\n\n",
      "skip-deleting-name-space\n(skip-deleting-name-space [0|1])\n\n",
      "system\n(system <command>) execute the shell command\n\n",
  };
  // find, not equality: other entries may lie between the blocks, but each startup command must be
  // present, and the positions must not decrease, so the list is sorted.
  std::string::size_type previous = 0;
  for (const char* block : blocks) {
    std::string::size_type at = r.out.find(block);
    ASSERT_NE(at, std::string::npos) << block;
    EXPECT_GE(at, previous) << "out of order: " << block;
    previous = at;
  }
}

TEST(ParsedemoCommands, HelpPatternTheEngineRejectsEndsTheProgram) {
  // "(" is not a valid pattern for the regex engine. The program stops at once with status 1 and
  // the engine's message, after printing only the flag of that line, so the second line never
  // runs.
  RunResult r = run_parsedemo("", "~(help \"(\")\n~(echo not reached)", {"-d"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "regexp(3): unmatched ()\n");
  EXPECT_EQ(r.out, "1");
}

TEST(ParsedemoCommands, ErrorsAreReportedAndTheNextCommandRuns) {
  // An unknown function reports its name and then its arguments on the next line, and the rest of
  // the same line still runs. quote with two arguments fails in the same way, and (echo after)
  // still runs.
  RunResult r = run_parsedemo("", "~(nosuch 1 (2 3)) (echo next)\n~(quote a b)(echo after)", {"-d"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "unknown function nosuch\n1 (2 3)\nquote must take one argument\n");
  EXPECT_EQ(r.out, "1next\n1after\n");
}

TEST(ParsedemoCommands, LoadRunsNestedFilesInOrderAndSkipsMissingOnes) {
  // The fourth argument holds extra files written beside lorvan.lsp. Trace: start, a1, b from the
  // nested load of sub/b.lsp, a2, a message on stderr for nope.lsp, then c and end, and finally
  // "1c" from the input line.
  RunResult r = run_parsedemo("(echo start)\n(load \"a.lsp\" \"nope.lsp\" \"c.lsp\")\n(echo end)",
                              "~(LOAD \"c.lsp\")", {"-d"},
                              {{"a.lsp", "(echo a1)\n(load \"sub/b.lsp\")\n(echo a2)"},
                               {"sub/b.lsp", "(echo b)"},
                               {"c.lsp", "(echo c)"}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "The file nope.lsp cannot be opened\n");
  EXPECT_EQ(r.out, "start\na1\nb\na2\nc\nend\n1c\n");
}

TEST(ParsedemoCommands, ShowCommandsEchoesEachCommandOnStderr) {
  // Once show-commands is on, each later command is printed on stderr before it runs, with nested
  // lists indented by two spaces. (show-commands 0) is still echoed because printing is on when it
  // is read, and (echo y) is not.
  RunResult r = run_parsedemo("", "~(show-commands 1)(echo x)\n~(quote (a (b c) d))(show-commands 0)(echo y)",
                              {"-d"});
  EXPECT_EQ(r.err, "(echo x)\n(quote\n  (a\n    (b c)\n    d))\n(show-commands 0)\n");
  EXPECT_EQ(r.out, "1x\n1y\n");
}

TEST(ParsedemoCommands, SystemOutputComesAfterEarlierOutput) {
  // The shell's lines must appear in the order they were called. This passes only if the program's
  // own buffered output reaches the pipe before each system call runs; otherwise "shell" would
  // come before "before".
  RunResult r = run_parsedemo("(echo before)\n(system \"echo shell\")", "~(echo line)(system \"echo sh2\")",
                              {"-d"});
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "before\nshell\n1line\nsh2\n");
}

// Without a parser p2 and p3 print the bracketed form of an empty tree.
TEST(ParsedemoCommands, SentenceCommandsWithoutAParser) {
  std::string too_many = "~(p2";
  // 1000 words, one more than the limit, so p2 refuses the line with a message but still prints
  // the bracketed empty tree.
  for (int i = 0; i < 1000; ++i) too_many += " w";
  too_many += ")";
  struct Case {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {"p2", "~(p2 John runs)", "1\n", ""},
      {"p2 without words", "~(p2)", "1\n", ""},
      {"p3", "~(p3 \"John runs\")", "1\n", ""},
      {"p3 without text", "~(p3)", "1\n", ""},
      {"p2 refuses more than 999 words", too_many, "1\n", "p2 takes at most 999 words\n"},
  };
  for (const Case& c : cases) {
    RunResult r = run_parsedemo("", c.input, {"-d"});
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
  }
}

TEST(ParsedemoCommands, ExitEndsTheProgramAtOnceWithStatusZero) {
  // exit ends the program in the middle of a line, so (echo b), the second line and the final
  // empty-line flag never appear. An exit in the startup file stops the program before any input
  // is read.
  RunResult from_input = run_parsedemo("", "~(echo a)(exit)(echo b)\n~(echo c)", {"-d"});
  EXPECT_EQ(from_input.status, 0);
  EXPECT_EQ(from_input.err, "");
  EXPECT_EQ(from_input.out, "1a\n");

  RunResult from_startup = run_parsedemo("(echo s)\n(exit)\n(echo t)", "~(echo never)", {"-d"});
  EXPECT_EQ(from_startup.status, 0);
  EXPECT_EQ(from_startup.out, "s\n");
}

// ---- Parsing with a grammar ----
//
// tests/data/app/lorvan.lsp: nouns (N) and verbs (V); a verb takes a noun
// before it as subject (s) and one after it as object (o).  Words have the
// attribute num.

RunResult run_with_grammar(const std::string& input, std::vector<std::string> args) {
  TempDir dir;
  dir.write("input.txt", input);
  // The data folder and the input file are appended after the case's own options.
  for (const char* a : {"-p", LORVAN_APP_TEST_DATA, "-file", "input.txt"}) args.push_back(a);
  return run_parsedemo_in(dir, args);
}

TEST(ParsedemoParsing, EveryOutputFormat) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string out;
  };
  // In the listing, the fifth column is the index of the head or "*" for the root, and the sixth
  // is the relation. Triples print the head, head:relation:dependent categories and the dependent,
  // and a blank line ends each sentence. The "-f" option adds an atts field for each known
  // attribute it names.
  const Case cases[] = {
      {"listing, then the final empty line",
       {},
       "John sees Mary\n",
       "0(\n"
       "1\tJohn\t~\tN\t2\ts\t(gov sees)\n"
       "2\tsees\t~\tV\t*\t\n"
       "3\tMary\t~\tN\t2\to\t(gov sees)\n"
       ")\n"
       "0(\n)\n"},
      {"triples", {"-t"}, "John sees Mary\nJohn runs", "0sees\tV:s:N\tJohn\nsees\tV:o:N\tMary\n\n0runs\tV:s:N\tJohn\n\n"},
      {"shown attributes; unknown names are skipped",
       {"-f", "nosuch num"},
       "John runs",
       "0(\n1\tJohn\t~\tN\t2\ts\t(gov runs)\t(atts (num sg))\n2\truns\t~\tV\t*\t\t(atts (num sg))\n)\n"},
      {"no known attribute names show none",
       {"-f", "nosuch"},
       "John runs",
       "0(\n1\tJohn\t~\tN\t2\ts\t(gov runs)\n2\truns\t~\tV\t*\t\n)\n"},
      {"sentence commands print the bracketed tree",
       {"-d"},
       "~(p3 \"John runs\")\n~(p2 John runs)",
       "1\n( \n  (V runs (root runs)\n    (N John (root John) (relation s))))\n"
       "1\n( \n  (V runs (root runs)\n    (N John (root John) (relation s))))\n"},
  };
  for (const Case& c : cases) {
    RunResult r = run_with_grammar(c.input, c.args);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

}  // namespace
}  // namespace lorvan::testsupport
