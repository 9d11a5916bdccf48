// RangeExtremes: random improvements of ranges and single positions, each
// followed by a question over a random range, checked against a plain
// array, for minima and maxima and for sizes on and off powers of two.
#include "app/range_extremes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace lorvan {
namespace {

template <class Better>
void check_against_array(int size, int none, unsigned seed) {
  std::mt19937 random(seed);
  RangeExtremes<Better> tree;
  // A first use of another size, so that reset() has to forget it.
  tree.reset(size + 7, none);
  tree.improve(0, size + 7, 3);
  tree.reset(size, none);
  std::vector<int> plain(static_cast<std::size_t>(size), none);
  auto pick = [&random, size](int& from, int& to) {
    from = static_cast<int>(random() % static_cast<unsigned>(size + 1));
    to = static_cast<int>(random() % static_cast<unsigned>(size + 1));
    if (from > to) std::swap(from, to);
    // Single positions as often as ranges: the pass uses both.
    if (random() % 2 == 0 && from < size) to = from + 1;
  };
  for (int round = 0; round < 4000; ++round) {
    int from = 0, to = 0;
    pick(from, to);
    const int value = static_cast<int>(random() % 1000) - 500;
    tree.improve(from, to, value);
    for (int i = from; i < to; ++i) {
      int& v = plain[static_cast<std::size_t>(i)];
      if (Better()(value, v)) v = value;
    }
    pick(from, to);
    int best = none;
    for (int i = from; i < to; ++i) {
      const int v = plain[static_cast<std::size_t>(i)];
      if (Better()(v, best)) best = v;
    }
    ASSERT_EQ(tree.best(from, to), best) << "size " << size << " round " << round << " [" << from
                                         << ", " << to << ")";
  }
}

class RangeExtremesTest : public ::testing::TestWithParam<int> {};

TEST_P(RangeExtremesTest, MinimaAgreeWithAnArray) {
  check_against_array<std::less<int>>(GetParam(), std::numeric_limits<int>::max(), 11);
}

TEST_P(RangeExtremesTest, MaximaAgreeWithAnArray) {
  check_against_array<std::greater<int>>(GetParam(), std::numeric_limits<int>::min(), 12);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RangeExtremesTest, ::testing::Values(1, 2, 3, 5, 64, 100, 1000));

}  // namespace
}  // namespace lorvan
