/*
 * Implements the evaluate and tree2deps commands and enters them, with the alias ev, into the
 * interpreter. evaluate opens a key file and an answer file and pairs their structures through two
 * DepsFileReaders. It feeds each pair to one DepCmp run, then prints the run's totals. tree2deps
 * reads phrase-structure trees with a named or local tokenizer and converts each with a PS2Dep
 * built from the remaining arguments. It may apply a named modifier, then prints each result.
 * InputFile ties each opened stream to its release.
 */
#include "deptree/eval_commands.h"

#include <iostream>
#include <memory>
#include <string>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "deptree/dep_cmp.h"
#include "deptree/deps.h"
#include "deptree/deps_file_reader.h"
#include "deptree/phrase_tree_reader.h"
#include "deptree/ps2dep.h"
#include "deptree/tree_modifier.h"
#include "filestreams.h"
#include "lexical/token_commands.h"

namespace lorvan {

namespace {

constexpr std::size_t kArenaSize = 4096;
constexpr std::size_t kInputSize = 512;

// A condition argument: an expression, or none for an atom or no argument.
std::unique_ptr<LExp> condition(IRSlist* e) {
  // Only lists compile; an atom or a missing argument gives no condition.
  return e != nullptr && e->is_list() ? LExp::get_exp(e) : nullptr;
}

// An input stream given back to make_istream's owner when done.
struct InputFile {
  explicit InputFile(const char* name) : stream(make_istream(name)) {}
  ~InputFile() { release_istream(stream); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  // Null when make_istream fails; callers check it before reading.
  std::istream* stream;
};

// Reads trees with `tokenizer` and prints their conversions.
void convert_trees(TokenizerBase& tokenizer, const char* file, const PS2Dep& converter,
                   const TreeModifier* rules) {
  PhraseTreeReader reader(tokenizer, file);
  int count = 0;
  while (std::unique_ptr<IRSlist> tree = reader.next()) {
    // Atoms from the reader are skipped and do not advance the count.
    if (!tree->is_list()) continue;
    std::cout << ";;" << ++count << '\n';
    Deps deps;
    int counter = 1;
    converter.convert(*tree, deps, counter);
    if (rules != nullptr) rules->apply_rules(deps.tree());
    deps.print(std::cout, nullptr);
    std::cout << '\n';
  }
}

}  // namespace

void* evaluate(IRSlist* args) {
  const std::string key_name = args->top_val() != nullptr ? args->get_val() : "";
  // The key name is taken before the answer name, and an empty name from either stops the command.
  const std::string answer_name = args->top_val() != nullptr ? args->get_val() : "";
  if (key_name.empty() || answer_name.empty()) {
    std::cerr << "evaluate: the key file and the answer file are needed\n";
    return nullptr;
  }
  // Exactly three remaining arguments enable the key and answer conditions; with fewer, only the
  // reversible condition is used. Example: (evaluate k a c) uses c only, while (evaluate k a c1 c2
  // c3) uses all three.
  const bool scoped = args->length() == 3;
  std::unique_ptr<LExp> reversible = condition(args->nth(0));
  std::unique_ptr<LExp> key_cond = scoped ? condition(args->nth(1)) : nullptr;
  std::unique_ptr<LExp> answer_cond = scoped ? condition(args->nth(2)) : nullptr;
  InputFile key_file(key_name.c_str());
  InputFile answer_file(answer_name.c_str());
  // The run is built only after both files have opened.
  if (key_file.stream == nullptr || answer_file.stream == nullptr) return nullptr;
  DepCmp run(std::move(reversible), std::move(key_cond), std::move(answer_cond));
  DepsFileReader keys(*key_file.stream, key_name.c_str());
  DepsFileReader answers(*answer_file.stream, answer_name.c_str());
  Deps key;
  Deps answer;
  while (keys.next(key) && answers.next(answer)) run.evaluate(key, answer, std::cout);
  run.print_results(std::cout);
  return nullptr;
}

void* tree2deps(IRSlist* args) {
  // The options are removed first so that only the head-rule and relation lists are left for
  // converter.init.
  const char* file_arg = args->remove_val(":file", true);
  const char* rules_arg = args->remove_val(":rules", true);
  const char* tokenizer_arg = args->remove_val(":tokenizer", true);
  if (file_arg == nullptr) {
    std::cerr << "tree2deps: :file is needed\n";
    return nullptr;
  }
  const std::string file = file_arg;
  PS2Dep converter;
  converter.init(args);
  const TreeModifier* rules = nullptr;
  if (rules_arg != nullptr) {
    rules = find_tree_modifier(rules_arg);
    // An unknown modifier name ends the command before the file is opened.
    if (rules == nullptr) return nullptr;
  }
  Tokenizer* named = tokenizer_arg != nullptr ? get_named_tokenizer(tokenizer_arg) : nullptr;
  if (tokenizer_arg != nullptr && named == nullptr) return nullptr;
  InputFile in(file.c_str());
  if (in.stream == nullptr) return nullptr;
  if (named != nullptr) {
    // The named tokenizer's previous stream is restored afterwards, so later users of that
    // tokenizer read from where they were.
    std::istream* before = named->input_stream();
    named->set_input_stream(in.stream);
    convert_trees(*named, file.c_str(), converter, rules);
    named->set_input_stream(before);
  } else {
    // A '\0' comment byte gives ';' no comment meaning in the trees read here.
    Tokenizer own(" \t\n\r", "();", "();", "\"", '\\', '\0', kArenaSize, kInputSize);
    own.set_input_stream(in.stream);
    convert_trees(own, file.c_str(), converter, rules);
  }
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"evaluate", evaluate,
     "(evaluate <key-deps> <answer-deps> <reversible-cond> <key-cond> <answer-cond>) "
     "compares the dependency trees in <key-deps> and <answer-deps> and print out the "
     "differences and evaluation scores."},
    {"ev", evaluate, "Same as evaluate"},
    {"tree2deps", tree2deps, "(tree2deps)"},
};

void eval_commands_init() {
  enter_commands(kCommands);
}

}  // namespace lorvan
