#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "graph/symbol_cover.h"
#include "graph/symbols.h"
#include "output_recording_surface.h"
#include "symbol_cloud.h"

namespace tessel {
namespace {

using testing::DrawnOp;

using testing::cloud;
using testing::drawn;
using testing::spans;
constexpr int kWidth = testing::kCloudWidth, kHeight = testing::kCloudHeight;

// Device cells, set where a cell's centre is painted.
struct Bitmap {
  std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight, 0);
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < kWidth && y < kHeight && cells[y * kWidth + x]; }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) cells[y * kWidth + x] = 1;
  }
  // Every cell of [left, right] x [top, bottom] is set.
  bool holds(int left, int top, int right, int bottom) const {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x)
        if (!at(x, y)) return false;
    return true;
  }
};

struct Bounds {
  int left = kWidth, top = kHeight, right = 0, bottom = 0;
};

Bounds bounds(const std::vector<DrawnOp>& ops) {
  Bounds b;
  for (const DrawnOp& op : ops)
    for (const SurfacePoint p : op.points)
      b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x), b.top = std::min(b.top, p.y),
      b.bottom = std::max(b.bottom, p.y);
  return b;
}

// Cell centres inside (or on) the convex polygons and the ellipses (that of
// the box [l, r) x [t, b) lies on l .. r - 1 and t .. b - 1).
void fill(Bitmap& bitmap, const std::vector<DrawnOp>& ops) {
  const Bounds b = bounds(ops);
  for (const DrawnOp& op : ops)
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = b.left; x < b.right; ++x) {
        const double cx = x + 0.5, cy = y + 0.5;
        if (op.kind == DrawnOp::Ellipse) {
          const SurfacePoint lt = op.points[0], rb = op.points[1];
          const double ex = (lt.x + rb.x - 1) / 2.0, ey = (lt.y + rb.y - 1) / 2.0;
          const double rx = (rb.x - 1 - lt.x) / 2.0, ry = (rb.y - 1 - lt.y) / 2.0;
          if ((cx - ex) * (cx - ex) / (rx * rx) + (cy - ey) * (cy - ey) / (ry * ry) <= 1) bitmap.set(x, y);
          continue;
        }
        if (op.kind != DrawnOp::Polygon) continue;
        bool positive = false, negative = false;
        const std::vector<SurfacePoint>& poly = op.points;
        for (std::size_t i = 0; i < poly.size(); ++i) {
          const SurfacePoint a = poly[i], c = poly[(i + 1) % poly.size()];
          const double cross = (c.x - a.x) * (cy - a.y) - (c.y - a.y) * (cx - a.x);
          positive |= cross > 0, negative |= cross < 0;
        }
        if (!(positive && negative)) bitmap.set(x, y);
      }
}

using Checked = testing::CoverCount;

// What the cover promises: the cores and their one-unit outlines lie in the
// ground the symbols fill; every symbol left out lies, with its outline and
// the clearance, inside the cores.
Checked check_cover(const std::vector<std::vector<SymbolKey>>& parts, const SymbolCover& cover, int symbol,
                    int clearance) {
  Bitmap ground, cores;
  for (const auto& part : parts)
    for (const SymbolKey& key : part) fill(ground, drawn(key, symbol));
  for (const CellRect& r : cover.cores) {
    EXPECT_TRUE(ground.holds(r.left - 1, r.top - 1, r.right, r.bottom))
        << "core " << r.left << "," << r.top << " .. " << r.right << "," << r.bottom;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) cores.set(x, y);
  }
  return testing::count_hidden(parts, cover, [&](const SymbolKey& key) {
    const Bounds b = bounds(drawn(key, symbol));
    EXPECT_TRUE(cores.holds(b.left - clearance - 1, b.top - clearance - 1, b.right + clearance, b.bottom + clearance))
        << "symbol at " << b.left << "," << b.top;
    return true;
  });
}

struct CoverCase {
  const char* name;
  int symbol;
  std::int64_t max_cells;
  friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }
};

class FilledSymbolCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(FilledSymbolCover, ThickCloudsAreCoveredWithoutChangingTheGround) {
  const CoverCase& c = GetParam();
  const auto parts = cloud(c.symbol, 20000, 60, 11);
  const int clearance = 5;
  const SymbolCover cover = cover_symbols(spans(parts), c.symbol, clearance, c.max_cells);
  const Checked checked = check_cover(parts, cover, c.symbol, clearance);
  // The point of it: the band's inside needs a few rectangles instead of its symbols.
  EXPECT_GT(checked.hidden, checked.symbols / 2);
  EXPECT_FALSE(cover.cores.empty());
  EXPECT_LT(cover.cores.size(), checked.hidden / 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FilledSymbolCover,
                         ::testing::Values(CoverCase{"square", 0, 24'000'000}, CoverCase{"triangle_down", 1, 24'000'000},
                                           CoverCase{"circle", 3, 24'000'000}, CoverCase{"diamond", 4, 24'000'000},
                                           CoverCase{"triangle_up", 7, 24'000'000},
                                           CoverCase{"square_8", 8, 24'000'000},
                                           // Cells of several units when the grid must stay small.
                                           CoverCase{"square_coarse", 0, 60'000},
                                           CoverCase{"diamond_coarse", 4, 60'000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolCover, LeavesAloneWhatItCannotCover) {
  // Crosses are lines: no area to stand in for; a circle only where ellipses are filled.
  for (int symbol : {0, 1, 4, 7, 8, 12}) EXPECT_TRUE(symbol_fills(symbol, false)) << "symbol " << symbol;
  for (int symbol : {2, 5, 6, 10, 13, 14}) EXPECT_FALSE(symbol_fills(symbol, true)) << "symbol " << symbol;
  EXPECT_TRUE(symbol_fills(3, true));
  EXPECT_FALSE(symbol_fills(3, false));
  EXPECT_FALSE(symbol_fills(11, false));
  for (int symbol : {2, 5, 6, 10}) {
    const SymbolCover cover = cover_symbols(spans(cloud(symbol, 20000, 60, 3)), symbol, 5);
    EXPECT_TRUE(cover.cores.empty()) << "symbol " << symbol;
    EXPECT_TRUE(cover.hidden.empty()) << "symbol " << symbol;
  }
  // Scattered symbols overlap too little for any to lie deep inside the others.
  const auto sparse = cloud(0, 300, 400, 5);
  const SymbolCover cover = cover_symbols(spans(sparse), 0, 5);
  EXPECT_TRUE(cover.cores.empty());
  EXPECT_TRUE(cover.hidden.empty());
  // Nothing to cover.
  EXPECT_TRUE(cover_symbols({}, 0, 5).cores.empty());
}

TEST(SymbolCover, AWiderClearanceHidesFewer) {
  const auto parts = cloud(0, 20000, 60, 17);
  std::size_t previous = ~std::size_t{0};
  for (int clearance : {2, 5, 12}) {
    const SymbolCover cover = cover_symbols(spans(parts), 0, clearance);
    const Checked checked = check_cover(parts, cover, 0, clearance);
    EXPECT_LT(checked.hidden, previous) << "clearance " << clearance;
    previous = checked.hidden;
  }
}

}  // namespace
}  // namespace tessel
