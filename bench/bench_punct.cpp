// The punctuation pass of the CoNLL-U output (UdSentencePunct) on long
// synthetic sentences, "w , w , w ..." of 2,000 and 20,000 words with a
// comma between every two, in three shapes the parser leaves: a flat list
// (every word hangs from the first), a chain (every word from the one
// before it, as a run of appositions) and a nest (every word from the one
// after it).  The commas hang from the word before them, as the grammar
// leaves them.  Words per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/ud_sentence.h"
#include "app/ud_sentence_punct.h"

namespace lorvan {
namespace {

enum Shape { kList, kChain, kNest };

// The head of the i-th word (0-based, commas aside) of `count`.
int word_head(Shape shape, int i, int count) {
  const int position = 2 * i + 1;
  if (shape == kList) return i == 0 ? 0 : 1;
  if (shape == kChain) return i == 0 ? 0 : position - 2;
  return i == count - 1 ? 0 : position + 2;
}

void fill(UdSentence& s, Shape shape, int length) {
  s.clear();
  const int count = (length + 1) / 2;
  for (int i = 0; i < count; ++i) {
    UdWord& w = s.add_word("w");
    w.head = word_head(shape, i, count);
    w.deprel = w.head == 0 ? "root" : "dep";
    if (2 * i + 2 > length) break;
    UdWord& comma = s.add_word(",");
    comma.head = 2 * i + 1;
    comma.deprel = "punct";
    comma.punct = true;
  }
}

void BM_Punct(benchmark::State& state, Shape shape) {
  UdSentence s;
  fill(s, shape, static_cast<int>(state.range(0)));
  std::vector<int> heads;
  for (int i = 1; i <= s.size(); ++i) heads.push_back(s.word(i).head);
  UdSentencePunct punct;
  for (auto _ : state) {
    for (int i = 1; i <= s.size(); ++i) s.word(i).head = heads[static_cast<std::size_t>(i - 1)];
    punct.attach(s);
    benchmark::DoNotOptimize(s.word(1).head);
  }
  state.SetItemsProcessed(state.iterations() * s.size());
}
BENCHMARK_CAPTURE(BM_Punct, list, kList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Punct, chain, kChain)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Punct, nest, kNest)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lorvan

BENCHMARK_MAIN();
