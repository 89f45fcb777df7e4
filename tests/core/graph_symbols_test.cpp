#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "graph/symbols.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;
using Pixels = std::set<std::pair<int, int>>;

Pixels pixel_set(const TestSurface& s, Colour c) {
  Pixels out;
  for (SurfacePoint p : s.pixels_of(c)) out.insert({p.x, p.y});
  return out;
}

Pixels run(int x0, int y0, int dx, int dy, int n) {
  Pixels out;
  for (int i = 0; i < n; ++i) out.insert({x0 + i * dx, y0 + i * dy});
  return out;
}

Pixels join(Pixels a, const Pixels& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct Drawn {
  Pixels pixels;
  std::vector<std::vector<SurfacePoint>> polygons;
  std::vector<std::array<int, 4>> ellipses;
};

Drawn draw(int symbol, int width, int height, double u, double v) {
  TestSurface s(width, height);
  s.set_pen({PenSpec::Style::Solid, 1, 0x0000FF});
  s.set_brush({BrushSpec::Style::Solid, 0x0000FF});
  draw_symbol(s, symbol_geometry(u, v, PixelRule::for_window(width, height)), symbol);
  return {pixel_set(s, 0x0000FF), s.polygon_calls, s.ellipse_calls};
}

bool same_points(const std::vector<SurfacePoint>& a, const std::vector<SurfacePoint>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](SurfacePoint p, SurfacePoint q) { return p.x == q.x && p.y == q.y; });
}

TEST(CurveSymbols, CrossesReachTheirEndPixels) {
  const Pixels upright = join(run(100, 197, 0, 1, 7), run(97, 200, 1, 0, 7));
  const Pixels diagonal = join(run(97, 197, 1, 1, 7), run(103, 197, -1, 1, 7));
  EXPECT_EQ(draw(5, 640, 480, 100, 200).pixels, upright);
  EXPECT_EQ(draw(2, 640, 480, 100, 200).pixels, diagonal);
  EXPECT_EQ(draw(6, 640, 480, 100, 200).pixels, join(upright, diagonal));
  EXPECT_EQ(draw(6, 640, 480, 100, 200).pixels.size(), 25u);
  // Twice the window: a layout unit is two pixels each way.
  const Pixels big = join(run(200, 394, 0, 1, 13), run(194, 400, 1, 0, 13));
  EXPECT_EQ(draw(5, 1280, 960, 100, 200).pixels, big);
}

TEST(CurveSymbols, OutlinesComeFromTheTables) {
  struct Case {
    int symbol;
    std::vector<SurfacePoint> outline;
  };
  const std::vector<Case> cases = {
      {0, {{97, 197}, {103, 197}, {103, 203}, {97, 203}}},
      {1, {{97, 197}, {103, 197}, {100, 203}}},
      {4, {{97, 200}, {100, 194}, {103, 200}, {100, 206}}},
      {7, {{97, 203}, {103, 203}, {100, 197}}},
  };
  for (const Case& c : cases) {
    for (int number : {c.symbol, c.symbol + 8}) {
      if (number == 15) continue;  // 7 has no second number
      const Drawn d = draw(number, 640, 480, 100.4, 200.9);
      ASSERT_EQ(d.polygons.size(), 1u) << number;
      EXPECT_TRUE(same_points(d.polygons[0], c.outline)) << number;
    }
  }
  const Drawn circle = draw(3, 640, 480, 100, 200);
  ASSERT_EQ(circle.ellipses.size(), 1u);
  EXPECT_EQ(circle.ellipses[0], (std::array<int, 4>{97, 197, 103, 203}));
  EXPECT_EQ(draw(11, 640, 480, 100, 200).ellipses, circle.ellipses);
  // 8..14 draw as 0..6.
  for (int n = 8; n <= 14; ++n) EXPECT_EQ(draw(n, 640, 480, 50, 90).pixels, draw(n - 8, 640, 480, 50, 90).pixels);
  // Offsets scale with the window: the diamond's top at 1280 x 960.
  const Drawn big = draw(4, 1280, 960, 100, 200);
  EXPECT_TRUE(same_points(big.polygons[0], {{194, 400}, {200, 388}, {206, 400}, {200, 412}}));
}

class CurveSamples : public GraphFixture {};

TEST_F(CurveSamples, LineOnlyCurvesShowAStrokeExceptInTheSymbolDialog) {
  add({1, 2}, {1, 2}, 0, /*style=*/1, /*symbol=*/5);
  add({1, 2}, {1, 2}, 0, /*style=*/0, /*symbol=*/5);
  {
    TestSurface s(40, 60);
    draw_symbol_sample(s, store, 0, 0, 0, 0, 0x00FF00);
    EXPECT_EQ(pixel_set(s, 0x00FF00), run(18, 7, 1, 0, 6));  // set 0's row: 18 .. 23 at y = 7
  }
  {
    TestSurface s(40, 60);
    draw_symbol_sample(s, store, 1, 0, 0, 0, 0x00FF00);  // set 1 is the symbol curve, row 1
    EXPECT_EQ(pixel_set(s, 0x00FF00), join(run(18, 18, 0, 1, 7), run(15, 21, 1, 0, 7)));
  }
  {
    TestSurface s(40, 60);
    draw_symbol_sample(s, store, 0, 3, 4, 30, 0x00FF00);  // legend: from (x, y) to (12, y)
    EXPECT_EQ(pixel_set(s, 0x00FF00), run(4, 30, 1, 0, 8));
  }
  {
    TestSurface s(40, 60);
    draw_symbol_sample(s, store, 0, 2, 20, 20, 0x00FF00);  // symbol dialog: always the symbol
    EXPECT_EQ(pixel_set(s, 0x00FF00), join(run(20, 17, 0, 1, 7), run(17, 20, 1, 0, 7)));
  }
}

}  // namespace
}  // namespace tessel
