// The per-sentence memory of triple weights: what is stored is read back
// under exactly its three keys, through growth, and nothing survives
// clear().
#include <gtest/gtest.h>

#include <vector>

#include "parser/weight_memo.h"

namespace lorvan {
namespace {

// Distinct addresses to stand for items and type texts; never read.
struct Keys {
  std::vector<char> items = std::vector<char>(5000);
  const char* types[2] = {"nsubj", "obj"};
  const PItem* item(int i) const { return reinterpret_cast<const PItem*>(&items[i]); }
};

TEST(WeightMemoTest, ReadsBackEachTripleUnderItsOwnKeys) {
  Keys k;
  WeightMemo memo;
  memo.store(k.item(1), k.item(2), k.types[0], 1.5f);
  ASSERT_NE(memo.find(k.item(1), k.item(2), k.types[0]), nullptr);
  EXPECT_FLOAT_EQ(*memo.find(k.item(1), k.item(2), k.types[0]), 1.5f);
  EXPECT_EQ(memo.find(k.item(2), k.item(1), k.types[0]), nullptr);  // head and modifier swapped
  EXPECT_EQ(memo.find(k.item(1), k.item(3), k.types[0]), nullptr);
  EXPECT_EQ(memo.find(k.item(1), k.item(2), k.types[1]), nullptr);
  EXPECT_EQ(memo.find(k.item(1), k.item(2), nullptr), nullptr);
}

TEST(WeightMemoTest, KeepsEveryTripleWhileGrowingAndForgetsThemOnClear) {
  Keys k;
  WeightMemo memo;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4000; ++i) {
      memo.store(k.item(i), k.item(i + 1), k.types[i % 2], static_cast<float>(i + round));
    }
    for (int i = 0; i < 4000; ++i) {
      const float* w = memo.find(k.item(i), k.item(i + 1), k.types[i % 2]);
      ASSERT_NE(w, nullptr) << i;
      EXPECT_FLOAT_EQ(*w, static_cast<float>(i + round)) << i;
    }
    memo.clear();
    for (int i = 0; i < 4000; ++i) {
      EXPECT_EQ(memo.find(k.item(i), k.item(i + 1), k.types[i % 2]), nullptr) << i;
    }
  }
}

}  // namespace
}  // namespace lorvan
