#include <gtest/gtest.h>

#include <cmath>

#include "graph/coordinates.h"
#include "graph_fixture.h"

namespace tessel {
namespace {

using testing::GraphFixture;

class CoordinatesAutoscale : public GraphFixture {};

TEST_F(CoordinatesAutoscale, EqualValuesOpenARangeByTheirMagnitude) {
  add({1, 2, 3}, {5, 5, 5});
  autoscale_ranges();
  EXPECT_NEAR(axes.y_max[0], 5 + (std::log10(5.0) + 1) * 2, 1e-12);
  EXPECT_NEAR(axes.y_max[0], 8.39794, 1e-5);
  EXPECT_NEAR(axes.y_min[0], 5 - (std::log10(axes.y_max[0]) + 1) * 2, 1e-12);
  EXPECT_NEAR(axes.y_min[0], 1.15165, 1e-5);
  EXPECT_DOUBLE_EQ(axes.x_min, 1);
  EXPECT_DOUBLE_EQ(axes.x_max, 3);
}

TEST_F(CoordinatesAutoscale, AllZeroGivesMinusThreePointTwoToFour) {
  add({0, 1}, {0, 0});
  autoscale_ranges();
  EXPECT_DOUBLE_EQ(axes.y_max[0], 4);
  EXPECT_NEAR(axes.y_min[0], -3.20412, 1e-5);
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(CoordinatesAutoscale, LogXWithNonPositiveMinimumTakesSmallestPositive) {
  add({-2, -1, 0, 0.5, 3, 8}, {1, 2, 3, 4, 5, 6});
  add({0.25, 9}, {1, 1});  // the smallest positive x of all curves counts
  axes.x_log = 1;
  autoscale_ranges();
  EXPECT_EQ(axes.x_log, 1);
  EXPECT_DOUBLE_EQ(axes.x_min, 0.25);
  EXPECT_DOUBLE_EQ(axes.x_max, 9);
  EXPECT_TRUE(notice_log().empty());
}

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
    autoscale_ranges();
    ASSERT_EQ(notice_log().size(), 1u);
    EXPECT_EQ(notice_log()[0].number, c.notice);
    EXPECT_EQ(axes.x_log, 0);
    EXPECT_EQ(axes.y_log[0], 0);
  }
}

TEST_F(CoordinatesAutoscale, FixedNegativeLogYLimitsTurnTheAxisLinear) {
  add({1, 2}, {3, 4});
  axes.y_log[0] = 1;
  axes.y_fixed[0] = 1;
  axes.fixed_y_min[0] = -1;
  axes.fixed_y_max[0] = -0.1;
  autoscale_ranges();
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].number, 58);
  EXPECT_EQ(axes.y_log[0], 0);
  EXPECT_DOUBLE_EQ(axes.y_min[0], -1);
  EXPECT_DOUBLE_EQ(axes.y_max[0], -0.1);
}

TEST_F(CoordinatesAutoscale, AxisWithoutCurvesKeepsItsValues) {
  axes.y_min[0] = -7;
  axes.y_max[0] = 7;
  add({1, 2}, {10, 20}, /*axis=*/1);
  add({0, 5}, {-3, 30}, /*axis=*/1);
  autoscale_ranges();
  EXPECT_DOUBLE_EQ(axes.y_min[0], -7);
  EXPECT_DOUBLE_EQ(axes.y_max[0], 7);
  EXPECT_DOUBLE_EQ(axes.y_min[1], -3);
  EXPECT_DOUBLE_EQ(axes.y_max[1], 30);
  EXPECT_DOUBLE_EQ(axes.x_min, 0);
  EXPECT_DOUBLE_EQ(axes.x_max, 5);
}

TEST_F(CoordinatesAutoscale, FixedLimitsReplaceTheData) {
  add({1, 2}, {3, 4});
  axes.x_fixed = 1;
  axes.fixed_x_min = -10;
  axes.fixed_x_max = 10;
  autoscale_ranges();
  EXPECT_DOUBLE_EQ(axes.x_min, -10);
  EXPECT_DOUBLE_EQ(axes.x_max, 10);
  EXPECT_DOUBLE_EQ(axes.y_min[0], 3);
}

class CoordinatesMapping : public GraphFixture {};

TEST_F(CoordinatesMapping, PlotCornersMapBothWays) {
  for (int log = 0; log < 2; ++log) {
    axes.x_log = axes.y_log[1] = log;
    axes.x_min = 2, axes.x_max = 50, axes.y_min[1] = 0.5, axes.y_max[1] = 800;
    axes.x_scale = 448 / (log ? std::log10(50.0) - std::log10(2.0) : 48.0);
    axes.y_scale[1] = 312 / (log ? std::log10(800.0) - std::log10(0.5) : 799.5);
    EXPECT_NEAR(map_x(2), 55, 1e-9);
    EXPECT_NEAR(map_x(50), 503, 1e-9);
    EXPECT_NEAR(map_y(0.5, 1), 387, 1e-9);
    EXPECT_NEAR(map_y(800, 1), 75, 1e-9);
    EXPECT_NEAR(unmap_x(55), 2, 1e-12);
    EXPECT_NEAR(unmap_y(387, 1), 0.5, 1e-12);
    EXPECT_NEAR(unmap_x(503), 50, 1e-9);
    EXPECT_NEAR(unmap_y(75, 1), 800, 1e-9);
  }
}

// The flag itself is checked through the painters, which skip such points.
TEST_F(CoordinatesMapping, LogOfNonPositiveCountsAsOne) {
  axes.x_log = 1;
  axes.y_log[0] = 1;
  axes.x_min = 1;
  axes.x_scale = 100;
  axes.y_min[0] = 1;
  axes.y_scale[0] = 10;
  EXPECT_DOUBLE_EQ(map_x(-1), 155);  // log10 gave 1.0
  EXPECT_DOUBLE_EQ(map_x(0), 155);
  EXPECT_DOUBLE_EQ(map_x(100), 255);
  EXPECT_DOUBLE_EQ(map_y(0, 0), 377);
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
