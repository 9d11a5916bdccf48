/*
 * Registers the string, conversion, output and integer kinds of the expression language as
 * prototypes with help texts, plus the two word-list commands. charpred_init runs lexp_init first,
 * then the string tests, string conversions and output kinds, then the commands. Last it marks
 * str=, reg-match and in as side-effect free, which needs their prototypes to exist already.
 * intpred_init registers the six integer kinds on its own. Each entry point keeps a static flag,
 * so later calls do nothing.
 */
#include "expr/charpred_init.h"

#include <memory>

#include "command/cmd_interpreter.h"
#include "expr/format_str.h"
#include "expr/int_exps.h"
#include "expr/lexp.h"
#include "expr/lexp_init.h"
#include "expr/output_exps.h"
#include "expr/regexp_exps.h"
#include "expr/str_conversions.h"
#include "expr/str_preds.h"
#include "expr/str_sim.h"
#include "expr/word_list.h"
#include "expr/word_list_exps.h"
#include "expr/word_loops.h"

namespace lorvan {

namespace {

// Registers one default-constructed Kind under its own type_name() with the given help text. Per
// LExp::exp_proto, a name already taken is reported and the new prototype destroyed, so each name
// keeps its first registration.
template <class Kind>
void kind(const char* help) {
  LExp::exp_proto(std::make_unique<Kind>(), nullptr, help);
}

// Kinds that test or look up the input string; as their help texts state, most give 1 or the input
// for true and 0 otherwise.
void register_string_tests() {
  kind<StrIs>(
      "(str= TEXT [:case-sensitive])\n"
      "    Returns 1 if the input string is TEXT (case is ignored unless\n"
      "    :case-sensitive is given), 0 otherwise.");
  kind<StrEq>(
      "(str-eq <lexp1> <lexp2> [:case-sensitive])\n"
      "    Returns 1 if the strings of <lexp1> and <lexp2> are equal, ignoring\n"
      "    case unless :case-sensitive is given.");
  kind<StrStr>(
      "(strstr <lexp1> <lexp2> [:case-sensitive])\n"
      "    Returns 1 if the string of <lexp2> occurs in the string of <lexp1>,\n"
      "    ignoring case unless :case-sensitive is given.");
  kind<StrPrefix>(
      "(str-prefix <lexp1> <lexp2> [:case-sensitive])\n"
      "    Returns 1 if the string of <lexp2> begins with the string of <lexp1>,\n"
      "    ignoring case unless :case-sensitive is given.");
  kind<RegMatch>(
      "(reg-match PATTERN PATTERN ...)\n"
      "    Returns the input string if one of the regular expressions matches\n"
      "    its beginning (end a pattern with $ to match all of it), 0 otherwise.");
  kind<RegSub>(
      "(reg-sub PATTERN REPLACEMENT [g] [SIZE])\n"
      "    Returns the input string with the first match of PATTERN (every\n"
      "    match with g) replaced by REPLACEMENT, in which & stands for the\n"
      "    match and \\1 ... \\9 for its groups. SIZE is the first size of the\n"
      "    result buffer.");
  kind<TranslateWord>(
      "(translate-word [:hashsize N] :table FILE-or-(LINE ...))\n"
      "    The table lines have the form FROM<tab>TO. Returns the translation of\n"
      "    the input string, or the input itself when it has none.");
  kind<InWordList>(
      "(in [:case-sensitive] [:hashsize N | :wordlist NAME] FILE FILE (WORD WORD ...))\n"
      "    Returns the word if the input string is in the list, 0 otherwise.");
  kind<SuffixMatch>(
      "(suffix FILE FILE (SUFFIX SUFFIX ...))\n"
      "    Returns 1 if the input string ends with one of the suffixes, 0 otherwise.");
  kind<ContainToken>(
      "(contain-tokens (TOKEN TOKEN ...) [:case] [:tokenizer NAME])\n"
      "    Returns the first token of the input string that is in the list,\n"
      "    0 if there is none. :case makes the comparison case sensitive.");
  kind<ExistWord>(
      "(exist-word [DELIMITERS] <lexp>)\n"
      "    Returns 1 if <lexp> is true for one of the words of the input string,\n"
      "    which are separated by the DELIMITERS (white space by default).");
  kind<AllWords>(
      "(all-words [DELIMITERS] <lexp>)\n"
      "    Returns the input string if <lexp> is true for all of its words,\n"
      "    which are separated by the DELIMITERS (white space by default).");
  kind<NullStr>(
      "(null-str)\n"
      "    Returns 1 if the input is 0 or the empty string, 0 otherwise.");
  kind<RemovePrefix>(
      "(remove-prefix <lexp>)\n"
      "    Returns the rest of the input string after the prefix given by <lexp>,\n"
      "    0 if the input does not begin with it.");
}

// Kinds that turn the input string, or the result of an optional inner expression, into another
// string or a number.
void register_string_conversions() {
  kind<InverseStr>("(inverse [<lexp>])\n    Reverses the input string.");
  kind<StemWord>("(stem-word [<lexp>])\n    Returns the Porter stem of the input string.");
  kind<LastWord>(
      "(last-word [<lexp>])\n    Returns the part of the input string after its last blank.");
  kind<HTMLEscape>("(html-escape [<lexp>])\n    Encodes the input string as in an HTML form.");
  kind<QuoteWhite>(
      "(quote-white [<lexp>])\n"
      "    Puts the input string in double quotes if it holds white space or\n"
      "    special characters.");
  kind<RemovePunc>(
      "(remove-punc [<lexp>])\n"
      "    Removes the punctuation (except -) from the input string; an\n"
      "    apostrophe after a letter ends it.");
  kind<RemoveChar>(
      "(remove-char CHARS [<lexp>])\n"
      "    Removes the characters of CHARS (ranges such as a-z allowed) from the\n"
      "    input string.");
  kind<FormatStr>(
      "(format ITEM ITEM ...)\n"
      "    Concatenates the ITEMs: strings as they are, (<lexp>)s by their result\n"
      "    on the input.");
  kind<StrSim>(
      "(str-sim <lexp1> <lexp2>)\n"
      "    Returns the trigram similarity of the two strings times 1000.");
}

// Kinds that write to a stream or file, plus the int2str and ent2str conversions; none of them is
// declared side-effect free below.
void register_output_kinds() {
  kind<PrintStr>(
      "(print-str [(<stream-lexp>)] [:prefix P] [:suffix S])\n"
      "    Writes P, the input string and S to the stream (standard output by\n"
      "    default). Returns 0.");
  kind<PadStr>(
      "(pad TEXT [(<stream-lexp>)])\n"
      "    Writes TEXT to the stream (standard output by default). Returns the input.");
  kind<FlushOutput>(
      "(flush-output [(<stream-lexp>)])\n"
      "    Flushes the stream (standard output by default). Returns the input.");
  kind<WriteToFile>(
      "(write-to-file (<file-name-lexp>))\n"
      "    Writes the input string into the file. Returns the input.");
  kind<Int2Str>("(int2str [<lexp>])\n    Converts the input integer to a decimal string.");
  kind<Ent2Str>("(ent2str [<lexp>])\n    Converts the input to a hexadecimal string.");
}

// These go into the command interpreter rather than the LExp maker. enter_commands relies on
// CmdInterpreter::the_interpreter, which lexp_init creates when it is missing.
constexpr CommandDef kCommands[] = {
    {"make-word-list", make_word_list_command,
     "(make-word-list NAME :hashsize SIZE [:case-sensitive] FILE FILE (WORD WORD ...))"},
    {"add-to-word-list", add_to_word_list_command,
     "(add-to-word-list NAME FILE FILE (WORD WORD ...))"},
};

void register_word_list_commands() {
  enter_commands(kCommands);
}

}  // namespace

void charpred_init() {
  // The flag is set before any registration, so a second call, even one made while registering,
  // returns at once instead of reporting every name as a duplicate.
  static bool done = false;
  if (done) return;
  done = true;
  // Must come first: it builds the LExp maker and the command interpreter that the registrations
  // below use.
  lexp_init();
  register_string_tests();
  register_string_conversions();
  register_output_kinds();
  register_word_list_commands();
  // Only registered prototypes can be marked, so this follows the registrations; an unknown name
  // is skipped silently. Every other kind registered here stays effectful, so compiling it raises
  // LExp::effectful_kinds_compiled.
  LExp::declare_side_effect_free({"str=", "reg-match", "in"});
}

// Does not call lexp_init itself; the first exp_proto call reaches it through the LExp maker
// lookup.
void intpred_init() {
  static bool done = false;
  if (done) return;
  done = true;
  kind<IntEq>("(int-eq <lexp1> <lexp2>)\n    Returns 1 if the two integers are equal.");
  kind<IntGt>(
      "(int-gt <lexp1> <lexp2>)\n    Returns 1 if the integer of <lexp1> is greater than that of "
      "<lexp2>.");
  kind<IntDiff>("(int-diff <lexp1> <lexp2>)\n    Returns <lexp1> minus <lexp2>.");
  kind<IntSum>("(int-sum <lexp1> <lexp2>)\n    Returns the sum of <lexp1> and <lexp2>.");
  // These two take an optional inner expression, unlike the two-operand kinds above. None of the
  // six integer kinds is declared side-effect free.
  kind<PlusOne>("(+1 [<lexp>])\n    Returns the input integer plus 1.");
  kind<MinusOne>("(-1 [<lexp>])\n    Returns the input integer minus 1.");
}

}  // namespace lorvan
