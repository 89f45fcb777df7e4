#include <gtest/gtest.h>

#include <cmath>

#include "graph/coordinates.h"
#include "graph/plot_layout.h"
#include "graph_fixture.h"

namespace tessel {
namespace {

using testing::GraphFixture;

class CoordinatesAutoscale : public GraphFixture {};

TEST_F(CoordinatesAutoscale, EqualValuesOpenARangeByTheirMagnitude) {
  add({1, 2, 3}, {5, 5, 5});
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_NEAR(r.y_max[0], 5 + (std::log10(5.0) + 1) * 2, 1e-12);
  EXPECT_NEAR(r.y_max[0], 8.39794, 1e-5);
  EXPECT_NEAR(r.y_min[0], 5 - (std::log10(r.y_max[0]) + 1) * 2, 1e-12);
  EXPECT_NEAR(r.y_min[0], 1.15165, 1e-5);
  EXPECT_DOUBLE_EQ(r.x_min, 1);
  EXPECT_DOUBLE_EQ(r.x_max, 3);
}

TEST_F(CoordinatesAutoscale, AllZeroGivesMinusThreePointTwoToFour) {
  add({0, 1}, {0, 0});
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_DOUBLE_EQ(r.y_max[0], 4);
  EXPECT_NEAR(r.y_min[0], -3.20412, 1e-5);
  EXPECT_TRUE(r.notices.empty());
}

TEST_F(CoordinatesAutoscale, LogXWithNonPositiveMinimumTakesSmallestPositive) {
  add({-2, -1, 0, 0.5, 3, 8}, {1, 2, 3, 4, 5, 6});
  add({0.25, 9}, {1, 1});  // the smallest positive x of all curves counts
  axes.x_log = 1;
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_TRUE(r.x_log);
  EXPECT_DOUBLE_EQ(r.x_min, 0.25);
  EXPECT_DOUBLE_EQ(r.x_max, 9);
  EXPECT_TRUE(r.notices.empty());
}

// The autoscaling only says so; settling the axes shows the notice once and
// turns the setting linear.
TEST_F(CoordinatesAutoscale, LogAxesWithNonPositiveMaximumTurnLinearWithNotice) {
  struct Case {
    bool x_axis;
    int notice;
  };
  for (Case c : {Case{true, 57}, Case{false, 58}}) {
    SetUp();
    add({-5, -1}, {-3, -2});
    if (c.x_axis) axes.x_log = 1;
    else axes.y_log[0] = 1;
    const AutoscaledRanges r = autoscale(store, axes);
    EXPECT_EQ(r.notices, std::vector<int>{c.notice});
    EXPECT_FALSE(r.x_log);
    EXPECT_FALSE(r.y_log[0]);
    EXPECT_EQ(axes.x_log + axes.y_log[0], 1);
    EXPECT_TRUE(notice_log().empty());

    settle_log_axes(axes, r);
    ASSERT_EQ(notice_log().size(), 1u);
    EXPECT_EQ(notice_log()[0].number, c.notice);
    EXPECT_EQ(axes.x_log, 0);
    EXPECT_EQ(axes.y_log[0], 0);
    settle_log_axes(axes, store);
    EXPECT_EQ(notice_log().size(), 1u);
  }
}

TEST_F(CoordinatesAutoscale, BothAxesTurnLinearYFirst) {
  add({-5, -1}, {-3, -2});
  axes.x_log = 1;
  axes.y_log = {1, 1};
  const AutoscaledRanges r = autoscale(store, axes);
  // Y axis 1 has no curves: its range starts from 0, which a log axis cannot draw either.
  EXPECT_EQ(r.notices, (std::vector<int>{58, 58, 57}));
}

TEST_F(CoordinatesAutoscale, FixedNegativeLogYLimitsTurnTheAxisLinear) {
  add({1, 2}, {3, 4});
  axes.y_log[0] = 1;
  axes.y_fixed[0] = 1;
  axes.fixed_y_min[0] = -1;
  axes.fixed_y_max[0] = -0.1;
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_EQ(r.notices, std::vector<int>{58});
  EXPECT_FALSE(r.y_log[0]);
  EXPECT_DOUBLE_EQ(r.y_min[0], -1);
  EXPECT_DOUBLE_EQ(r.y_max[0], -0.1);
}

TEST_F(CoordinatesAutoscale, AxisWithoutCurvesStartsFromZero) {
  add({1, 2}, {10, 20}, /*axis=*/1);
  add({0, 5}, {-3, 30}, /*axis=*/1);
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_DOUBLE_EQ(r.y_max[0], 4);
  EXPECT_NEAR(r.y_min[0], -3.20412, 1e-5);
  EXPECT_DOUBLE_EQ(r.y_min[1], -3);
  EXPECT_DOUBLE_EQ(r.y_max[1], 30);
  EXPECT_DOUBLE_EQ(r.x_min, 0);
  EXPECT_DOUBLE_EQ(r.x_max, 5);
}

TEST_F(CoordinatesAutoscale, FixedLimitsReplaceTheData) {
  add({1, 2}, {3, 4});
  axes.x_fixed = 1;
  axes.fixed_x_min = -10;
  axes.fixed_x_max = 10;
  const AutoscaledRanges r = autoscale(store, axes);
  EXPECT_DOUBLE_EQ(r.x_min, -10);
  EXPECT_DOUBLE_EQ(r.x_max, 10);
  EXPECT_DOUBLE_EQ(r.y_min[0], 3);
}

class CoordinatesMapping : public GraphFixture {};

TEST_F(CoordinatesMapping, PlotCornersMapBothWays) {
  for (int log = 0; log < 2; ++log) {
    PlotLayout l;
    l.x = {log != 0, 2, 50, 448 / (log ? std::log10(50.0) - std::log10(2.0) : 48.0), {}};
    l.y[1] = {log != 0, 0.5, 800, 312 / (log ? std::log10(800.0) - std::log10(0.5) : 799.5), {}};
    EXPECT_NEAR(l.map_x(2), 55, 1e-9);
    EXPECT_NEAR(l.map_x(50), 503, 1e-9);
    EXPECT_NEAR(l.map_y(0.5, 1), 387, 1e-9);
    EXPECT_NEAR(l.map_y(800, 1), 75, 1e-9);
    EXPECT_NEAR(l.unmap_x(55), 2, 1e-12);
    EXPECT_NEAR(l.unmap_y(387, 1), 0.5, 1e-12);
    EXPECT_NEAR(l.unmap_x(503), 50, 1e-9);
    EXPECT_NEAR(l.unmap_y(75, 1), 800, 1e-9);
  }
}

// The flag itself is checked through the painters, which skip such points.
TEST_F(CoordinatesMapping, LogOfNonPositiveCountsAsOne) {
  PlotLayout l;
  l.x = {true, 1, 0, 100, {}};
  l.y[0] = {true, 1, 0, 10, {}};
  EXPECT_DOUBLE_EQ(l.map_x(-1), 155);  // log10 gave 1.0
  EXPECT_DOUBLE_EQ(l.map_x(0), 155);
  EXPECT_DOUBLE_EQ(l.map_x(100), 255);
  EXPECT_DOUBLE_EQ(l.map_y(0, 0), 377);
}

TEST(CoordinatesPixelRule, LayoutPointsBecomeWindowPixels) {
  struct Case {
    int width, height, u, v, px, py;
  };
  const Case cases[] = {
      {640, 480, 55, 387, 55, 387}, {1280, 960, 55, 387, 110, 774}, {650, 490, 55, 387, 55, 387},
      {1280, 960, 504, 74, 1008, 148}, {700, 500, 503, 75, 550, 78}, {100, 60, 55, 387, 8, 48},
  };
  for (const Case& c : cases) {
    const PixelScale s = PixelScale::for_client(c.width, c.height);
    EXPECT_EQ(s.px(c.u), c.px) << c.width;
    EXPECT_EQ(s.py(c.v), c.py) << c.height;
    EXPECT_EQ(s.px(static_cast<double>(c.u)), c.px);
  }
  // Truncation toward zero, also left of the window.
  EXPECT_EQ(PixelScale::for_client(700, 500).px(-3.5), -3);
}

}  // namespace
}  // namespace tessel
