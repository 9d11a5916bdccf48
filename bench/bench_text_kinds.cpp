// Evaluation speed of the text kinds on sentence-sized inputs:
//   - str= against each word of a 10,000-word list in turn, and the same
//     words looked up with `in` (a named word list and a sorted list);
//   - suffix with 1,000 suffixes;
//   - a global reg-sub over a 200-character sentence.
// The counter allocs/eval is the number of heap allocations per evaluation
// once the expression is warm: it should be 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "command/arg_types.h"
#include "command/cmd_interpreter.h"
#include "command/named_obj.h"
#include "expr/charpred_init.h"
#include "expr/lconst.h"
#include "expr/lexp.h"
#include "expr/lexp_init.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Counting replacements of the global allocation functions.  GCC cannot
// see that the replaced new and delete belong together and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n > 0 ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace lorvan {
namespace {

void init_once() {
  static bool done = false;
  if (done) return;
  done = true;
  auto* interp = new CmdInterpreter(nullptr, '(', ')');
  interp->interactive(0);
  namedobj_init();
  lexp_init();
  charpred_init();
  intpred_init();
  lconst_init();
}

// 10,000 words of 4 to 9 letters.
const std::vector<std::string>& words() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    unsigned seed = 12345;
    for (int i = 0; i < 10000; ++i) {
      std::string w;
      seed = seed * 1103515245 + 12345;
      const int length = 4 + static_cast<int>((seed >> 16) % 6);
      for (int k = 0; k < length; ++k) {
        seed = seed * 1103515245 + 12345;
        w.push_back(static_cast<char>('a' + (seed >> 16) % 26));
      }
      out.push_back(w);
    }
    return out;
  }();
  return list;
}

// A command-language list of the words: (w1 w2 ...).
std::string word_source(const std::vector<std::string>& list) {
  std::string text = "(";
  for (const std::string& w : list) text += w + " ";
  return text + ")";
}

// Evaluates `e` on the inputs in turn; reports allocations per evaluation.
void run(benchmark::State& state, LExp& e, const std::vector<std::string>& inputs) {
  const int char_type = arg_type_id("char*");
  std::vector<char*> texts;
  for (const std::string& s : inputs) texts.push_back(const_cast<char*>(s.c_str()));
  for (char* t : texts) e.eval(t, char_type);  // warm the buffers
  const long before = allocations.load();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(e.eval(texts[i], char_type));
    if (++i == texts.size()) i = 0;
  }
  state.counters["allocs/eval"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

void BM_StrIsOverWordList(benchmark::State& state) {
  init_once();
  std::unique_ptr<LExp> e = LExp::get_exp(("(str= " + words()[5000] + ")").c_str());
  run(state, *e, words());
}
BENCHMARK(BM_StrIsOverWordList);

void BM_InNamedWordList(benchmark::State& state) {
  init_once();
  static const bool made = [] {
    CmdInterpreter::the_interpreter->interpret(
        ("(make-word-list bench-words :hashsize 10000 " + word_source(words()) + ")").c_str());
    return true;
  }();
  benchmark::DoNotOptimize(made);
  std::unique_ptr<LExp> e = LExp::get_exp("(in :wordlist bench-words)");
  run(state, *e, words());
}
BENCHMARK(BM_InNamedWordList);

void BM_InSortedWordList(benchmark::State& state) {
  init_once();
  std::unique_ptr<LExp> e = LExp::get_exp(("(in " + word_source(words()) + ")").c_str());
  run(state, *e, words());
}
BENCHMARK(BM_InSortedWordList);

void BM_SuffixOfThousand(benchmark::State& state) {
  init_once();
  std::vector<std::string> suffixes;
  for (int i = 0; i < 1000; ++i) {
    const std::string& w = words()[i];
    suffixes.push_back(w.substr(w.size() - 2 - i % 3));
  }
  std::unique_ptr<LExp> e = LExp::get_exp(("(suffix " + word_source(suffixes) + ")").c_str());
  run(state, *e, words());
}
BENCHMARK(BM_SuffixOfThousand);

void BM_RegSubGlobalSentence(benchmark::State& state) {
  init_once();
  std::string sentence =
      "The committee postponed its decision on the proposal until next week, and investors "
      "were unimpressed by the quarterly results, which fell short of what analysts had "
      "expected in the spring.";
  sentence.resize(200, '.');
  std::unique_ptr<LExp> e = LExp::get_exp("(reg-sub \"[aeiou]+\" \"<&>\" g)");
  run(state, *e, {sentence});
  state.SetBytesProcessed(state.iterations() * static_cast<long>(sentence.size()));
}
BENCHMARK(BM_RegSubGlobalSentence);

}  // namespace
}  // namespace lorvan

BENCHMARK_MAIN();
