#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graph/axes.h"
#include "graph/plot_layout.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;

TEST(AxesRoundRange, LowSixteenBitsOfTheSpanChooseTheDivisions) {
  struct Case {
    double lo, hi, want_lo, want_hi;
    int divisions;
  };
  const Case cases[] = {
      {0, 500, 0, 500, 4},          // divisible by 4 first
      {123.4, 178.9, 123, 179, 4},  // 56: 4 wins over 7
      {0, 37, 0, 40, 4},            // 37, 38, 39 divide by nothing
      {0, 1001, 0, 1001, 7},
      {-320.4, 400, -321, 400, 7},  // 721 = 7 * 103
      {0, 0, 0, 0, 4},              // a span of 0 counts as divisible
      {0, 65571, 0, 65571, 5},      // low bits 35: 5 although 65571 is not a multiple of 5
      {0, 65537, 0, 65540, 4},      // low bits 1, 2, 3, then 4
      {0.5, 3.2, 0, 4, 4},
      {-7.5, -2.1, -8, -2, 6},
  };
  for (const Case& c : cases) {
    double lo = c.lo, hi = c.hi;
    EXPECT_EQ(round_range(lo, hi), c.divisions) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(lo, c.want_lo);
    EXPECT_DOUBLE_EQ(hi, c.want_hi);
  }
}

TEST(AxesRoundRange, EndsForRangesBeyondDoublePrecision) {
  const double huge = std::numeric_limits<double>::max();
  const std::pair<double, double> ranges[] = {{0, 9.1e15 + 1}, {0, 3e17}, {-1e300, 1e300}, {-huge, huge}, {0, 1e308}};
  for (auto [l, h] : ranges) {
    double lo = l, hi = h;
    const int d = round_range(lo, hi);
    EXPECT_GE(d, 4);
    EXPECT_LE(d, 7);
    EXPECT_GE(hi, h);
    EXPECT_EQ(lo, std::floor(l));
  }
}

TEST(AxesTickLabel, YLabelsShortenDownToTwoDigits) {
  struct Case {
    double value;
    AxisKind kind;
    const char* text;
  };
  const Case cases[] = {
      {0.000123, AxisKind::Y, "0.00012"}, {0.000123, AxisKind::X, "0.000123"},
      {1.2345678, AxisKind::X, "1.234568"}, {1.2345678, AxisKind::Y, "1.2346"},
      {1250000, AxisKind::Y, "1.2e+06"},    {1250000, AxisKind::X, "1250000"},
      {1e-5, AxisKind::X, "1e-05"},         {0.30000000000000004, AxisKind::Y, "0.3"},
      {-3.21, AxisKind::Y, "-3.21"},        {1.2000000029802322, AxisKind::X, "1.2"},
  };
  for (const Case& c : cases) EXPECT_EQ(tick_label(c.value, c.kind), c.text) << c.value;
}

class AxesDraw : public GraphFixture {
 protected:
  // Labels drawn on the X axis (y of the label row) and on the Y axis, in order.
  static std::vector<std::string> labels_at_row(const TestSurface& s, int row) { return testing::texts_at_row(s, row); }
  static std::vector<std::string> y_labels(const TestSurface& s) { return testing::texts_off_row(s, 394); }
  void set_x(double lo, double hi) { x_lo = lo, x_hi = hi; }
  void set_y(int k, double lo, double hi) { y_lo[k] = lo, y_hi[k] = hi; }
  // Draws the X axis and Y axis k laid out from the ranges set, as the
  // window lays them out; returns that layout.
  ScalePass draw(TestSurface& s, int k) const {
    const TickRounding r = tick_rounding(axes);
    const ScalePass pass{k, lay_out_axis(axes.x_log != 0, x_lo, x_hi, axes.x_fixed == 1, r, kPlotWidth),
                         lay_out_axis(axes.y_log[k] != 0, y_lo[k], y_hi[k], axes.y_fixed[k] == 1, r, kPlotHeight)};
    draw_axes(s, texts, pass, axes.grid_on != 0);
    return pass;
  }

  double x_lo = 0, x_hi = 0;
  std::array<double, 2> y_lo{}, y_hi{};
};

TEST_F(AxesDraw, LinearRoundingCasesGiveTheirLabels) {
  struct Case {
    double lo, hi;
    double want_lo, want_hi;
    int divisions;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {0, 5, 0, 5, 4, {"0", "1.25", "2.5", "3.75", "5"}},
      {1.234, 1.789, 1.23, 1.79, 4, {"1.23", "1.37", "1.51", "1.65", "1.79"}},
      {0, 0.37, 0, 0.4, 4, {"0", "0.1", "0.2", "0.3", "0.4"}},
      {0, 9.99, 0, 10, 5, {"0", "2", "4", "6", "8", "10"}},
      {0.5, 1000.7, 0, 1001, 7, {"0", "143", "286", "429", "572", "715", "858", "1001"}},
      {-3.2041199826559246, 4, -3.21, 4, 7, {"-3.21", "-2.18", "-1.15", "-0.12", "0.91", "1.94", "2.97", "4"}},
      {-0.005, -0.001, -0.005, -0.001, 4, {"-0.005", "-0.004", "-0.003", "-0.002", "-0.001"}},
  };
  for (const Case& c : cases) {
    // The same range on X (labels under the plot) and on Y axis 0.
    TestSurface s(640, 480);
    set_x(c.lo, c.hi);
    set_y(0, c.lo, c.hi);
    const ScalePass drawn = draw(s, 0);
    EXPECT_NEAR(drawn.x.lo, c.want_lo, 1e-12) << c.lo;
    EXPECT_NEAR(drawn.x.hi, c.want_hi, 1e-12) << c.hi;
    EXPECT_NEAR(drawn.y.lo, c.want_lo, 1e-12);
    EXPECT_NEAR(drawn.y.hi, c.want_hi, 1e-12);
    EXPECT_EQ(drawn.x.ticks.divisions, c.divisions) << c.lo;
    EXPECT_EQ(drawn.y.ticks.divisions, c.divisions) << c.lo;
    EXPECT_DOUBLE_EQ(drawn.x.scale, 448 / (drawn.x.hi - drawn.x.lo));
    EXPECT_DOUBLE_EQ(drawn.y.scale, 312 / (drawn.y.hi - drawn.y.lo));
    EXPECT_EQ(labels_at_row(s, 394), c.labels) << c.lo;
    EXPECT_EQ(y_labels(s), c.labels) << c.lo;
  }
}

TEST_F(AxesDraw, LabelPositionsFollowTheirLength) {
  TestSurface s(1280, 960);
  set_x(0, 5);
  set_y(0, 0, 5);
  draw(s, 0);
  // X label "1.25" at layout (pos - 8, 394) with pos = 1.25 * 89.6 + 55 = 167.
  // Y label "1.25" at layout (35 - 20, pos - 5) with pos = 387 - 1.25 * 62.4 = 309.
  bool x_found = false, y_found = false;
  for (const auto& t : s.texts) {
    if (t.text != "1.25") continue;
    if (t.y == 394 * 2) {
      EXPECT_EQ(t.x, (167 - 8) * 2);
      x_found = true;
    } else {
      EXPECT_EQ(t.x, 15 * 2);
      EXPECT_EQ(t.y, (309 - 5) * 2);
      y_found = true;
    }
    EXPECT_EQ(t.colour, 0u);
    EXPECT_EQ(t.font.height, texts.item_sizes[kAxisScaleSize]);
    EXPECT_EQ(t.font.width, texts.item_sizes[kAxisScaleSize] / 2);
    EXPECT_EQ(t.font.weight, 800);
  }
  EXPECT_TRUE(x_found);
  EXPECT_TRUE(y_found);
}

// Long labels of the first Y axis start at the window's edge instead of
// being cut by it ("2.5e+299" would show as "5e+299").
TEST_F(AxesDraw, LongYLabelsStartAtTheWindowEdge) {
  TestSurface s(640, 480);
  set_x(0, 5);
  set_y(0, 0, 1e300);
  draw(s, 0);
  int long_labels = 0;
  for (const auto& t : s.texts) {
    if (t.y == 394) continue;
    EXPECT_GE(t.x, 0) << t.text;
    // Short labels keep their place, ending 20 units left of the axis.
    if (t.text.size() <= 7) EXPECT_EQ(t.x, 35 - 5 * static_cast<int>(t.text.size())) << t.text;
    else ++long_labels;
  }
  EXPECT_GE(long_labels, 2);
}

TEST_F(AxesDraw, GridOrTicksAndTheLookOfYAxisOne) {
  for (int grid = 0; grid < 2; ++grid) {
    for (int k = 0; k < 2; ++k) {
      TestSurface s(640, 480);
      axes.grid_on = grid;
      set_x(0, 5);
      set_y(k, 0, 5);
      draw(s, k);
      int vertical_grid = 0, horizontal_grid = 0, x_ticks = 0, y_ticks = 0;
      for (const auto& l : s.lines) {
        EXPECT_EQ(l.pen.colour, kGridGrey);
        if (l.from.x == l.to.x && l.from.y == 75 && l.to.y == 387) ++vertical_grid;
        if (l.from.x == l.to.x && l.from.y == 387 && l.to.y == 392) ++x_ticks;
        if (l.from.y == l.to.y && l.to.x == 503) {
          ++horizontal_grid;
          EXPECT_EQ(l.pen.style, k == 1 ? PenSpec::Style::Dash : PenSpec::Style::Solid);
          // Y axis 1 leaves room for its label ("1.25" is 4 characters long).
          if (k == 0) {
            EXPECT_EQ(l.from.x, 55);
          } else {
            EXPECT_GE(l.from.x, 64 + 5);
          }
        }
        if (l.from.y == l.to.y && l.from.x == 55 && l.to.x == 50) ++y_ticks;
      }
      EXPECT_EQ(vertical_grid, grid ? 4 : 0);    // major positions except x_min
      EXPECT_EQ(horizontal_grid, grid ? 4 : 0);
      EXPECT_EQ(x_ticks, 21);                    // every minor position, grid or not
      EXPECT_EQ(y_ticks, 21);
      for (const auto& t : s.texts)
        if (t.y != 394) {
          EXPECT_EQ(t.colour, k == 1 ? kAxisOneLabel : 0u);
          if (k == 1) {
            EXPECT_EQ(t.x, 57);
          }
        }
    }
  }
}

TEST_F(AxesDraw, LogXFromTwoToFiftyShowsOnlyTen) {
  TestSurface s(640, 480);
  axes.x_log = 1;
  set_x(2, 50);
  set_y(0, 0, 5);
  draw(s, 0);
  EXPECT_EQ(labels_at_row(s, 394), std::vector<std::string>{"10"});
  for (const auto& t : s.texts)
    if (t.text == "10") {
      EXPECT_EQ(t.x, 279 - 4);
    }
  int grid = 0;
  for (const auto& l : s.lines)
    if (l.from.x == l.to.x && l.from.y == 75 && l.to.y == 387) ++grid;
  // The decade 10, then 2..9, 10..50 at the minor positions.
  EXPECT_EQ(grid, 1 + 8 + 5);
}

TEST_F(AxesDraw, LogYFromOnePointFiveToEightLabelsTheMinorSteps) {
  TestSurface s(640, 480);
  set_x(0, 5);
  axes.y_log[0] = 1;
  set_y(0, 1.5, 8);
  draw(s, 0);
  std::vector<std::string> want;
  for (int i = 16; i <= 80; i += 2) want.push_back(tick_label(i / 10.0, AxisKind::Y));
  EXPECT_EQ(y_labels(s), want);
  EXPECT_EQ(want.front(), "1.6");
  EXPECT_EQ(want.back(), "8");
}

TEST_F(AxesDraw, LogYAxisOneHasGridLinesAtDecadesOnlyAndShiftedMinorLabels) {
  for (int grid = 0; grid < 2; ++grid) {
    TestSurface s(640, 480);
    axes.grid_on = grid;
    set_x(0, 5);
    axes.y_log[1] = 1;
    set_y(1, 1.5, 80);  // decade 10 inside; minor positions 2..9, 20..80
    draw(s, 1);
    // The decade 10 lies at 387 - 312 * log10(10 / 1.5) / log10(80 / 1.5).
    const int decade_row = static_cast<int>(387 - 312 * (1 - std::log10(1.5)) / (std::log10(80.0) - std::log10(1.5)));
    int grid_lines = 0, minor_ticks = 0, decade_ticks = 0;
    for (const auto& l : s.lines) {
      if (l.from.y != l.to.y) continue;
      if (l.to.x == 503) {
        ++grid_lines;
        EXPECT_EQ(l.from.y, decade_row);
        EXPECT_EQ(l.from.x, 64 + 5 * 2);  // after the label "10"
        EXPECT_EQ(l.pen.style, PenSpec::Style::Dash);
      }
      if (l.from.x == 54 && l.to.x == 49) ++minor_ticks;
      if (l.from.x == 54 && l.to.x == 46) ++decade_ticks;
    }
    if (grid) {
      EXPECT_EQ(grid_lines, 1);  // the decade 10 only
      EXPECT_EQ(minor_ticks + decade_ticks, 0);
    } else {
      EXPECT_EQ(grid_lines, 0);
      EXPECT_EQ(decade_ticks, 1);
      EXPECT_EQ(minor_ticks, 8 + 7 + 1);  // 2..9, 10..80 (m = 1 repeats the decade)
    }
    // Decade label at x = 57; 80 - 1.5 >= 10, so no minor labels.
    std::vector<std::string> labels = y_labels(s);
    EXPECT_EQ(labels, std::vector<std::string>{"10"});
    for (const auto& t : s.texts)
      if (t.text == "10" && t.y != 394) {
        EXPECT_EQ(t.x, 57);
      }
  }
  // A narrow range labels its minor positions, on axis 1 at 64 + 5 * length.
  TestSurface s(640, 480);
  set_x(0, 5);
  axes.y_log[1] = 1;
  set_y(1, 1.5, 8);
  draw(s, 1);
  int labels = 0;
  for (const auto& t : s.texts) {
    if (t.y == 394) continue;
    ++labels;
    EXPECT_EQ(t.x, 64 + 5 * static_cast<int>(t.text.size())) << t.text;
    EXPECT_EQ(t.colour, kAxisOneLabel);
  }
  EXPECT_EQ(labels, 33);
}

TEST_F(AxesDraw, LogTicksWithoutGrid) {
  TestSurface s(640, 480);
  axes.grid_on = 0;
  axes.x_log = 1;
  axes.y_log[0] = 1;
  set_x(1, 1000);
  set_y(0, 1, 1000);
  draw(s, 0);
  int x_decades = 0, x_minor = 0, y_decades = 0, y_minor = 0;
  for (const auto& l : s.lines) {
    if (l.from.x == l.to.x && l.from.y == 387 && l.to.y == 395) ++x_decades;
    if (l.from.x == l.to.x && l.from.y == 387 && l.to.y == 393) ++x_minor;
    if (l.from.y == l.to.y && l.from.x == 54 && l.to.x == 46) ++y_decades;
    if (l.from.y == l.to.y && l.from.x == 54 && l.to.x == 49) ++y_minor;
  }
  // Decades 1, 10, 100, 1000 (pos 55 is inside, 54 < pos); minor 2..9 of
  // three decades plus the m = 1 positions that repeat 10, 100, 1000 and 1.
  EXPECT_EQ(x_decades, 4);
  EXPECT_EQ(x_minor, 3 * 9 + 1);
  EXPECT_EQ(y_decades, 4);
  EXPECT_EQ(y_minor, 3 * 9 + 1);
  EXPECT_EQ(labels_at_row(s, 394), (std::vector<std::string>{"1", "10", "100", "1000"}));
}

}  // namespace
}  // namespace tessel
