#include <gtest/gtest.h>

#include <vector>

#include "graph/polyline_reducer.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::TestSurface;

void draw_polyline(Surface& s, const std::vector<SurfacePoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i == 0) s.move_to(points[i].x, points[i].y);
    else s.line_to(points[i].x, points[i].y);
  }
}

// Column runs whose extremes are reached at the end, reached and left, or
// reached again at the very end of the polyline.
TEST(GraphPolylineReducer, ReducedRunsCoverTheSamePixels) {
  const std::vector<std::vector<SurfacePoint>> cases = {
      {{5, 3}, {5, 8}, {5, 5}, {5, 8}},           // max re-reached at the end, left before
      {{5, 5}, {5, 3}, {5, 8}},                   // ends on the max, never left
      {{5, 8}, {5, 8}, {5, 3}},                   // ends on the min
      {{5, 3}, {5, 3}, {5, 3}},                   // one pixel: nothing drawn
      {{5, 5}, {5, 3}, {5, 3}, {5, 8}, {5, 8}},   // extremes held for several points
      {{5, 2}, {5, 9}, {5, 2}},                   // back to the min, which was left
      {{5, 9}, {5, 2}, {5, 2}},
      {{5, 6}, {5, 6}, {5, 9}, {5, 6}, {5, 1}, {5, 4}},
      {{2, 4}, {2, 9}, {3, 1}, {3, 7}, {3, 1}},   // two columns
      {{2, 4}, {2, 9}, {2, 4}, {7, 4}, {7, 0}, {7, 6}, {7, 0}},
      {{1, 1}, {9, 9}},
  };
  for (const auto& points : cases) {
    TestSurface full(12, 12), reduced(12, 12);
    full.set_pen({PenSpec::Style::Solid, 1, 0});
    reduced.set_pen({PenSpec::Style::Solid, 1, 0});
    draw_polyline(full, points);
    std::vector<SurfacePoint> out;
    PolylineReducer reducer(out);
    for (SurfacePoint p : points) reducer.add(p.x, p.y);
    reducer.finish();
    draw_polyline(reduced, out);
    EXPECT_EQ(full.pixels(), reduced.pixels()) << "case starting " << points[0].x << "," << points[0].y
                                               << " of " << points.size();
    // The reduced polyline ends where the full one does.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back().x, points.back().x);
    EXPECT_EQ(out.back().y, points.back().y);
  }
}

TEST(GraphPolylineReducer, ALongRunBecomesAtMostFivePoints) {
  std::vector<SurfacePoint> out;
  PolylineReducer reducer(out);
  for (int i = 0; i < 1000; ++i) reducer.add(4, (i * 7919) % 97);
  reducer.finish();
  EXPECT_LE(out.size(), 5u);
}

}  // namespace
}  // namespace tessel
