// The plot laid out once per picture: what the window and the page painters
// read, the order the scales are drawn in, and that laying out and painting
// leave the axis settings alone.
#include <gtest/gtest.h>

#include <vector>

#include "graph/curve_painter.h"
#include "graph/plot_layout.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"
#include "output/page_picture.h"
#include "output_recording_surface.h"
#include "session/graph_session.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;

class PlotLayoutTest : public GraphFixture {};

// A span below 10 is rounded at a scale taken from its upper end, which the
// first rounding moves: 0.123..0.987 becomes 0.12..1 and then 0.1..1.1.
TEST_F(PlotLayoutTest, WithCurvesOnBothYAxesTheXScaleIsRoundedTwice) {
  add({0.123, 0.987}, {1, 2}, 0);
  add({0.5, 0.6}, {10, 20}, 1);
  const PlotLayout window = window_layout(store, axes);
  ASSERT_EQ(window.passes.size(), 2u);
  EXPECT_EQ(window.passes[0].y_axis, 0);
  EXPECT_EQ(window.passes[1].y_axis, 1);
  EXPECT_DOUBLE_EQ(window.passes[0].x.lo, 0.12);
  EXPECT_DOUBLE_EQ(window.passes[0].x.hi, 1.0);
  EXPECT_DOUBLE_EQ(window.passes[1].x.lo, 0.1);
  EXPECT_DOUBLE_EQ(window.passes[1].x.hi, 1.1);
  // The curves follow the last drawing of the X scale.
  EXPECT_EQ(window.x.lo, window.passes[1].x.lo);
  EXPECT_EQ(window.x.scale, window.passes[1].x.scale);
  EXPECT_DOUBLE_EQ(window.x.scale, 448 / (1.1 - 0.1));

  // The page draws Y axis 1 first; each axis is rounded as on the window.
  const PlotLayout page_layout = layout_plot(store, axes, PlotFrame::page(2.0f, 3.0f));
  ASSERT_EQ(page_layout.passes.size(), 2u);
  EXPECT_EQ(page_layout.passes[0].y_axis, 1);
  EXPECT_EQ(page_layout.passes[1].y_axis, 0);
  EXPECT_EQ(page_layout.x.lo, window.x.lo);
  EXPECT_EQ(page_layout.y[0].hi, window.y[0].hi);
  EXPECT_DOUBLE_EQ(page_layout.x.scale, 896 / (1.1 - 0.1));
  EXPECT_DOUBLE_EQ(page_layout.y[1].scale, 936 / (window.y[1].hi - window.y[1].lo));
  EXPECT_DOUBLE_EQ(page_layout.origin.left, 190);
  EXPECT_DOUBLE_EQ(page_layout.origin.bottom, 1056);
}

TEST_F(PlotLayoutTest, OnlyAxesWithCurvesAreDrawn) {
  struct Case {
    std::vector<int> axes_of_curves;
    std::vector<int> drawn;
  };
  const Case cases[] = {{{0}, {0}}, {{1}, {1}}, {{1, 0, 1}, {0, 1}}};
  for (const Case& c : cases) {
    SetUp();
    for (int k : c.axes_of_curves) add({1, 2}, {3, 4}, k);
    const PlotLayout layout = window_layout(store, axes);
    std::vector<int> drawn;
    for (const ScalePass& pass : layout.passes) drawn.push_back(pass.y_axis);
    EXPECT_EQ(drawn, c.drawn);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(layout.has_curves[k], drawn.size() == 2 || drawn[0] == k);
  }
}

// A logarithmic axis the data cannot fill is laid out linear and the notice
// is a value of the layout; the setting stays until someone settles it.
TEST_F(PlotLayoutTest, LayingOutAndPaintingLeaveTheSettingsAlone) {
  add({-5, -1, 2}, {3, 4, 5});
  add({1, 2}, {-3, -2}, 1);
  axes.y_log[1] = 1;
  axes.round_ticks = 1;
  const AxisState settings = axes;
  const PlotLayout layout = window_layout(store, axes);
  EXPECT_FALSE(layout.y[1].log);
  EXPECT_EQ(layout.autoscaled.notices, std::vector<int>{58});

  TestSurface first(640, 480), second(640, 480);
  paint_graph(first, window_graph(graph), layout);
  paint_graph(second, window_graph(graph), layout);
  EXPECT_EQ(first.pixels(), second.pixels());
  testing::RecordingSurface page_surface(kExportWidth, kExportHeight);
  draw_page_picture(page_surface, page_graph(graph, PageParameters{kExportWidth, kExportHeight}));

  EXPECT_EQ(axes, settings);
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(PlotLayoutTest, GridAndLogChoicesReachThePainters) {
  add({1, 10, 100}, {1, 2, 3});
  axes.x_log = 1;
  axes.grid_on = 0;
  const PlotLayout layout = window_layout(store, axes);
  EXPECT_FALSE(layout.grid);
  EXPECT_TRUE(layout.x.log);
  EXPECT_TRUE(layout.x.ticks.major.empty());
  EXPECT_DOUBLE_EQ(layout.x.scale, 448 / 2.0);
  EXPECT_DOUBLE_EQ(layout.map_x(10), 55 + 224);
  EXPECT_FALSE(layout.y[0].ticks.major.empty());
}

}  // namespace
}  // namespace tessel
