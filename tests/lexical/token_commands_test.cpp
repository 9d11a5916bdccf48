// The tokenizer commands run through the interpreter: what each definition
// makes and registers, its argument errors, encoding selection, and trying
// a tokenizer on a file.
#include "lexical/token_commands.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "searchpath.h"
#include "support/captured.h"
#include "support/run_parsedemo.h"
#include "support/runtime.h"

namespace lorvan {
namespace {

using Tokens = std::vector<std::string>;

// Every token of `text`.  A separator tokenizer stops at the token that
// reaches the end, which is kept only when it holds text.
Tokens tokens_of(TokenizerBase& t, const char* text) {
  t.set_string_input(text, -1);
  Tokens out;
  // A non-separator tokenizer ends by returning null; a separator tokenizer is stopped by the
  // finished check instead.
  for (const char* token; (token = t.get_token()) != nullptr;) {
    const bool last = t.separator_mode() && t.finished();
    if (!last || *token != '\0') out.emplace_back(token);
    if (last) break;
  }
  return out;
}

// Each test starts with a fresh "STD" name space, the default encoding
// ASCII, no search path, and both standard streams captured.  Registered
// tokenizers are destroyed with their deleter at the end.
class TokenCommandsTest : public ::testing::Test {
 protected:
  // Each test registers the name-object and tokenizer commands afresh; the encoding and search
  // path are reset here and in the destructor so that no test sees another test's settings.
  TokenCommandsTest() {
    testsupport::start_runtime(nullptr, {namedobj_init, token_init});
    TokenizerBase::defaultEncoding = TokenizerBase::kAscii;
    clear_search_path();
  }
  ~TokenCommandsTest() override {
    forget_tokenizers();
    TokenizerBase::defaultEncoding = TokenizerBase::kAscii;
    clear_search_path();
  }

  // Destroys every registered tokenizer and starts a fresh "STD".
  static void forget_tokenizers() {
    SKIP_DELETING_NAME_SPACE = 0;
    // Removes every name space together with the tokenizers registered in it; STD is then made
    // current again, so later definitions land there.
    delete_all_name_spaces();
    SKIP_DELETING_NAME_SPACE = 1;
    set_current_name_space("STD");
  }
  static void run(const std::string& commands) {
    CmdInterpreter::the_interpreter->interpret(commands.c_str());
  }
  // Runs one command and returns its handler's result.
  void* result_of(const std::string& command) {
    // Unlike run, this parses a single command into a list with the command tokenizer and returns
    // the pointer its handler gave back, such as the tokenizer a definition made, or null.
    auto tokenizer = make_command_tokenizer();
    auto cmd = make_irslist(command.c_str(), tokenizer.get());
    return CmdInterpreter::the_interpreter->interpret_one_cmd(cmd.get());
  }
  static TokenizerBase* named(const char* name) {
    // Looks the name up as a TokenizerBase; a failed look-up through here adds nothing to the
    // error text, which later checks that expect only a command's own messages rely on.
    return static_cast<TokenizerBase*>(get_named_obj(name, "TokenizerBase", 0));
  }

  // Each call returns only the text written since the previous call, so every check sees just the
  // latest command's output.
  std::string err() { return io_.take_err(); }
  std::string out() { return io_.take_out(); }

 private:
  testsupport::Captured io_;
};

TEST_F(TokenCommandsTest, CommandsAreRegisteredOnceWithTheirHelpTexts) {
  // A second call to token_init prints nothing, and each command below is still listed exactly
  // once.
  token_init();  // a second call enters nothing twice
  EXPECT_EQ(err(), "");
  struct Case {
    const char* name;
    const char* help;
  };
  const Case cases[] = {
      {"def-tokenizer",
       "(def-tokenizer <name>\n  white-chars\n  start-chars\n  middle-chars\n  quote-chars\n"
       "  escape-chars\n  comment-chars\n  )\n   defines a tokenizer"},
      {"def-socket-tokenizer",
       "(def-socket-tokenizer <name>\n  white-chars\n  start-chars\n  middle-chars\n"
       "  quote-chars\n  escape-chars\n  comment-chars\n  )\n   defines a socket-tokenizer"},
      {"default-character-encoding",
       "(default-character-encoding [tokenizer] ASCII|DoubleByte|UTF-8)"},
      {"test-tokenizer", "(test-tokenizer TOKENIZER INPUT_STREAM)"},
  };
  for (const Case& c : cases) {
    std::ostringstream listing;
    CmdInterpreter::the_interpreter->list_entries(listing, c.name);
    // list_entries prints the name, the help text and a blank line.
    EXPECT_EQ(listing.str(), std::string(c.name) + "\n" + c.help + "\n\n");
  }
}

// What a definition makes, seen through the tokens it yields.
TEST_F(TokenCommandsTest, DefTokenizerBuildsItsConfigurationFromTheArguments) {
  struct Case {
    const char* what;
    const char* command;
    const char* input;
    Tokens tokens;
  };
  // The six positional atoms are, in order, the white, start, middle, quote, escape and comment
  // characters. Traces: the start character - begins a new token, so a-b gives a and -b, and the
  // two blanks stay together as one token; only the first characters of \xyz and #abc are used; in
  // the separator case the atoms x and y are ignored and each token keeps its separator.
  const Case cases[] = {
      {"white and start classes", R"((def-tokenizer :name t " " "-" "" "" "" ""))",
       "a-b  c", {"a", "-b", "  ", "c"}},
      {"middle class", R"((def-tokenizer :name t " " "" "," "" "" ""))", "1,000 a, b",
       {"1,000", " ", "a", ",", " ", "b"}},
      {"quotes, escape and comment are the first characters",
       R"((def-tokenizer :name t " " "" "" "\"" "\\xyz" "#abc"))", R"("a\"b" x#rest)",
       {"\"a\"b\"", " ", "x", "#rest"}},
      {"empty escape and comment atoms give none",
       R"((def-tokenizer :name t " " "" "" "\"" "" ""))", R"(x#y "a\")", {"x#y", " ", "\"a\\\""}},
      {"long quotes are appended in order",
       R"((def-tokenizer :name t " " "" "" "<>" "" "" :long-quotes ("<!--" "-->" "[[" "]]")))",
       "<!-- a > b --> [[c d]]", {"<!-- a > b -->", " ", "[[c d]]"}},
      {"recursive quotes nest", R"c((def-tokenizer :name t " " "" "" "()" "" "" :recursive "("))c",
       "(a (b) c)", {"(a (b) c)"}},
      {"without :recursive the first closer ends", R"c((def-tokenizer :name t " " "" "" "()" "" ""))c",
       "(a (b) c)", {"(a (b)", " ", "c)"}},
      {"a separator ignores the positional atoms",
       R"((def-tokenizer :separator ";" :name t "x" "y"))", "a;b;c", {"a;", "b;", "c"}},
      {"keywords anywhere, in any letter case",
       R"((def-tokenizer " " "" "" "" "" "" :NAME t))", "a b", {"a", " ", "b"}},
  };
  for (const Case& c : cases) {
    run(c.command);
    EXPECT_EQ(err(), "") << c.what;
    TokenizerBase* t = named("t");
    ASSERT_NE(t, nullptr) << c.what;
    EXPECT_EQ(tokens_of(*t, c.input), c.tokens) << c.what;
    // Clears t so that the next case can define t again without a duplicate-definition report.
    forget_tokenizers();
  }
}

TEST_F(TokenCommandsTest, DefinitionsRegisterTheirClassUnderItsTypeString) {
  void* made = result_of(R"((def-tokenizer :name words " " "" "" "" "" ""))");
  ASSERT_NE(made, nullptr);
  // Looked up as WORDS, the tokenizer named words is still found, and asking for the type
  // Tokenizer is enough to find it.
  EXPECT_EQ(get_named_obj("WORDS", "Tokenizer", 1), made);
  EXPECT_NE(dynamic_cast<Tokenizer*>(named("words")), nullptr);
  EXPECT_EQ(get_named_tokenizer("words"), named("words"));

  void* socket = result_of(R"((def-socket-tokenizer :name sock " " "" "" "" "" ""))");
  ASSERT_NE(socket, nullptr);
  EXPECT_EQ(get_named_obj("sock", "SocketTokenizer", 1), socket);
  EXPECT_EQ(err(), "");
  // The type string also holds "Tokenizer", but a descriptor tokenizer
  // cannot read a stream.
  EXPECT_EQ(get_named_tokenizer("sock"), nullptr);
  EXPECT_EQ(err(),
            "The named object 'sock' is of the type 'SocketTokenizer/TokenizerBase', not the "
            "expected type 'Tokenizer'.\n");
}

TEST_F(TokenCommandsTest, SocketTokenizerReadsItsDescriptor) {
  const char* const commands[] = {
      R"((def-socket-tokenizer :name sock " " "" "," "" "" ""))",
      R"((def-socket-tokenizer :name sock :separator " "))",
  };
  // With , as a middle character, a,b stays one token and the blank is a token of its own; with
  // the blank as the separator, the first token keeps its blank and c comes last.
  const Tokens expected[] = {{"a,b", " ", "c"}, {"a,b ", "c"}};
  for (int i = 0; i < 2; ++i) {
    run(commands[i]);
    auto* t = dynamic_cast<SocketTokenizer*>(named("sock"));
    ASSERT_NE(t, nullptr) << commands[i];
    int fds[2];
    // The five bytes go into a pipe whose write end is then closed, so the tokenizer reads them
    // and then the end of input from the read descriptor.
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "a,b c", 5), 5);
    close(fds[1]);
    t->set_input_descriptor(fds[0]);
    Tokens got;
    // Stops at null, at an empty token, or once the tokenizer reports it has finished, whichever
    // comes first.
    for (const char* token; (token = t->get_token()) != nullptr && *token != '\0';) {
      got.emplace_back(token);
      if (t->finished()) break;
    }
    close(fds[0]);
    EXPECT_EQ(got, expected[i]) << commands[i];
    EXPECT_EQ(err(), "");
    forget_tokenizers();
  }
}

TEST_F(TokenCommandsTest, WrongArgumentCountDefinesNothing) {
  // Five positional atoms, seven, none at all, and five for the socket tokenizer are each refused;
  // a definition needs exactly six.
  const char* const commands[] = {
      R"((def-tokenizer :name t " " "" "" "" ""))",
      R"((def-tokenizer :name t " " "" "" "" "" "" "extra"))",
      R"((def-tokenizer :name t))",
      R"((def-socket-tokenizer :name t " " "" "" "" ""))",
      // :recursive is no keyword of the socket tokenizer: two more atoms.
      R"((def-socket-tokenizer :name t " " "" "" "" "" "" :recursive "("))",
  };
  for (const char* command : commands) {
    EXPECT_EQ(result_of(command), nullptr) << command;
    // The message names def-tokenizer for the socket command as well.
    EXPECT_EQ(err(), "(def-tokenizer ...) incorrect number of arguments\n") << command;
    EXPECT_EQ(named("t"), nullptr) << command;
  }
}

TEST_F(TokenCommandsTest, TokenizersThatCannotBeRegisteredAreNotKept) {
  // Unnamed: made, not registered; nothing is returned and nothing printed.
  EXPECT_EQ(result_of(R"((def-tokenizer " " "" "" "" "" ""))"), nullptr);
  EXPECT_EQ(err(), "");

  run(R"((def-tokenizer :name t " " "" "" "" "" ""))");
  TokenizerBase* first = named("t");
  // T counts as the same name as t, so the socket definition is refused and the first tokenizer is
  // kept with its own classes: , is no white character for it, so a,b stays one token.
  EXPECT_EQ(result_of(R"((def-socket-tokenizer :name T "," "" "" "" "" ""))"), nullptr);
  EXPECT_EQ(err(), "Duplicate definition of T\n");
  EXPECT_EQ(named("t"), first);
  EXPECT_EQ(tokens_of(*first, "a,b c"), (Tokens{"a,b", " ", "c"}));

  // A name with an undefined name-space prefix is refused with its own message and gives null.
  EXPECT_EQ(result_of(R"((def-tokenizer :name nowhere::t " " "" "" "" "" ""))"), nullptr);
  EXPECT_EQ(err(), "The NameSpace nowhere::t is not defined.\n");
}

TEST_F(TokenCommandsTest, DefaultCharacterEncodingSelectsTheDefault) {
  struct Case {
    const char* args;
    int encoding;
    const char* message;
  };
  // Encoding names are accepted quoted or bare and in any letter case; leaving :encoding out or
  // naming an unknown encoding both set ASCII, the latter with a report.
  const Case cases[] = {
      {":encoding \"UTF-8\"", TokenizerBase::kUtf8, ""},
      {":encoding utf-8", TokenizerBase::kUtf8, ""},
      {":encoding doublebyte", TokenizerBase::kDoubleByte, ""},
      {":encoding Ascii", TokenizerBase::kAscii, ""},
      {"", TokenizerBase::kAscii, ""},
      {":encoding latin1", TokenizerBase::kAscii, "Unknown character encoding: 'latin1'\n"},
  };
  for (const Case& c : cases) {
    // Each case starts from DoubleByte, so an ASCII result shows that the command set it rather
    // than left it unchanged.
    TokenizerBase::defaultEncoding = TokenizerBase::kDoubleByte;
    run(std::string("(default-character-encoding ") + c.args + ")");
    EXPECT_EQ(TokenizerBase::defaultEncoding, c.encoding) << c.args;
    EXPECT_EQ(err(), c.message) << c.args;
  }
  // Tokenizers made later take the default.
  run(R"((default-character-encoding :encoding "UTF-8"))"
      R"((def-tokenizer :name t " " "" "" "" "" ""))");
  ASSERT_NE(named("t"), nullptr);
  EXPECT_EQ(named("t")->encoding(), TokenizerBase::kUtf8);
  // Under UTF-8 the two bytes of one encoded character come out as a single token between a and z.
  EXPECT_EQ(tokens_of(*named("t"), "a\xc3\xa9z"), (Tokens{"a", "\xc3\xa9", "z"}));
}

TEST_F(TokenCommandsTest, DefaultCharacterEncodingOfANamedTokenizer) {
  run(R"((def-tokenizer :name t " " "" "" "" "" ""))");
  TokenizerBase* t = named("t");
  ASSERT_NE(t, nullptr);

  // With :tokenizer only the named tokenizer's encoding changes; the default stays ASCII.
  run("(default-character-encoding :tokenizer t :encoding utf-8)");
  EXPECT_EQ(err(), "");
  EXPECT_EQ(t->encoding(), TokenizerBase::kUtf8);
  EXPECT_EQ(TokenizerBase::defaultEncoding, TokenizerBase::kAscii);

  // An unknown or missing name resets the default as well.
  TokenizerBase::defaultEncoding = TokenizerBase::kUtf8;
  run("(default-character-encoding :tokenizer t :encoding ebcdic)");
  EXPECT_EQ(err(), "Unknown character encoding: 'ebcdic'\n");
  EXPECT_EQ(t->encoding(), TokenizerBase::kAscii);
  EXPECT_EQ(TokenizerBase::defaultEncoding, TokenizerBase::kAscii);

  run("(default-character-encoding :tokenizer nope :encoding DoubleByte)");
  EXPECT_EQ(err(), "The named object 'nope' (type=Tokenizer) is not found\n");
  EXPECT_EQ(TokenizerBase::defaultEncoding, TokenizerBase::kAscii);
}

// test-tokenizer reading files found on the search path.
class TestTokenizerTest : public TokenCommandsTest {
 protected:
  // The temporary directory goes on the search path, so test-tokenizer finds token_input.txt by
  // its bare name.
  TestTokenizerTest() { append_to_search_path(dir_.path().c_str()); }

  void write(const char* name, const std::string& content) { dir_.write(name, content); }

  testsupport::TempDir dir_;
};

TEST_F(TestTokenizerTest, PrintsEveryTokenOnItsOwnLine) {
  struct Case {
    const char* what;
    const char* definition;
    std::string content;
    std::string printed;
  };
  // Each token is printed on its own line, and a newline inside a token is written as a backslash
  // followed by n: for example "a  b\nc,\n" gives a, the two blanks, b, \n, c, the comma and \n.
  // An empty file prints nothing.
  const Case cases[] = {
      {"white tokens included, newlines written as \\n",
       R"((def-tokenizer :name t " \n" "" "," "" "" ""))", "a  b\nc,\n",
       "a\n  \nb\n\\n\nc\n,\n\\n\n"},
      {"separator lines, the last without its newline",
       R"((def-tokenizer :name t :separator "\n"))", "one\ntwo\nlast", "one\\n\ntwo\\n\nlast\n"},
      {"separator input ending in the separator", R"((def-tokenizer :name t :separator "\n"))",
       "one\ntwo\n", "one\\n\ntwo\\n\n"},
      {"empty file", R"((def-tokenizer :name t " " "" "" "" "" ""))", "", ""},
  };
  for (const Case& c : cases) {
    write("token_input.txt", c.content);
    run(c.definition);
    run("(test-tokenizer t \"token_input.txt\")");
    EXPECT_EQ(out(), c.printed) << c.what;
    EXPECT_EQ(err(), "") << c.what;
    forget_tokenizers();
  }
}

TEST_F(TestTokenizerTest, EachRunStartsOverAndLeavesNoStreamBehind) {
  write("token_input.txt", "x y");
  run(R"((def-tokenizer :name t " " "" "" "" "" ""))");
  // Two runs on the same file print the tokens twice, so each run reads from the start of the
  // file.
  run("(test-tokenizer t \"token_input.txt\")(test-tokenizer t \"token_input.txt\")");
  EXPECT_EQ(out(), "x\n \ny\nx\n \ny\n");
  Tokenizer* t = get_named_tokenizer("t");
  ASSERT_NE(t, nullptr);
  // After the runs the tokenizer holds no input stream and still accepts string input.
  EXPECT_EQ(t->input_stream(), nullptr);
  EXPECT_EQ(tokens_of(*t, "p q"), (Tokens{"p", " ", "q"}));
  EXPECT_EQ(err(), "");
}

TEST_F(TestTokenizerTest, DashReadsStandardInput) {
  run(R"((def-tokenizer :name t " " "" "" "" "" ""))");
  {
    // TypedInput supplies the standard input only inside this block.
    testsupport::TypedInput typed("from stdin");
    run("(test-tokenizer t \"-\")");
  }
  EXPECT_EQ(out(), "from\n \nstdin\n");
}

TEST_F(TestTokenizerTest, MissingTokenizerOrInputPrintsOnlyTheLookUpReports) {
  write("token_input.txt", "x");
  run(R"((def-socket-tokenizer :name sock " " "" "" "" "" ""))"
      R"((def-tokenizer :name t " " "" "" "" "" ""))");
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"(test-tokenizer nope \"token_input.txt\")",
       "The named object 'nope' (type=Tokenizer) is not found\n"},
      {"(test-tokenizer t \"missing.txt\")", "The file missing.txt cannot be opened\n"},
      {"(test-tokenizer sock \"token_input.txt\")",
       "The named object 'sock' is of the type 'SocketTokenizer/TokenizerBase', not the "
       "expected type 'Tokenizer'.\n"},
  };
  // Each failure leaves the standard output empty and prints only the look-up's report.
  for (const Case& c : cases) {
    run(c.command);
    EXPECT_EQ(out(), "") << c.command;
    EXPECT_EQ(err(), c.message) << c.command;
  }
}

TEST_F(TokenCommandsTest, LongQuoteFromAListTakesTwoAtomsInTurn) {
  auto tokenizer = make_command_tokenizer();
  auto list = make_irslist(R"(("<!--" "-->" "[[" (x)))", tokenizer.get());
  // make_long_quote takes the start and end atoms from the front of the list, so two of the four
  // elements remain.
  LongQuoteRecognizer first = make_long_quote(*list);
  EXPECT_EQ(first.start(), "<!--");
  EXPECT_EQ(first.end(), "-->");
  EXPECT_EQ(list->length(), 2);
  // A list in the end position gives an absent end marker; an exhausted
  // list gives absent markers.
  LongQuoteRecognizer second = make_long_quote(*list);
  EXPECT_EQ(second.start(), "[[");
  EXPECT_EQ(second.end(), "");
  // The list found in the end position is reported in its printed form.
  EXPECT_EQ(err(), "expecting an atom. This is found instead:\n(x)\n");
  LongQuoteRecognizer none = make_long_quote(*list);
  EXPECT_EQ(none.start(), "");
  EXPECT_FALSE(none.isStart("anything"));
}

}  // namespace
}  // namespace lorvan
