// New views from the mouse and the keys: rectangles, zooming around a point,
// panning, on linear and logarithmic axes, the limits that are refused, and
// the history of views.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/view_navigation.h"

namespace tessel {
namespace {

// The plot's layout position at a share of its width and height.
LayoutPosition at_share(double x, double y) { return {kPlotLeft + x * kPlotWidth, kPlotBottom - y * kPlotHeight}; }

// The layout a picture was drawn with: these ranges, linear axes.
PlotLayout drawn(double x0, double x1, double y0, double y1, double z0 = 0, double z1 = 1) {
  PlotLayout s;
  s.x.lo = x0, s.x.hi = x1;
  s.y[0].lo = y0, s.y[0].hi = y1;
  s.y[1].lo = z0, s.y[1].hi = z1;
  return s;
}

// The automatic view every change below starts from.
const GraphView kAutomatic{};

TEST(ViewZoomRectangle, EachAxisTakesTheRectangleThroughItsOwnScale) {
  const PlotLayout s = drawn(0, 100, 0, 10, 0, 1000);
  const std::optional<GraphView> v =
      zoom_to_rectangle(kAutomatic, s, at_share(0.25, 0.2), at_share(0.5, 0.6), {true, true});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->x, (AxisLimits{1, 25, 50}));
  EXPECT_NEAR(v->y[0].lo, 2, 1e-12);
  EXPECT_NEAR(v->y[0].hi, 6, 1e-12);
  EXPECT_NEAR(v->y[1].lo, 200, 1e-9);  // the second Y axis follows in proportion
  EXPECT_NEAR(v->y[1].hi, 600, 1e-9);
  EXPECT_EQ(v->y[0].fixed, 1);
  // Corners in any order give the same view; beyond the plot they are clipped.
  EXPECT_EQ(zoom_to_rectangle(kAutomatic, s, at_share(0.5, 0.2), at_share(0.25, 0.6), {true, true}), v);
  // An axis without curves keeps the limits of the view the change starts from.
  GraphView from;
  from.y[1] = {1, -4, 4};
  const std::optional<GraphView> clipped = zoom_to_rectangle(from, s, {0, 0}, at_share(0.5, 0.5), {true, false});
  ASSERT_TRUE(clipped);
  EXPECT_EQ(clipped->x, (AxisLimits{1, 0, 50}));
  EXPECT_NEAR(clipped->y[0].hi, 10, 1e-12);
  EXPECT_EQ(clipped->y[1], from.y[1]);
}

TEST(ViewZoomRectangle, LogAxesZoomInLogSpace) {
  PlotLayout s = drawn(1, 1000, 1, 1e4);
  s.x.log = true;
  s.y[0].log = true;
  const std::optional<GraphView> v = zoom_to_rectangle(kAutomatic, s, at_share(1.0 / 3, 0.25), at_share(2.0 / 3, 0.75), {true, false});
  ASSERT_TRUE(v);
  EXPECT_NEAR(v->x.lo, 10, 1e-9);
  EXPECT_NEAR(v->x.hi, 100, 1e-9);
  EXPECT_NEAR(v->y[0].lo, 10, 1e-9);
  EXPECT_NEAR(v->y[0].hi, 1000, 1e-9);
}

TEST(ViewZoomAround, ThePointUnderThePointerKeepsItsPlace) {
  PlotLayout s = drawn(0, 100, -10, 10);
  const std::optional<GraphView> in = zoom_around(kAutomatic, s, at_share(0.25, 0.5), 0.5, true, true, {true, false});
  ASSERT_TRUE(in);
  EXPECT_EQ(in->x, (AxisLimits{1, 12.5, 62.5}));
  EXPECT_EQ(in->y[0], (AxisLimits{1, -5, 5}));
  // X only: the Y axis keeps its (automatic) view, and Y only the X axis.
  const std::optional<GraphView> x_only = zoom_around(kAutomatic, s, at_share(0.25, 0.5), 2, true, false, {true, false});
  ASSERT_TRUE(x_only);
  EXPECT_EQ(x_only->x, (AxisLimits{1, -25, 175}));
  EXPECT_EQ(x_only->y[0].fixed, 0);
  const std::optional<GraphView> y_only = zoom_around(kAutomatic, s, at_share(0.25, 0.5), 2, false, true, {true, false});
  ASSERT_TRUE(y_only);
  EXPECT_EQ(y_only->x.fixed, 0);
  EXPECT_EQ(y_only->y[0], (AxisLimits{1, -20, 20}));
  // On a log axis the decades shrink around the pointer.
  s = drawn(1, 1e4, 0, 1);
  s.x.log = true;
  const std::optional<GraphView> log = zoom_around(kAutomatic, s, at_share(0.5, 0.5), 0.5, true, false, {true, false});
  ASSERT_TRUE(log);
  EXPECT_NEAR(log->x.lo, 10, 1e-9);
  EXPECT_NEAR(log->x.hi, 1000, 1e-9);
}

TEST(ViewPan, MovesByAShareOfThePlot) {
  PlotLayout s = drawn(0, 100, 0, 10);
  const std::optional<GraphView> right = pan_by(kAutomatic, s, 0.1, 0, {true, false});
  ASSERT_TRUE(right);
  EXPECT_EQ(right->x, (AxisLimits{1, 10, 110}));
  EXPECT_EQ(right->y[0].fixed, 0);
  const std::optional<GraphView> down = pan_by(kAutomatic, s, 0, -0.1, {true, false});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->y[0], (AxisLimits{1, -1, 9}));
  s.y[0].log = true;
  s.y[0].lo = 1;
  s.y[0].hi = 100;
  const std::optional<GraphView> up = pan_by(kAutomatic, s, 0, 0.5, {true, false});
  ASSERT_TRUE(up);
  EXPECT_NEAR(up->y[0].lo, 10, 1e-9);
  EXPECT_NEAR(up->y[0].hi, 1000, 1e-9);
}

TEST(ViewRefused, LimitsThatCannotBeDrawnAreNotTaken) {
  const double big = std::numeric_limits<double>::max();
  PlotLayout log_x = drawn(1, 1e300, 0, 1);
  log_x.x.log = true;
  PlotLayout log_y = drawn(0, 1, 1e-300, 1);
  log_y.y[0].log = true;
  struct Case {
    const char* what;
    PlotLayout state;
    std::optional<GraphView> (*change)(const PlotLayout&);
  };
  const Case cases[] = {
      {"log zoom out to infinity", log_x,
       [](const PlotLayout& s) { return zoom_around(kAutomatic, s, at_share(0.5, 0.5), 4, true, false, {true, false}); }},
      {"log pan below the smallest normal value", log_y,
       [](const PlotLayout& s) { return pan_by(kAutomatic, s, 0, -0.5, {true, false}); }},
      {"linear pan past the largest double", drawn(0, big, 0, 1),
       [](const PlotLayout& s) { return pan_by(kAutomatic, s, 0.5, 0, {true, false}); }},
      {"subnormal limits", drawn(-1e-300, 1e-300, 0, 1),
       [](const PlotLayout& s) { return zoom_around(kAutomatic, s, at_share(0.5, 0.5), 1e-10, true, false, {true, false}); }},
      {"range too narrow for its magnitude", drawn(1e10, 1e10 + 1e-3, 0, 1),
       [](const PlotLayout& s) { return zoom_around(kAutomatic, s, at_share(0.5, 0.5), 1e-4, true, false, {true, false}); }},
      {"a rectangle of no width", drawn(0, 1, 0, 1),
       [](const PlotLayout& s) { return zoom_to_rectangle(kAutomatic, s, at_share(0.5, 0.2), at_share(0.5, 0.6), {true, false}); }},
      {"a drawn range that is not usable", drawn(5, 5, 0, 1),
       [](const PlotLayout& s) { return pan_by(kAutomatic, s, 0.1, 0, {true, false}); }},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.change(c.state)) << c.what;
}

TEST(ViewHistoryTest, RemembersDistinctViewsUpToItsLimit) {
  ViewHistory h(3);
  GraphView a, b, c, d;
  b.x = {1, 0, 1};
  c.x = {1, 0, 2};
  d.x = {1, 0, 3};
  h.push(a);
  h.push(a);  // the same view twice is one entry
  EXPECT_EQ(h.size(), 1u);
  h.push(b);
  h.push(c);
  h.push(d);  // a is dropped
  EXPECT_EQ(h.size(), 3u);
  EXPECT_EQ(h.pop(), d);
  EXPECT_EQ(h.pop(), c);
  EXPECT_EQ(h.pop(), b);
  EXPECT_FALSE(h.pop());
}

TEST(ViewState, ApplyAndAutomaticKeepTheLimitsButDropTheFlags) {
  AxisState s;
  GraphView v;
  v.x = {1, 2, 3};
  v.y[1] = {1, -1, 1};
  apply_view(s, v);
  EXPECT_EQ(s.x_fixed, 1);
  EXPECT_EQ(s.fixed_x_min, 2);
  EXPECT_EQ(s.fixed_y_max[1], 1);
  EXPECT_EQ(current_view(s), v);
  const GraphView automatic = automatic_view(s);
  EXPECT_EQ(automatic.x, (AxisLimits{0, 2, 3}));
  EXPECT_EQ(automatic.y[1], (AxisLimits{0, -1, 1}));
}

}  // namespace
}  // namespace tessel
