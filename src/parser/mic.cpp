/*
 * Implements the minimal interval cover. Roots are first offered with their spans and costs;
 * choose then derives the seam costs from the words and runs either the triangular interval table
 * (up to kMaxIntervalSlots slots) or the linear left-to-right programme. Table covers point to
 * sub-covers of the same table, and collect walks them to list the chosen nodes left to right.
 * cost_ keeps the total of the last choice.
 */
#include "parser/mic.h"

#include <algorithm>
#include <cctype>

#include "tarray.h"

namespace lorvan {

namespace {

bool single_punctuation(const char* word) {
  return word != nullptr && word[0] != '\0' && word[1] == '\0' &&
         std::ispunct(static_cast<unsigned char>(word[0]));
}

bool starts_with_punctuation(const char* word) {
  return word != nullptr && std::ispunct(static_cast<unsigned char>(word[0]));
}

}  // namespace

void IvCover::set(TNode* node, float weight) {
  // The comparison is strict, so a later node of equal cost never replaces an earlier one.
  if (is_set() && weight >= weight_) return;
  node_ = node;
  this->weight(weight);
}

void IvCover::set(IvCover* left, IvCover* right, float seam) {
  // A cover that holds a node is never replaced by a combination, even a cheaper one.
  if (node_ != nullptr) return;
  const float total = left->weight() + right->weight() + seam;
  if (is_set() && total >= weight_) return;
  left_ = left;
  right_ = right;
  weight(total);
}

MIC::MIC(int n) : n_(n > 0 ? n : 0) {
  if (by_intervals()) {
    // Triangular layout: interval [a, b] sits at b*(b+3)/2 - a. With n = 3 the size is 9, [0,0] is
    // at 0, [1,1] at 1, [0,1] at 2 and [0,2] at 5.
    covers_.resize(static_cast<std::size_t>(n_) * (n_ + 3) / 2);
  } else {
    one_slot_.assign(static_cast<std::size_t>(n_), Offer{0, nullptr, 0.0f});
    ending_.resize(static_cast<std::size_t>(n_));
  }
}

IvCover& MIC::cover(int a, int b) {
  // An out-of-range interval goes to tarray_index_fault with the bound in use.
  if (!by_intervals() || a < 0 || a > b || b >= n_) tarray_index_fault(b, by_intervals() ? n_ : 0);
  return covers_[static_cast<std::size_t>(b * (b + 3) / 2 - a)];
}

void MIC::offer(TNode* node, int low, int high, float weight) {
  // Intervals outside the slots are dropped silently.
  if (low < 0 || high < low || high >= n_) return;
  if (by_intervals()) {
    cover(low, high).set(node, weight);
    return;
  }
  const auto h = static_cast<std::size_t>(high);
  if (low < high) {
    // Every multi-slot root is kept under its last slot. For one-slot roots only the cheapest
    // survives, and ties keep the first.
    ending_[h].push_back({low, node, weight});
  } else if (one_slot_[h].node == nullptr || weight < one_slot_[h].weight) {
    one_slot_[h] = {low, node, weight};
  }
}

float MIC::seam(const char* left, const char* right) {
  return single_punctuation(left) || single_punctuation(right) ? kPunctuationSeam : kSeam;
}

std::vector<TNode*> MIC::choose(const std::vector<const char*>& words,
                                const std::vector<float>& word_weights, int last_high) {
  int n = n_;
  // Drops punctuation-initial words past the last root's end. With n_ = 6, last_high = 3 and words
  // 4 and 5 being ".", n becomes 4, so only slots 1..3 are covered.
  while (n > last_high + 1 && n > 0 &&
         starts_with_punctuation(words[static_cast<std::size_t>(n - 1)])) {
    --n;
  }
  // Sized n_ so that every index stays valid; seams at j >= n-1 stay 0.
  std::vector<float> seams(static_cast<std::size_t>(n_), 0.0f);
  for (int j = 0; j + 1 < n; ++j) {
    seams[static_cast<std::size_t>(j)] =
        seam(words[static_cast<std::size_t>(j)], words[static_cast<std::size_t>(j + 1)]);
  }
  cost_ = 0.0f;
  return by_intervals() ? choose_by_intervals(n, seams, word_weights)
                        : choose_left_to_right(n, seams, word_weights);
}

std::vector<TNode*> MIC::choose_by_intervals(int n, const std::vector<float>& seams,
                                             const std::vector<float>& word_weights) {
  // Every slot gets its word weight. A one-word root offered earlier keeps its node, but its cost
  // becomes that weight.
  for (int i = 0; i < n_; ++i) cover(i, i).weight(word_weights[static_cast<std::size_t>(i)]);
  combine(n, seams);
  std::vector<TNode*> out;
  // Slot 0 is never part of a cover, so with n <= 1 nothing is chosen and cost_ stays 0.
  if (n <= 1) return out;
  collect(&cover(1, n - 1), out);
  cost_ = cover(1, n - 1).weight();
  return out;
}

void MIC::combine(int n, const std::vector<float>& seams) {
  // Lengths grow from 2 upward so that both halves of every split are final before use. Starts
  // begin at 1, which keeps slot 0 out.
  for (int len = 2; len < n; ++len) {
    for (int a = 1; a + len - 1 < n; ++a) {
      const int end = a + len - 1;
      IvCover& c = cover(a, end);
      if (c.node() != nullptr) continue;
      for (int j = a; j < end; ++j) {
        c.set(&cover(a, j), &cover(j + 1, end), seams[static_cast<std::size_t>(j)]);
      }
    }
  }
}

std::vector<TNode*> MIC::choose_left_to_right(int n, const std::vector<float>& seams,
                                              const std::vector<float>& word_weights) {
  std::vector<TNode*> out;
  if (n <= 1) return out;
  // best[e]: the cheapest cover of slots 1..e; best[0] covers nothing.
  std::vector<Step> best(static_cast<std::size_t>(n));
  best[0] = {0.0f, 0, nullptr};
  auto before = [&](int low) {
    const Step& b = best[static_cast<std::size_t>(low - 1)];
    // A seam is paid only when a piece precedes. A piece starting at slot 3 costs best[2].cost +
    // seams[2]; a piece starting at slot 1 pays no seam.
    return b.cost + (low > 1 ? seams[static_cast<std::size_t>(low - 1)] : 0.0f);
  };
  for (int e = 1; e < n; ++e) {
    const auto i = static_cast<std::size_t>(e);
    Step& b = best[i];
    // The default leaves slot e uncovered at its word weight, or holds its one-slot root at that
    // same weight. The root's own offered weight is not used.
    b = {before(e) + word_weights[i], e, one_slot_[i].node};
    for (const Offer& o : ending_[i]) {
      // Roots that start at slot 0 are ignored, like slot 0 itself.
      if (o.low < 1) continue;
      const float c = before(o.low) + o.weight;
      if (c < b.cost) b = {c, o.low, o.node};
    }
  }
  cost_ = best[static_cast<std::size_t>(n - 1)].cost;
  // Walks back through the pieces: each step's low - 1 is the previous piece's end. Uncovered
  // slots carry no node and add nothing to out.
  for (int e = n - 1; e >= 1; e = best[static_cast<std::size_t>(e)].low - 1) {
    if (TNode* node = best[static_cast<std::size_t>(e)].node) out.push_back(node);
  }
  std::reverse(out.begin(), out.end());
  return out;
}

// Visits left, then right, then the cover's own node. Because a cover holds either a node or
// children, this yields the nodes left to right.
void MIC::collect(const IvCover* c, std::vector<TNode*>& out) {
  if (c == nullptr) return;
  collect(c->left(), out);
  collect(c->right(), out);
  if (c->node() != nullptr) out.push_back(c->node());
}

}  // namespace lorvan
