#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "graph/stroke_cover.h"
#include "graph/symbols.h"
#include "output_recording_surface.h"
#include "symbol_cloud.h"

namespace tessel {
namespace {

using testing::cloud;
using testing::drawn;
using testing::DrawnOp;
using testing::spans;
constexpr int kWidth = testing::kCloudWidth, kHeight = testing::kCloudHeight;

// Per device point: how many of the strokes pass within half a unit of it
// across their run, their two end points left out (both points of a tie
// count). A generous count: the cover must never claim more.
struct Passes {
  std::vector<int> counts = std::vector<int>(static_cast<std::size_t>(kWidth) * kHeight, 0);
  int at(int x, int y) const { return x >= 0 && y >= 0 && x < kWidth && y < kHeight ? counts[y * kWidth + x] : 0; }
  void add(int x, int y) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) ++counts[y * kWidth + x];
  }
  // The line from a up to but not including b.
  void add_stroke(SurfacePoint a, SurfacePoint b) {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int n = std::max(std::abs(dx), std::abs(dy));
    const bool x_major = std::abs(dx) >= std::abs(dy);
    for (int s = 1; s <= n - 2; ++s) {
      const double major = s, minor = static_cast<double>(s) * (x_major ? dy : dx) / n;
      const int m = static_cast<int>(std::copysign(major, x_major ? dx : dy));
      for (int q = static_cast<int>(std::ceil(minor - 0.5)); q <= static_cast<int>(std::floor(minor + 0.5)); ++q)
        x_major ? add(a.x + m, a.y + q) : add(a.x + q, a.y + m);
    }
  }
};

// A cloud whose parts hold each key once, as a curve's parts do. The unit
// is not a whole number of device units, as on a page: a cross's sides
// differ by a unit now and then, and its slanted strokes leave the diagonal.
std::vector<std::vector<SymbolKey>> crosses(int symbol, int points, double spread, unsigned seed) {
  std::vector<std::vector<SymbolKey>> parts = cloud(symbol, points, spread, seed, 4.61);
  for (auto& part : parts) {
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    std::erase_if(part, [&](const SymbolKey& k) { return !seen.insert({k.centre, k.offsets}).second; });
  }
  return parts;
}

using Checked = testing::CoverCount;

// What the cover promises: every point of the cores, with the clearance
// around them, is passed by `layers` distinct strokes; every cross left out
// lies, with the clearance, inside the cores.
Checked check_cover(const std::vector<std::vector<SymbolKey>>& parts, const SymbolCover& cover, int symbol,
                    int clearance, int layers) {
  Passes passes;
  std::set<std::pair<std::uint64_t, std::uint64_t>> once;
  for (const auto& part : parts)
    for (const SymbolKey& key : part)
      if (once.insert({key.centre, key.offsets}).second)
        for (const DrawnOp& op : drawn(key, symbol)) passes.add_stroke(op.points[0], op.points[1]);
  std::vector<std::uint8_t> cores(static_cast<std::size_t>(kWidth) * kHeight, 0);
  for (const CellRect& r : cover.cores) {
    for (int y = r.top - clearance; y <= r.bottom + clearance; ++y)
      for (int x = r.left - clearance; x <= r.right + clearance; ++x)
        if (passes.at(x, y) < layers) {
          ADD_FAILURE() << "core " << r.left << "," << r.top << " .. " << r.right << "," << r.bottom << ": " << x
                        << "," << y << " passed " << passes.at(x, y) << " times";
          return {};
        }
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) cores[y * kWidth + x] = 1;
  }
  return testing::count_hidden(parts, cover, [&](const SymbolKey& key) {
    for (const DrawnOp& op : drawn(key, symbol))
      for (const SurfacePoint e : op.points)
        for (int y = e.y - clearance; y <= e.y + clearance; ++y)
          for (int x = e.x - clearance; x <= e.x + clearance; ++x)
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || !cores[y * kWidth + x]) {
              ADD_FAILURE() << "cross ending at " << e.x << "," << e.y << " reaches " << x << "," << y;
              return false;
            }
    return true;
  });
}

struct CrossCase {
  const char* name;
  int symbol, layers;
  std::int64_t max_cells;
  std::size_t share;  // at least one cross in `share` is left out
  friend void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }
};

class CrossCover : public ::testing::TestWithParam<CrossCase> {};

TEST_P(CrossCover, ThickCloudsAreCoveredWhereManyStrokesPass) {
  const CrossCase& c = GetParam();
  const auto parts = crosses(c.symbol, 40000, 20, 23);
  const int clearance = 5;
  const SymbolCover cover = cover_strokes(spans(parts), c.symbol, clearance, c.layers, c.max_cells);
  const Checked checked = check_cover(parts, cover, c.symbol, clearance, c.layers);
  // The point of it: the band's inside needs a few rectangles instead of its crosses.
  EXPECT_GT(checked.hidden, checked.symbols / c.share);
  EXPECT_FALSE(cover.cores.empty());
  EXPECT_LT(cover.cores.size(), checked.hidden / 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CrossCover,
                         ::testing::Values(CrossCase{"diagonal", 2, kStrokeLayers, 24'000'000, 8},
                                           CrossCase{"upright", 5, kStrokeLayers, 24'000'000, 8},
                                           CrossCase{"both", 6, kStrokeLayers, 24'000'000, 8},
                                           CrossCase{"diagonal_10", 10, kStrokeLayers, 24'000'000, 8},
                                           CrossCase{"diagonal_one_layer", 2, 1, 24'000'000, 8},
                                           CrossCase{"both_six_layers", 6, 6, 24'000'000, 8},
                                           // Cells of several units when the grid must stay small.
                                           CrossCase{"diagonal_coarse", 2, kStrokeLayers, 150'000, 20},
                                           CrossCase{"both_coarse", 6, kStrokeLayers, 150'000, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrossCover, MoreLayersHideFewer) {
  const auto parts = crosses(2, 40000, 20, 29);
  std::size_t previous = ~std::size_t{0};
  for (int layers : {1, 3, 6}) {
    const SymbolCover cover = cover_strokes(spans(parts), 2, 5, layers);
    const Checked checked = check_cover(parts, cover, 2, 5, layers);
    EXPECT_LT(checked.hidden, previous) << layers << " layers";
    previous = checked.hidden;
  }
}

// A key that two parts share is one cross: counted twice, a point passed
// by one stroke would pass for two layers.
TEST(CrossCover, ASharedKeyIsCountedOnce) {
  const auto parts = crosses(6, 40000, 20, 31);
  std::vector<std::vector<SymbolKey>> twice = {parts[0], parts[1], parts[0], parts[1]};
  const SymbolCover single = cover_strokes(spans(parts), 6, 5, 2), doubled = cover_strokes(spans(twice), 6, 5, 2);
  const Checked checked = check_cover(twice, doubled, 6, 5, 2);
  EXPECT_GT(checked.hidden, 0u);
  ASSERT_EQ(doubled.cores.size(), single.cores.size());
  for (std::size_t i = 0; i < single.cores.size(); ++i) {
    EXPECT_EQ(doubled.cores[i].left, single.cores[i].left);
    EXPECT_EQ(doubled.cores[i].top, single.cores[i].top);
    EXPECT_EQ(doubled.cores[i].right, single.cores[i].right);
    EXPECT_EQ(doubled.cores[i].bottom, single.cores[i].bottom);
  }
}

TEST(CrossCover, LeavesAloneWhatItCannotCover) {
  for (int symbol : {2, 5, 6, 10, 13, 14}) EXPECT_TRUE(symbol_is_cross(symbol)) << "symbol " << symbol;
  for (int symbol : {0, 1, 3, 4, 7, 8, 11}) {
    EXPECT_FALSE(symbol_is_cross(symbol)) << "symbol " << symbol;
    const SymbolCover cover = cover_strokes(spans(crosses(symbol, 20000, 60, 3)), symbol, 5);
    EXPECT_TRUE(cover.cores.empty() && cover.hidden.empty()) << "symbol " << symbol;
  }
  // Scattered crosses: no point is passed often enough.
  const SymbolCover sparse = cover_strokes(spans(crosses(2, 300, 400, 5)), 2, 5);
  EXPECT_TRUE(sparse.cores.empty() && sparse.hidden.empty());
  EXPECT_TRUE(cover_strokes({}, 2, 5).cores.empty());
}

}  // namespace
}  // namespace tessel
