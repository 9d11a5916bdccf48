/*
 * Implements the interpreter commands that create and configure lexical analyzers and ending
 * tables, and enters them into the command interpreter. Each handler reads its arguments from an
 * IRSlist and finds or registers named objects by name and type. Most handlers return the object
 * they acted on, or null when an argument or object is missing. make-lex-analyzer builds and
 * registers an analyzer; the marker commands and rmli act on an analyzer registered earlier;
 * not-to-remove-punc-marks only sets the global flag that lexical_search() reads.
 */
#include "lexical/lex_analyzer_commands.h"

#include <algorithm>
#include <iostream>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "lexical/lex_analyzer.h"
#include "lexicon/ending_table.h"
#include "lexicon/lexicon.h"
#include "stats/word_seq_counter.h"

namespace lorvan {
namespace {

// The sentence-length hint used when :suggested-sentence-length is absent; it only sizes the
// analyzer's initial room.
constexpr long kDefaultSentenceLength = 64;
// The size given to a new EndingTable that def-endings makes.
constexpr int kEndingRoom = 50;

// The named object whose name follows `key`, reported when missing; null
// when the keyword is absent.
void* object_after(IRSlist* args, const char* key, const char* type) {
  const char* name = nullptr;
  // A missing keyword and a keyword without a value both give null, so the setter receives null
  // and the analyzer stays without that object.
  if (!args->get_arg_val(key, name, true) || name == nullptr) return nullptr;
  return get_named_obj(name, type, 1);
}

// The expression written after `key`, or null.
std::unique_ptr<LExp> expression_after(IRSlist* args, const char* key) {
  IRSlist* e = args->get_arg(key, true);
  return e != nullptr ? LExp::get_exp(e) : nullptr;
}

// Registers `object` under `name`; false (the caller still owns it) when
// the name is taken.
bool register_as(const char* name, void* object, const char* type, ObjDeleter deleter) {
  NamedObjEntry* entry = register_named_obj(name, object, type, deleter);
  // An entry holding a different object means the name was already taken, so a clash is told apart
  // from a fresh registration.
  return entry != nullptr && entry->object == object;
}

// The analyzer named by the first argument, and the first character of the
// second (0 when missing).
LexAnalyzer* analyzer_and_marker(IRSlist* args, char& marker) {
  const char* name = args->get_val();
  const char* text = args->get_val();
  if (name == nullptr || text == nullptr) return nullptr;
  // Only the first character counts: a text "ab" sets 'a', and an empty text sets 0, which turns
  // the marker off.
  marker = text[0];
  return static_cast<LexAnalyzer*>(get_named_obj(name, "LexAnalyzer", 1));
}

}  // namespace

void* make_lex_analyzer(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  long length = kDefaultSentenceLength;
  if (args->get_arg_long(":suggested-sentence-length", length, true)) {
    // For example, 0 becomes 1 and 40000 becomes 32768; the clamped value is both reported and
    // used.
    const long used = std::clamp<long>(length, 1, LexAnalyzer::kPositionLimit);
    if (used != length) {
      std::cerr << "make-lex-analyzer " << name << ": :suggested-sentence-length " << length
                << " is out of range (1 to " << LexAnalyzer::kPositionLimit << "); " << used << " is used\n";
    }
    length = used;
  }
  auto analyzer = std::make_unique<LexAnalyzer>(static_cast<int>(length));
  // :lexicon takes precedence, and :word-list is read only when it is absent, so an analyzer never
  // gets both; a :lexicon naming no object leaves neither set.
  if (args->get_arg(":lexicon", true) != nullptr) {
    analyzer->set_lexicon(static_cast<Lexicon*>(object_after(args, ":lexicon", "Lexicon")));
  } else {
    const char* counter = nullptr;
    if (args->get_arg_val(":word-list", counter, true) && counter != nullptr) {
      analyzer->set_word_list(find_word_seq_counter(counter));
    }
  }
  analyzer->set_rules(
      static_cast<LexRuleList*>(object_after(args, ":lexical-rules", "LexRuleList")));
  analyzer->set_hook(expression_after(args, ":hook"));
  analyzer->set_meaning_selector(expression_after(args, ":meaning-selector"));
  // On a name clash the unique_ptr still owns the analyzer and frees it on return; after a
  // successful registration, release() hands it to the registry, which deletes it with
  // delLexAnalyzer.
  if (!register_as(name, analyzer.get(), "LexAnalyzer", delLexAnalyzer)) return nullptr;
  return analyzer.release();
}

void* set_lex_analyzer_focus_marker(IRSlist* args) {
  char marker = 0;
  LexAnalyzer* analyzer = analyzer_and_marker(args, marker);
  if (analyzer != nullptr) analyzer->focus_marker(marker);
  return analyzer;
}

void* set_lex_analyzer_pos_marker(IRSlist* args) {
  char marker = 0;
  LexAnalyzer* analyzer = analyzer_and_marker(args, marker);
  if (analyzer != nullptr) analyzer->pos_marker(marker);
  return analyzer;
}

void* not_to_remove_punc_marks(IRSlist* args) {
  // Any non-zero number turns the flag on.
  NOT_TO_REMOVE_PUNC_MARKS = args->get_long_val() != 0 ? 1 : 0;
  return nullptr;
}

void* rmli(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  auto* analyzer = static_cast<LexAnalyzer*>(get_named_obj(name, "LexAnalyzer", 1));
  if (analyzer == nullptr) return nullptr;
  // Works on whatever lattice the analyzer last built: shorter overlapping items are deleted, then
  // what is left is printed.
  analyzer->removeRedundant();
  analyzer->print(std::cout);
  return analyzer;
}

void* def_endings(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  // An existing table is extended rather than replaced, so repeated def-endings calls under one
  // name add up their definitions.
  auto* table = static_cast<EndingTable*>(get_named_obj(name, "EndingTable", 0));
  if (table == nullptr) {
    auto made = std::make_unique<EndingTable>(kEndingRoom);
    if (!register_as(name, made.get(), "EndingTable", delEndingTable)) return nullptr;
    table = made.release();
  }
  // Each remaining argument list is one ending definition, added in order.
  for (IRSlist* def = args->first(); def != nullptr; def = def->next()) table->add(def);
  return table;
}

// Each entry gives the command name, its handler and the help text.
constexpr CommandDef kCommands[] = {
    {"make-lex-analyzer", make_lex_analyzer,
     "(make-lex-analyzer <name> <sentence-length>      <name-of-lexicon>      "
     "<name-of-ending-list>      <name-of-lexical-rules>      [ "
     "<hook-to-lexical-items> ])     <name> is the name of the lexical item "
     "analyzer.     <sentence-length> is the estimated maximum length of input "
     "sentences"},
    {"set-lex-analyzer-focus-marker", set_lex_analyzer_focus_marker,
     "(set-lex-analyzer-focus-marker ANALYZER MARKER)."},
    {"set-lex-analyzer-pos-marker", set_lex_analyzer_pos_marker,
     "(set-lex-analyzer-pos-marker ANALYZER MARKER)."},
    {"not-to-remove-punc-marks", not_to_remove_punc_marks, "(not-to-remove-punc-marks 0|1)"},
    {"rmli", rmli, "(rmli LEXANALYZER)."},
    {"def-endings", def_endings, "(def-endings ending1 ...) define a set of endings."},
};

// Must run before the interpreter can recognise any of these command names.
void lex_analyzer_commands_init() {
  enter_commands(kCommands);
}

}  // namespace lorvan
