// Lexical analysis with and without a rule list (words per second): every
// sentence of the English dev treebank (its "# text = " lines), split by
// the parser's default tokenizer, is analysed by one analyzer whose lexicon
// holds every word form of the training treebank with its parts of speech,
// so that the dev words missing from it are the unknown words a grammar
// meets.  The rule list has 60 rules of the kinds a grammar uses for them:
// numbers, names, hyphenated words, web addresses, abbreviations, a guesser
// by word endings, multi-word expressions, money and dates, and rules over
// items.  Heap allocations per word in the steady state are reported beside
// the rate, and so are the items per word.
//
// The treebanks are the first and second program arguments left after the
// benchmark flags, else $LORVAN_DEV_TREEBANK and $LORVAN_TRAIN_TREEBANK,
// else <repo>/../shared/ud-english-ewt/en_ewt-ud-{dev,train}.conllu.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "command/obj_factory.h"
#include "expr/charpred_init.h"
#include "expr/lconst.h"
#include "expr/lexp_init.h"
#include "lexical/lex_analyzer.h"
#include "lexical/lex_preds.h"
#include "lexical/lex_rule.h"
#include "lexical/lexitem_init.h"
#include "lexical/match_exps.h"
#include "lexical/pattern_init.h"
#include "lexical/tokenizer.h"
#include "lexicon/lexicon.h"
#include "lexicon/lexicon_init.h"
#include "lexicon/str_meaning.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counts every allocation.  Kept out of line, so that the compiler does not
// pair the malloc and free inside them with the calls it sees.
[[gnu::noinline]] void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n != 0 ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace lorvan {
namespace {

std::string dev_path;
std::string train_path;

// The rules.  Each makes an item (pos TAG) for what it recognises; the
// unknown-word rules look only at words the lexicon left without items.
std::string rule_list() {
  std::ostringstream r;
  auto rule = [&r](const std::string& name, const std::string& pattern, const std::string& tag) {
    r << "(" << name << " " << pattern << " (assert (make-lexitem (low) (high) (avm pos " << tag
      << "))))\n";
  };
  auto unknown = [](const std::string& word_test) {
    return "(& (not-in-lexicon) (word " + word_test + "))";
  };
  r << "(def-rules BENCH\n";
  rule("number", unknown("(reg-match \"[0-9][0-9,.]*$\")"), "NUM");
  rule("ordinal", unknown("(reg-match \"[0-9]+(st|nd|rd|th)$\")"), "ADJ");
  rule("percent", "(seq (word (reg-match \"[0-9]\")) (word (str= %)))", "NUM");
  rule("money", "(seq (word (str= $)) (word (reg-match \"[0-9]\")))", "NUM");
  rule("time", unknown("(reg-match \"[0-9]+:[0-9][0-9]\")"), "NUM");
  rule("year-span", unknown("(reg-match \"[0-9][0-9][0-9][0-9]-[0-9]\")"), "NUM");
  rule("url", "(word (reg-match \"https?:\" \"www\\\\.\"))", "X");
  rule("email", "(word (reg-match \"[^@ ]+@[^@ ]+\\\\.\"))", "X");
  rule("initial", unknown("(reg-match \"[A-Z]\\\\.$\")"), "PROPN");
  rule("abbreviation", unknown("(reg-match \"[A-Z][A-Z]+$\")"), "PROPN");
  rule("name", "(seq (+ " + unknown("(reg-match \"[A-Z][a-z]\")") + "))", "PROPN");
  rule("name-with-of", "(seq (lexitem (cap)) (word (str= of)) (lexitem (cap)))", "PROPN");
  rule("hyphenated", unknown("(reg-match \"[A-Za-z]+-[A-Za-z]\")"), "ADJ");
  rule("hyphen-number", unknown("(reg-match \"[A-Za-z]+-[0-9]\")"), "NOUN");
  rule("contraction", unknown("(reg-match \"'[a-z]+$\")"), "PART");
  rule("emoticon", unknown("(reg-match \"[:;]-?[()DPp]$\")"), "SYM");
  const char* const endings[][2] = {
      {"ing", "VERB"},  {"ed", "VERB"},   {"ly", "ADV"},    {"tion", "NOUN"}, {"sion", "NOUN"},
      {"ness", "NOUN"}, {"ment", "NOUN"}, {"ity", "NOUN"},  {"ism", "NOUN"},  {"ist", "NOUN"},
      {"er", "NOUN"},   {"ers", "NOUN"},  {"or", "NOUN"},   {"ors", "NOUN"},  {"ance", "NOUN"},
      {"ence", "NOUN"}, {"ship", "NOUN"}, {"hood", "NOUN"}, {"able", "ADJ"},  {"ible", "ADJ"},
      {"ous", "ADJ"},   {"ful", "ADJ"},   {"less", "ADJ"},  {"ive", "ADJ"},   {"al", "ADJ"},
      {"ic", "ADJ"},    {"ish", "ADJ"},   {"est", "ADJ"},   {"ize", "VERB"},  {"ise", "VERB"},
      {"ify", "VERB"},  {"ate", "VERB"},  {"s", "NOUN"},
  };
  for (const auto& [ending, tag] : endings) {
    rule(std::string("ending-") + ending, unknown(std::string("(suffix (") + ending + "))"), tag);
  }
  rule("other-unknown", "(not-in-lexicon)", "NOUN");
  const char* const phrases[] = {"in order to", "as well as", "at least",     "a lot of",
                                 "such as",     "because of", "according to", "instead of"};
  for (const char* phrase : phrases) {
    std::string name = phrase;
    for (char& c : name) c = c == ' ' ? '-' : c;
    rule("mwe-" + name, std::string("(word-seq ") + phrase + ")", "ADP");
  }
  rule("date",
       "(seq (word (in (january february march april may june july august september october "
       "november december))) (word (reg-match \"[0-9]\")))",
       "NOUN");
  rule("title-name", "(seq (word (in (mr. mrs. ms. dr. prof.))) (lexitem (cap)))", "PROPN");
  rule("sentence-start-name", "(seq (^) (lexitem (cap)) (lexitem (cap)))", "PROPN");
  r << ")\n";
  return r.str();
}

struct Corpus {
  std::vector<std::string> sentences;
  long word_count = 0;
};

// The parser's default tokenizer.
std::unique_ptr<Tokenizer> sentence_tokenizer() {
  return std::make_unique<Tokenizer>(" \t\n", "(){}[];!?$`'\"-", "(){}[];,:?!@`\"-", "<> &;.", 0, 0,
                                     4096, 512);
}

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus out;
    std::ifstream in(dev_path);
    if (!in) std::cerr << "bench_lexrules: cannot read " << dev_path << '\n';
    const std::string prefix = "# text = ";
    auto t = sentence_tokenizer();
    for (std::string line; std::getline(in, line);) {
      if (line.compare(0, prefix.size(), prefix) != 0) continue;
      out.sentences.push_back(line.substr(prefix.size()));
      t->clear();
      t->set_string_input(out.sentences.back().c_str());
      while (const char* token = t->get_token()) {
        if (*token != '\0' && !t->is_white(*token)) ++out.word_count;
        if (*token == '\0' && t->finished()) break;
      }
    }
    return out;
  }();
  return c;
}

// An entry key that reads back as one atom.
bool plain(const std::string& w) {
  if (w.empty()) return false;
  for (unsigned char ch : w) {
    if (ch <= ' ' || ch == '(' || ch == ')' || ch == '"' || ch == ';' || ch == ',' || ch >= 128) {
      return false;
    }
  }
  return true;
}

void run(const std::string& commands) {
  CmdInterpreter::the_interpreter->interpret(commands.c_str());
}

struct Setup {
  Lexicon lexicon{200003, nullptr};
  LexRuleList* rules = nullptr;
};

Setup& setup() {
  static Setup* s = [] {
    new CmdInterpreter(nullptr, '(', ')');
    CmdInterpreter::the_interpreter->interactive(0);
    namedobj_init();
    objfact_init();
    lexicon_init();
    lexitem_init();
    lexp_init();
    matchexp_init();
    lexpred_init();
    charpred_init();
    intpred_init();
    lconst_init();
    pattern_init();
    make_str_meaning_proto("pos");
    auto* out = new Setup;
    // Every training word form (FORM, column 2) with its parts of speech
    // (UPOS, column 4).
    std::map<std::string, std::set<std::string>> forms;
    std::ifstream in(train_path);
    if (!in) std::cerr << "bench_lexrules: cannot read " << train_path << '\n';
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string id, form, lemma, upos;
      if (!std::getline(fields, id, '\t') || !std::getline(fields, form, '\t') ||
          !std::getline(fields, lemma, '\t') || !std::getline(fields, upos, '\t')) {
        continue;
      }
      if (id.find_first_of("-.") != std::string::npos || !plain(form)) continue;
      for (char& c : form) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      forms[form].insert(upos);
    }
    for (const auto& [form, tags] : forms) {
      std::string entry = "(" + form;
      for (const std::string& tag : tags) entry += " (pos " + tag + ")";
      out->lexicon.make_entry((entry + ")").c_str());
    }
    run(rule_list());
    out->rules = find_rule_list("BENCH", 1);
    return out;
  }();
  return *s;
}

// The number of words of the sentence that no item covers.
long uncovered_words(LexAnalyzer& a) {
  if (a.sentleng() < 2) return 0;
  std::vector<bool> covered(static_cast<std::size_t>(a.sentleng()), false);
  for (LexAnalyzerIterator it(&a); !it.finished(); it.next()) {
    for (int p = std::max(it.current()->low(), 1); p <= it.current()->high() && p < a.sentleng();
         ++p) {
      covered[static_cast<std::size_t>(p)] = true;
    }
  }
  return std::count(covered.begin() + 1, covered.end(), false);
}

void run_corpus(benchmark::State& state, bool with_rules) {
  Setup& s = setup();
  const Corpus& c = corpus();
  LexAnalyzer analyzer(64);
  analyzer.set_lexicon(&s.lexicon);
  if (with_rules) analyzer.set_rules(s.rules);
  auto t = sentence_tokenizer();
  long uncovered = 0;  // words no item covers, counted in the first pass
  auto one_pass = [&](bool count) {
    long items = 0;
    for (const std::string& sentence : c.sentences) {
      analyzer.clear();
      t->clear();
      t->set_string_input(sentence.c_str());
      analyzer.add_tokens(*t);
      analyzer.lexical_search();
      items += analyzer.item_count();
      if (count) uncovered += uncovered_words(analyzer);
    }
    return items;
  };
  // Warms up the pools, arenas and absent-word memory.
  const long items = one_pass(true);
  const long before = allocations.load();
  long passes = 0;
  for (auto _ : state) {
    one_pass(false);
    ++passes;
  }
  const double words = static_cast<double>(c.word_count) * static_cast<double>(passes);
  state.counters["words/s"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
  state.counters["allocs/word"] =
      words > 0 ? static_cast<double>(allocations.load() - before) / words : 0;
  state.counters["items/word"] =
      c.word_count > 0 ? static_cast<double>(items) / static_cast<double>(c.word_count) : 0;
  state.counters["uncovered/word"] =
      c.word_count > 0 ? static_cast<double>(uncovered) / static_cast<double>(c.word_count) : 0;
  state.counters["rules"] =
      with_rules && s.rules != nullptr ? static_cast<double>(s.rules->size()) : 0;
}

void BM_AnalysisWithoutRules(benchmark::State& state) { run_corpus(state, false); }
BENCHMARK(BM_AnalysisWithoutRules)->Unit(benchmark::kMillisecond);

void BM_AnalysisWithRules(benchmark::State& state) { run_corpus(state, true); }
BENCHMARK(BM_AnalysisWithRules)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lorvan

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string repo = __FILE__;
  repo = repo.substr(0, repo.rfind("/bench/"));
  const std::string shared = repo + "/../shared/ud-english-ewt/";
  const char* dev = std::getenv("LORVAN_DEV_TREEBANK");
  const char* train = std::getenv("LORVAN_TRAIN_TREEBANK");
  lorvan::dev_path = argc > 1 ? argv[1] : dev != nullptr ? dev : shared + "en_ewt-ud-dev.conllu";
  lorvan::train_path = argc > 2           ? argv[2]
                       : train != nullptr ? train
                                          : shared + "en_ewt-ud-train.conllu";
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
