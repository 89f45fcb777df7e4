#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "graph/symbol_set.h"

namespace tessel {
namespace {

SymbolKey key(std::uint64_t centre, std::uint64_t offsets) { return {centre, offsets}; }

// The painter draws a part's symbols in the order the set gives them back,
// so the order must survive the table growing, and copies must be refused
// however far apart they come.
TEST(SymbolSet, KeepsEachKeyOnceInTheOrderItFirstCame) {
  std::mt19937_64 rng(41);
  std::vector<SymbolKey> expected;
  std::set<std::pair<std::uint64_t, std::uint64_t>> truth;
  SymbolSet set;
  for (int i = 0; i < 50000; ++i) {
    // Few centres and offsets, so that keys repeat and collide.
    const SymbolKey k = key(rng() % 40000, rng() % 3);
    const bool fresh = truth.insert({k.centre, k.offsets}).second;
    ASSERT_EQ(set.insert(k), fresh) << "key " << i;
    if (fresh) expected.push_back(k);
  }
  // Every key again, in another order: all are copies now.
  for (std::size_t j = expected.size(); j-- > 0;) EXPECT_FALSE(set.insert(expected[j]));
  EXPECT_EQ(set.size(), expected.size());
  EXPECT_GT(expected.size(), 20000u) << "the table grew several times";
  const std::vector<SymbolKey> keys = set.take_keys();
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t j = 0; j < keys.size(); ++j) ASSERT_TRUE(keys[j] == expected[j]) << "key " << j;
  EXPECT_EQ(set.size(), 0u);
}

TEST(SymbolSet, KeysDifferingOnlyInTheirOffsetsAreDistinct) {
  SymbolSet set;
  set.reserve(10);
  EXPECT_TRUE(set.insert(key(7, 0)));
  EXPECT_TRUE(set.insert(key(7, 1)));
  EXPECT_TRUE(set.insert(key(0, 7)));
  EXPECT_FALSE(set.insert(key(7, 1)));
  EXPECT_EQ(set.size(), 3u);
}

}  // namespace
}  // namespace tessel
