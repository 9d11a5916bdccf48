/*
 * Defines the interpreter commands that create, fill, query, clear and print Lexicon objects, and
 * make-str-meaning-proto. make-lexicon registers a new lexicon as a named object; the other
 * lexicon commands find it through take_lexicon, which takes the name off args so the remaining
 * elements are the command's own arguments. lexicon_commands_init enters these commands once and
 * also sets up the lexicon file utility commands.
 */
#include "lexicon/lexicon_commands.h"

#include <iostream>
#include <memory>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "command/named_obj.h"
#include "filestreams.h"
#include "lexicon/ending_table.h"
#include "lexicon/lex_file_utils_commands.h"
#include "lexicon/lexicon.h"
#include "lexicon/str_meaning.h"
#include "searchpath.h"

namespace lorvan {

namespace {

// The largest hash table a lexicon may ask for: far above any word list,
// and small enough that a mistyped size cannot exhaust the memory.
constexpr long kMaxLexiconSize = 1L << 22;

constexpr const char* kMakeLexiconHelp =
    "(make-lexicon <name> <size>)  <name> is the name of the lexicon, which is accessible as a "
    "named object.  <size> is the size of the internal hashtable";
constexpr const char* kLexHelp =
    "(lex <lexicon>  <entry>  ... ...  <entry>)  Load the entries into <lexicon>.";
constexpr const char* kLoadLexHelp =
    "(load-lex <lexicon> <file>) --- load entries in <file> into <lexicon>";
constexpr const char* kLexEntryHelp =
    "(lex-entry lexicon-name word1 word2 ...) print the entries for word1 word2 ... in the "
    "lexicon";
constexpr const char* kClearLexiconHelp =
    "(clear-lexicon lexicon-name) remove the entries in the lexicon (the disk file is "
    "unchanged).";
constexpr const char* kPrintLexHelp =
    "(print-lex <lexicon> [file]) --- print the entries in the lexicon to a file";
constexpr const char* kMakeStrMeaningProtoHelp =
    "(make-str-meaning-proto type) --- define type to be a type of str-meaning.";

// The lexicon named by the first argument (removed), or null after the
// named-object look-up's message.
Lexicon* take_lexicon(IRSlist* args, const char* usage) {
  const char* name = args->get_val();
  if (name == nullptr) {
    std::cerr << "A lexicon name is needed: " << usage << '\n';
    return nullptr;
  }
  return static_cast<Lexicon*>(get_named_obj(name, Lexicon::kTypeName, 1));
}

// The ending table given after :ending-table: a named table, or a new one
// built from a list (then owned by the lexicon).
void attach_ending_table(Lexicon& lexicon, IRSlist* args) {
  // A list builds a new table whose ownership passes to the lexicon; a name is looked up, and a
  // failed look-up passes null to set_ending_table.
  IRSlist* table_arg = args->get_arg(":ending-table", true);
  if (table_arg == nullptr) return;
  if (table_arg->is_list()) {
    auto table = std::make_unique<EndingTable>();
    table->init(table_arg);
    lexicon.own_ending_table(std::move(table));
  } else if (table_arg->val() != nullptr) {
    lexicon.set_ending_table(
        static_cast<EndingTable*>(get_named_obj(table_arg->val(), EndingTable::kTypeName, 1)));
  }
}

// (make-lexicon <name> <size> [:encoding E] [:ending-table T])
void* make_lexicon(IRSlist* args) {
  const char* name = args->get_val(0);
  const char* size_text = args->get_val(1);
  if (name == nullptr || size_text == nullptr) {
    std::cerr << "make-lexicon: expecting " << kMakeLexiconHelp << '\n';
    return nullptr;
  }
  // Both error messages echo size_text, the argument as written, not the parsed number.
  long size = args->get_long_val(1);
  if (size <= 0) {
    std::cerr << "make-lexicon: the size must be a positive number, not " << size_text << '\n';
    return nullptr;
  }
  if (size > kMaxLexiconSize) {
    std::cerr << "make-lexicon: the size " << size_text << " is larger than the limit "
              << kMaxLexiconSize << '\n';
    return nullptr;
  }
  // ASCII stays the encoding unless :encoding gives another.
  const char* encoding = "ASCII";
  args->get_arg_val(":encoding", encoding, true);
  // size lies in 1..4194304 here, so it fits in unsigned.
  auto* lexicon = new Lexicon(static_cast<unsigned>(size), encoding);
  NamedObjEntry* entry = register_named_obj(name, lexicon, Lexicon::kTypeName, delLexicon);
  // When the name is taken the registered object is another one, and the new lexicon is deleted.
  if (entry == nullptr || entry->object != lexicon) {
    delete lexicon;
    return nullptr;
  }
  // The ending table is attached only after registration succeeds, so a failed make-lexicon never
  // builds one.
  attach_ending_table(*lexicon, args);
  return lexicon;
}

// (lex <lexicon> <entry>...)
void* lex(IRSlist* args) {
  Lexicon* lexicon = take_lexicon(args, kLexHelp);
  if (lexicon == nullptr) return nullptr;
  // Every remaining element, atom or list, is passed to add_entry.
  for (IRSlist* e = args->first(); e != nullptr; e = e->next()) lexicon->add_entry(e, true);
  return lexicon;
}

// (load-lex <lexicon> <file> [:no-dup N])
void* load_lex(IRSlist* args) {
  long no_dup = 1;
  // :no-dup defaults to 1 and is removed before take_lexicon, so the lexicon name and the file are
  // the first remaining elements; dropped frees it.
  args->get_arg_long(":no-dup", no_dup, true);
  std::unique_ptr<IRSlist> dropped = args->remove_arg(":no-dup", true);
  Lexicon* lexicon = take_lexicon(args, kLoadLexHelp);
  if (lexicon == nullptr) return nullptr;
  const char* file = args->get_val();
  if (file == nullptr) {
    std::cerr << "load-lex: a file name is needed: " << kLoadLexHelp << '\n';
    return nullptr;
  }
  // The file is found along the search path; when it cannot be opened nothing is loaded.
  std::unique_ptr<std::ifstream> in = open_file_on_search_path(file);
  if (in == nullptr) return nullptr;
  // Any nonzero :no-dup value turns the flag on.
  lexicon->load(*in, no_dup != 0);
  return lexicon;
}

// (lex-entry <lexicon> <word>...)
void* lex_entry(IRSlist* args) {
  Lexicon* lexicon = take_lexicon(args, kLexEntryHelp);
  if (lexicon == nullptr) return nullptr;
  for (const IRSlist* w = args->first(); w != nullptr; w = w->next()) {
    if (w->is_list() || w->val() == nullptr) continue;
    // Lists and textless atoms among the words are skipped; the search result goes to print_entry
    // unchecked.
    lexicon->print_entry(std::cout, lexicon->search_entry(w->val()));
  }
  return lexicon;
}

// (clear-lexicon <lexicon>)
void* clear_lexicon(IRSlist* args) {
  Lexicon* lexicon = take_lexicon(args, kClearLexiconHelp);
  if (lexicon != nullptr) lexicon->clear();
  return lexicon;
}

// (print-lex <lexicon> [file])
void* print_lex(IRSlist* args) {
  Lexicon* lexicon = take_lexicon(args, kPrintLexHelp);
  if (lexicon == nullptr) return nullptr;
  // Once opened, the stream is flushed and released below before the lexicon is returned.
  std::ostream* out = make_ostream(args->get_val());
  if (out == nullptr) return nullptr;
  lexicon->print(*out);
  out->flush();
  release_ostream(out);
  return lexicon;
}

// (make-str-meaning-proto <type>)
void* make_str_meaning_proto_cmd(IRSlist* args) {
  // Exactly one argument is accepted.
  const char* type = args->length() == 1 ? args->get_val(0) : nullptr;
  if (type == nullptr) {
    std::cerr << "make-str-meaning-proto: expecting " << kMakeStrMeaningProtoHelp << '\n';
    return nullptr;
  }
  return make_str_meaning_proto(type);
}

constexpr CommandDef kCommands[] = {
    {"make-lexicon", make_lexicon, kMakeLexiconHelp},
    {"lex", lex, kLexHelp},
    {"load-lex", load_lex, kLoadLexHelp},
    {"lex-entry", lex_entry, kLexEntryHelp},
    {"clear-lexicon", clear_lexicon, kClearLexiconHelp},
    {"print-lex", print_lex, kPrintLexHelp, OnDuplicate::kReplace},
    {"make-str-meaning-proto", make_str_meaning_proto_cmd,
     kMakeStrMeaningProtoHelp, OnDuplicate::kReplace},
};

}  // namespace

void lexicon_commands_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
  // lex_file_utils_commands_init has its own flag, so calling it here also works when it has
  // already run.
  lex_file_utils_commands_init();
}

}  // namespace lorvan
