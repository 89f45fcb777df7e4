#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graph/curve_painter.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::LineCall;
using testing::TestSurface;

constexpr Colour kRed = 0x000000FF, kGreen = 0x0000FF00, kBlue = 0x00FF0000;

class CurveWalk : public GraphFixture {
 protected:
  // Fixed ranges 0..10 on X and Y axis 0 (they round to themselves).
  void fix_ranges() {
    axes.x_fixed = axes.y_fixed[0] = axes.y_fixed[1] = 1;
    axes.fixed_x_min = axes.fixed_y_min[0] = axes.fixed_y_min[1] = 0;
    axes.fixed_x_max = axes.fixed_y_max[0] = axes.fixed_y_max[1] = 10;
  }
  // Pixel of data point (x, y) at 640 x 480 with the ranges above.
  static SurfacePoint at(double x, double y) {
    return {static_cast<int>(x * 44.8 + 55), static_cast<int>(387 - y * 31.2)};
  }
  static std::vector<LineCall> lines_in(const TestSurface& s, Colour c) {
    std::vector<LineCall> out;
    for (const LineCall& l : s.lines)
      if (l.pen.colour == c) out.push_back(l);
    return out;
  }
  static std::vector<SurfacePoint> symbol_centres(const TestSurface& s) {
    // Squares: the centre is the middle of the first and third vertex.
    std::vector<SurfacePoint> out;
    for (const auto& p : s.polygon_calls) out.push_back({(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2});
    return out;
  }
  static void expect_line(const LineCall& l, SurfacePoint a, SurfacePoint b) {
    EXPECT_EQ(l.from.x, a.x);
    EXPECT_EQ(l.from.y, a.y);
    EXPECT_EQ(l.to.x, b.x);
    EXPECT_EQ(l.to.y, b.y);
  }
};

TEST_F(CurveWalk, PointsAboveThePlotAreSkippedAndTheLineJoinsTheirNeighbours) {
  fix_ranges();
  add({1, 2, 3, 4, 5, 6, 7}, {5, 6, 20, 30, 20, 4, 5}, 0, /*style=*/2, /*symbol=*/0, kRed);
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  const auto centres = symbol_centres(s);
  ASSERT_EQ(centres.size(), 4u);
  const SurfacePoint want[] = {at(1, 5), at(2, 6), at(6, 4), at(7, 5)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(centres[i].x, want[i].x);
    EXPECT_EQ(centres[i].y, want[i].y);
  }
  const auto lines = lines_in(s, kRed);
  ASSERT_EQ(lines.size(), 3u);
  expect_line(lines[0], want[0], want[1]);
  expect_line(lines[1], want[1], want[2]);
  expect_line(lines[2], want[2], want[3]);
}

TEST_F(CurveWalk, UnmappablePointsOnALogAxisAreSkippedSilently) {
  fix_ranges();
  axes.x_log = 1;
  axes.fixed_x_min = 1;
  axes.fixed_x_max = 10;
  add({1, 2, 0, -1, 5}, {1, 2, 3, 4, 5}, 0, /*style=*/1, 0, kRed);
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  EXPECT_TRUE(notice_log().empty());
  const auto lines = lines_in(s, kRed);
  ASSERT_EQ(lines.size(), 2u);
  // 1 -> 2 and then straight on to 5.
  const SurfacePoint p5{static_cast<int>(std::log10(5.0) * 448 + 55), static_cast<int>(387 - 5 * 31.2)};
  EXPECT_EQ(lines[0].to.x, lines[1].from.x);
  EXPECT_EQ(lines[1].to.x, p5.x);
  EXPECT_EQ(lines[1].to.y, p5.y);
}

TEST_F(CurveWalk, PointsOnTheSamePixelEachDrawTheirSymbol) {
  fix_ranges();
  add({5, 5.001}, {5, 5.001}, 0, 0, 0, kRed);
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  EXPECT_EQ(s.polygons, 2);
}

// A set of three members received together, with three segments each.
class CurveWalkSets : public CurveWalk {
 protected:
  void make_set() {
    fix_ranges();
    std::vector<double> x, y;
    for (int i = 0; i < 6; ++i) x.push_back(1 + i), y.push_back(1 + i);
    add(x, y, 0, /*style=*/2, /*symbol=*/0, kRed);
    add(x, y, 0, /*style=*/0, /*symbol=*/5, kGreen);
    add(x, y, 1, /*style=*/0, /*symbol=*/5, kBlue);
    store.set_count = 1;
    store.sets[0].member_count = 3;
    store.sets[0].segment_count = 3;
    store.sets[0].segment_lengths[0] = 2;
    store.sets[0].segment_lengths[1] = 2;
    store.sets[0].segment_lengths[2] = 2;
  }
};

TEST_F(CurveWalkSets, HiddenMemberIsLeftOutAndTheOthersUseTheFirstCurvesLook) {
  make_set();
  store.member_visible[1] = 0;
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  // Members 0 and 2 draw six squares each (the symbol of the first curve),
  // member 2 against Y axis 1 with its own colour.
  EXPECT_EQ(s.polygons, 12);
  EXPECT_EQ(lines_in(s, kRed).size(), 5u);
  EXPECT_EQ(lines_in(s, kBlue).size(), 5u);
  EXPECT_TRUE(lines_in(s, kGreen).empty());
  EXPECT_FALSE(s.pixels_of(kBlue).empty());
  EXPECT_TRUE(s.pixels_of(kGreen).empty());
}

TEST_F(CurveWalkSets, HiddenSegmentIsBridgedByTheLine) {
  make_set();
  store.segment_visible[1] = 0;
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  const auto lines = lines_in(s, kRed);
  // Points 1, 2 | (3, 4 hidden) | 5, 6: 1 -> 2, 2 -> 5, 5 -> 6.
  ASSERT_EQ(lines.size(), 3u);
  expect_line(lines[1], at(2, 2), at(5, 5));
  EXPECT_EQ(s.polygons, 4 * 3);
}

TEST_F(CurveWalk, CurveOnAnUnknownAxisIsNotDrawn) {
  fix_ranges();
  const int c = add({1, 2}, {1, 2}, 0, 0, 0, kRed);
  store.curves[c].y_axis = 3;
  TestSurface s(640, 480);
  paint_graph(s, window_graph(graph), window_layout(store, axes), PaintMode::Reference);
  EXPECT_EQ(s.polygons, 0);
}

}  // namespace
}  // namespace tessel
