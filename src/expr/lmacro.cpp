/*
 * Implements textual macros: defmacro stores a parameter list and a body printed back to text, and
 * instantiate turns a call's arguments into texts, re-reads the body token by token and swaps
 * parameter names for those texts. Argument texts and the expansion share the expansion_ buffer,
 * which each instantiate clears before building anything. debug-macro sets DEBUG_MACRO, which
 * instantiate checks to decide whether to print an expansion.
 */
#include "expr/lmacro.h"

#include <cctype>
#include <iostream>
#include <memory>

#include "command/cmd_interpreter.h"
#include "command/irslist.h"
#include "lexical/tokenizer.h"
#include "strfuncs.h"

namespace lorvan {

// Empty means no printing, "*" means every macro, and anything else names one macro, compared
// without case.
std::string DEBUG_MACRO;

namespace {

constexpr std::size_t kExpansionBlock = 1024;

bool starts_with_letter(const char* s) {
  return std::isalpha(static_cast<unsigned char>(s[0])) != 0;
}

// Whether the expansions of macro `name` are to be printed.
bool debugging(const std::string& name) {
  return !DEBUG_MACRO.empty() &&
         (DEBUG_MACRO == "*" || strcasecmp(DEBUG_MACRO.c_str(), name.c_str()) == 0);
}

}  // namespace

// A parameter written as a list takes the list's first value as its name and receives all the
// elements of its argument.
LMacro::LMacro(const IRSlist& params, std::string body)
    : body_(std::move(body)), expansion_(kExpansionBlock) {
  for (const IRSlist* p = params.first(); p != nullptr; p = p->next()) {
    const char* name = p->is_list() ? p->get_val(0) : p->val();
    params_.push_back({name != nullptr ? name : "", p->is_list()});
  }
}

// Arguments pair with parameters in order; with fewer arguments the texts stop short, and extra
// arguments are never read.
std::vector<const char*> LMacro::argument_texts(IRSlist* args) {
  std::vector<const char*> texts;
  const IRSlist* a = args->first();
  for (const Param& p : params_) {
    if (a == nullptr) break;
    if (p.is_list) {
      for (const IRSlist* e = a->first(); e != nullptr; e = e->next()) {
        e->print(expansion_);
        expansion_.push('\n');
      }
      texts.push_back(expansion_.finish());
    } else {
      a->print(expansion_);
      texts.push_back(expansion_.finish());
    }
    a = a->next();
  }
  return texts;
}

const char* LMacro::replacement(const char* word,
                                const std::vector<const char*>& texts) const {
  for (std::size_t i = 0; i < params_.size(); ++i) {
    // A parameter without an argument expands to "", so its name vanishes from the body.
    if (strcasecmp(word, params_[i].name.c_str()) == 0) return i < texts.size() ? texts[i] : "";
  }
  return nullptr;
}

const char* LMacro::instantiate(const char* name, IRSlist* args) {
  const int count = args->length();
  // A wrong count is only reported; expansion goes on with whatever pairs there are.
  if (count != static_cast<int>(params_.size())) {
    std::cerr << "Expecting " << params_.size() << " arguments for '" << name
              << "'. Found: " << count << "\n";
  }
  expansion_.clear();
  const std::vector<const char*> texts = argument_texts(args);
  std::unique_ptr<Tokenizer> reader = make_command_tokenizer();
  reader->set_string_input(body_.c_str());
  while (char* token = reader->get_token()) {
    const char c = token[0];
    const char* text = nullptr;
    // Only tokens starting with a letter can be parameters; parentheses and white space pass
    // unchanged, and every other token is written back through quote_white.
    if (starts_with_letter(token)) text = replacement(token, texts);
    if (text != nullptr) {
      expansion_.push(text);
    } else if (c == '(' || c == ')' || reader->is_white(c)) {
      expansion_.push(token);
    } else {
      expansion_.push(StrBufs::quote_white(token_text(*reader, token)));
    }
  }
  const char* expansion = expansion_.finish();
  if (debugging(this->name())) {
    std::cerr << "Expand macro: " << this->name() << "\n" << expansion << "\n";
  }
  return expansion;
}

void* defmacro_command(IRSlist* args) {
  const char* name = args->get_val();
  if (name == nullptr) return nullptr;
  std::unique_ptr<IRSlist> params(args->remove_first());
  if (params == nullptr) return nullptr;
  // A single atom with a value is refused as a parameter list.
  if (!params->is_list() && params->val() != nullptr) {
    std::cerr << "defmacro " << name << ": the parameters must be a list\n";
    return nullptr;
  }
  StrBufs body;
  for (const IRSlist* e = args->first(); e != nullptr; e = e->next()) {
    e->print(body);
    body.push('\n');
  }
  // The macro copies the parameter names into its own strings, so params may be freed on return.
  defmacro(name, new LMacro(*params, body.finish()));
  return nullptr;
}

void* debug_macro_command(IRSlist* args) {
  const char* name = args->get_val();
  // Without a name the string becomes empty, which turns the printing off.
  DEBUG_MACRO = name != nullptr ? name : "";
  return nullptr;
}

constexpr CommandDef kCommands[] = {
    {"defmacro", defmacro_command, "(defmacro name (parameters) LExp) define a macro."},
    {"debug-macro", debug_macro_command,
     "(debug-macro [name]) print expanded instances of the macro"},
};

void lmacro_init() {
  static bool done = false;
  if (done) return;
  done = true;
  enter_commands(kCommands);
}

}  // namespace lorvan
