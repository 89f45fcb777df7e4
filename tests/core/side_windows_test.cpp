#include <gtest/gtest.h>

#include <vector>

#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "session/graph_session.h"
#include "graph/coordinates.h"
#include "graph/side_windows.h"
#include "graph/toolbar.h"  // LayoutPoint

using namespace tessel;

namespace {

// A coordinates window open or closed as the test says; it keeps the layout
// points it is told.
class CoordinatesWindow : public Frontend {
 public:
  explicit CoordinatesWindow(std::vector<LayoutPoint>& told) : told_(told) {}
  bool open = false;
  bool shows_pointer_coordinates() const override { return open; }
  void show_pointer_position(int x, int y) override { told_.push_back({x, y}); }

 private:
  std::vector<LayoutPoint>& told_;
};

class SideWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = set_frontend(&window_); }
  void TearDown() override { set_frontend(previous_); }
  // Curves without points: only their axes matter here.
  void curves_on(std::vector<int> y_axes) {
    store.curve_count = static_cast<int>(y_axes.size());
    for (std::size_t c = 0; c < y_axes.size(); ++c) store.curves[c].y_axis = y_axes[c];
  }

  GraphSession graph{1000};
  CurveStore& store = graph.store;
  std::vector<LayoutPoint> told;
  CoordinatesWindow window_{told};
  Frontend* previous_ = nullptr;
};

}  // namespace

TEST_F(SideWindowsTest, CurrentAxisMovesOnlyToAnAxisWithCurvesWhenSomethingNeedsIt) {
  struct Case {
    std::vector<int> y_axes;
    int current;
    bool annotation_pending;
    bool coordinates_open;
    int expected;
  };
  const Case cases[] = {
      {{0}, 1, false, true, 0},       // coordinates open, axis 1 empty: back to 0
      {{0}, 1, true, false, 0},       // an annotation waits to be placed
      {{0}, 1, false, false, 1},      // nothing needs it: stays
      {{1}, 0, false, true, 1},
      {{0, 1}, 1, false, true, 1},    // axis 1 has a curve: stays
      {{1, 1}, 1, true, true, 1},
      {{}, 0, false, true, 1},        // no curves at all: the axis still flips
  };
  for (const auto& c : cases) {
    curves_on(c.y_axes);
    store.current_axis = c.current;
    graph.annotations.annotation_pending = c.annotation_pending;
    window_.open = c.coordinates_open;
    check_current_axis(graph.store, graph.annotations);
    EXPECT_EQ(store.current_axis, c.expected)
        << "curves " << c.y_axes.size() << " current " << c.current << " pending " << c.annotation_pending;
  }
}

TEST_F(SideWindowsTest, CoordinatesOnlyStrictlyInsideThePlot) {
  curves_on({0});
  window_.open = true;
  struct Case { int x, y; bool shown; };
  const Case cases[] = {
      {54, 200, false}, {55, 200, true},  {503, 200, true}, {504, 200, false},
      {300, 74, false}, {300, 75, true},  {300, 387, true}, {300, 388, false},
      {10, 15, false},  // over the toolbar
  };
  for (const auto& c : cases) {
    told.clear();
    EXPECT_EQ(show_pointer_coordinates(graph.store, graph.annotations, c.x, c.y), c.shown) << c.x << ", " << c.y;
    ASSERT_EQ(told.size(), c.shown ? 1u : 0u) << c.x << ", " << c.y;
    if (c.shown) {
      EXPECT_EQ(told[0].x, c.x);
      EXPECT_EQ(told[0].y, c.y);
    }
  }
}

// (A held toolbar button keeps the moves from coming here: the toolbar's own test.)
TEST_F(SideWindowsTest, NoCoordinatesWithoutCurvesOrWithTheWindowClosed) {
  curves_on({0});
  window_.open = false;
  EXPECT_FALSE(show_pointer_coordinates(graph.store, graph.annotations, 300, 200));
  window_.open = true;
  store.curve_count = 0;
  EXPECT_FALSE(show_pointer_coordinates(graph.store, graph.annotations, 300, 200));
  EXPECT_TRUE(told.empty());
}

TEST_F(SideWindowsTest, PointerPositionBecomesDataCoordinatesWithSevenDigits) {
  // X 0 .. 3 linear; Y axis 0 from 0 to 5; Y axis 1 logarithmic 1 .. 1000.
  PlotLayout drawn;
  drawn.x.lo = 0;
  drawn.x.scale = 448.0 / 3.0;
  drawn.y[0].lo = 0;
  drawn.y[0].scale = 312.0 / 5.0;
  drawn.y[1].log = true;
  drawn.y[1].lo = 1;
  drawn.y[1].scale = 312.0 / 3.0;
  curves_on({0, 1});
  window_.open = true;

  struct Case { int lx, ly, axis; const char* x; const char* y; };
  const Case cases[] = {
      {55, 387, 0, "0", "0"},
      {503, 75, 0, "3", "5"},
      {56, 386, 0, "0.006696429", "0.01602564"},
      {279, 231, 0, "1.5", "2.5"},
      {55, 387, 1, "0", "1"},
      {55, 75, 1, "0", "1000"},
      {55, 283, 1, "0", "10"},
  };
  for (const auto& c : cases) {
    store.current_axis = c.axis;
    ASSERT_TRUE(show_pointer_coordinates(graph.store, graph.annotations, c.lx, c.ly));
    ASSERT_FALSE(told.empty());
    const PointerCoordinates p = pointer_coordinates_at(drawn, store.current_axis, told.back().x, told.back().y);
    EXPECT_EQ(p.x, c.x) << c.lx << ", " << c.ly;
    EXPECT_EQ(p.y, c.y) << c.lx << ", " << c.ly << " axis " << c.axis;
  }
}
