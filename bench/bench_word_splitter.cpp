// Word splitter throughput (bytes per second): sentences of English-like
// text with contractions, punctuation, numbers, hyphens and addresses,
// split one sentence at a time as the lexical analyzer does, with the word
// lists of the bundled grammar's data/tokenizer.lsp in small.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "lexical/word_splitter.h"

namespace lorvan {
namespace {

WordSplitter english_splitter() {
  WordSplitter s;
  for (const char* c : {"n't", "'s", "'re", "'ve", "'ll", "'d", "'m", "n’t", "’s"}) s.add_clitic(c);
  s.add_split("cannot", {"can", "not"});
  s.add_split("gonna", {"gon", "na"});
  for (const char* w : {":)", ":-)", ";)", ":("}) s.add_whole(w);
  for (const char* p : {"e", "co", "non", "pre", "re", "anti"}) s.add_prefix(p);
  for (const char* a : {"Mr", "Mrs", "Dr", "etc", "vs", "Inc"}) s.add_abbreviation(a);
  for (const char* n : {"st", "nd", "rd", "th", "s"}) s.add_number_suffix(n);
  for (const char* u : {"http://", "https://", "www."}) s.add_url_start(u);
  return s;
}

// Sentences of about 20 words each.
const std::vector<std::string>& sentences() {
  static const std::vector<std::string> all = [] {
    static const char* const kWords[] = {
        "the", "well-known", "John's", "parser", "1,000", "U.S.", "doesn't", "(quickly)",
        "e-mail", "Mr.", "etc.,", "words", "--", "...", "http://x.org/a-b", "can't", "5th",
        "\"quoted\"", "I'm", "co-workers", "$5", ":)", "it's", "reads"};
    std::mt19937 rng(13);
    std::vector<std::string> out;
    for (int k = 0; k < 5000; ++k) {
      std::string s;
      for (int i = 0; i < 20; ++i) {
        s += kWords[rng() % 24];
        s += ' ';
      }
      s += "end.";
      out.push_back(std::move(s));
    }
    return out;
  }();
  return all;
}

void BM_SplitSentences(benchmark::State& state) {
  const WordSplitter splitter = english_splitter();
  std::vector<WordSplitter::Span> words;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& s : sentences()) {
      words.clear();
      splitter.split(s, words);
      benchmark::DoNotOptimize(words.data());
      bytes += s.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_SplitSentences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lorvan

BENCHMARK_MAIN();
