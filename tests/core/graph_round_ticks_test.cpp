// Round-number scales: the step, the widened or kept limits, the labels,
// and the same choice on the page picture.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "graph/axes.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"
#include "output/page_picture.h"
#include "output_recording_surface.h"
#include "session/graph_session.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;

class RoundTicks : public GraphFixture {
 protected:
  static std::vector<std::string> x_labels(const TestSurface& s) { return testing::texts_at_row(s, 394); }
  static std::vector<std::string> y_labels(const TestSurface& s) { return testing::texts_off_row(s, 394); }
};

TEST_F(RoundTicks, AutomaticRangesWidenToTheStepAndFixedOnesStay) {
  struct Case {
    double lo, hi;
    bool fixed;
    double want_lo, want_hi;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases = {
      {28, 1076, false, 0, 1200, {"0", "200", "400", "600", "800", "1000", "1200"}},
      {5, 5.01, true, 5, 5.01,
       {"5", "5.001", "5.002", "5.003", "5.004", "5.005", "5.006", "5.007", "5.008", "5.009", "5.01"}},
      {0, 0.37, false, 0, 0.4, {"0", "0.05", "0.1", "0.15", "0.2", "0.25", "0.3", "0.35", "0.4"}},
      // 0.3 and 0.9 are reached by the multiples 3/10 and 9/10 exactly.
      {0.3, 0.9, true, 0.3, 0.9, {"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}},
      // Fixed limits between round values: only the values inside are labelled.
      {0.33, 0.87, true, 0.33, 0.87, {"0.35", "0.4", "0.45", "0.5", "0.55", "0.6", "0.65", "0.7", "0.75", "0.8", "0.85"}},
      {-0.005, -0.001, false, -0.005, -0.001,
       {"-0.005", "-0.0045", "-0.004", "-0.0035", "-0.003", "-0.0025", "-0.002", "-0.0015", "-0.001"}},
      {0, 3e9, false, 0, 3e9, {"0", "5e+08", "1e+09", "1.5e+09", "2e+09", "2.5e+09", "3e+09"}},
      {-7.5, 3.2, false, -8, 4, {"-8", "-6", "-4", "-2", "0", "2", "4"}},
  };
  for (const Case& c : cases) {
    TestSurface s(640, 480);
    const TickRounding round = TickRounding::RoundNumbers;
    const ScalePass pass{0, lay_out_axis(false, c.lo, c.hi, c.fixed, round, kPlotWidth),
                         lay_out_axis(false, c.lo, c.hi, c.fixed, round, kPlotHeight)};
    draw_axes(s, texts, pass, true);
    EXPECT_EQ(pass.x.lo, c.want_lo) << c.lo << ".." << c.hi;
    EXPECT_EQ(pass.x.hi, c.want_hi) << c.lo << ".." << c.hi;
    EXPECT_EQ(pass.y.lo, c.want_lo);
    EXPECT_EQ(pass.y.hi, c.want_hi);
    EXPECT_DOUBLE_EQ(pass.x.scale, 448 / (c.want_hi - c.want_lo));
    EXPECT_EQ(x_labels(s), c.labels) << c.lo << ".." << c.hi;
    EXPECT_EQ(y_labels(s), c.labels) << c.lo << ".." << c.hi;
  }
}

TEST_F(RoundTicks, StepGivesFourToTenDivisionsAndMinorTicksStayInside) {
  const std::pair<double, double> ranges[] = {{0, 1}, {0, 1.01}, {0, 9.99}, {-1e-7, 3e-7}, {123456, 123789},
                                              {1e10, 1e10 + 7}, {-3.204, 4}, {2.5, 2.6}};
  for (bool fixed : {false, true}) {
    for (auto [l, h] : ranges) {
      double lo = l, hi = h;
      const LinearTicks t = linear_axis_ticks(lo, hi, fixed, TickRounding::RoundNumbers);
      ASSERT_TRUE(t.round) << l << ".." << h;
      const int divisions = static_cast<int>(t.major.size()) - 1;
      EXPECT_LE(divisions, 10) << l << ".." << h;
      if (!fixed) {
        EXPECT_GE(divisions, 4) << l << ".." << h;
      }
      EXPECT_LE(lo, l);
      EXPECT_GE(hi, h);
      if (fixed) {
        EXPECT_EQ(lo, l);
        EXPECT_EQ(hi, h);
      }
      const double step = t.round->step();
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
          << step;
      for (double v : t.minor) {
        EXPECT_GE(v, lo);
        EXPECT_LE(v, hi);
      }
      // Every major tick is also a minor position.
      for (double v : t.major) {
        bool found = false;
        for (double m : t.minor) found = found || std::fabs(m - v) <= step * 1e-9;
        EXPECT_TRUE(found) << v;
      }
    }
  }
}

TEST_F(RoundTicks, RangesWithoutRoundTicksFallBackToWholeDivisions) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<double, double> ranges[] = {{5, 5}, {0, nan}, {-inf, 1}, {1e10, 1e10 + 1e-3}, {3, 1}};
  for (auto [l, h] : ranges) {
    double lo = l, hi = h;
    EXPECT_FALSE(round_number_ticks(lo, hi, false)) << l << ".." << h;
    EXPECT_TRUE(lo == l || (std::isnan(lo) && std::isnan(l)));
    EXPECT_TRUE(hi == h || (std::isnan(hi) && std::isnan(h)));
  }
  // The fallback draws exactly what the whole-division rounding draws.
  double lo1 = 1e10, hi1 = 1e10 + 1e-3, lo2 = lo1, hi2 = hi1;
  const LinearTicks round = linear_axis_ticks(lo1, hi1, false, TickRounding::RoundNumbers);
  const LinearTicks whole = linear_axis_ticks(lo2, hi2, false, TickRounding::WholeDivisions);
  EXPECT_FALSE(round.round);
  EXPECT_EQ(lo1, lo2);
  EXPECT_EQ(hi1, hi2);
  EXPECT_EQ(round.major, whole.major);
}

TEST_F(RoundTicks, LabelsAreTheShortestTextForTheStep) {
  struct Case {
    double value;
    int mantissa, exponent;
    std::string text;
  };
  const Case cases[] = {
      {1200, 2, 2, "1200"},        {5, 1, -3, "5"},           {5.01, 1, -3, "5.01"},
      {1e-17, 1, -1, "0"},         {3e-7, 1, -7, "3e-07"},    {0.0000015, 5, -7, "1.5e-06"},
      {2.5e9, 5, 8, "2.5e+09"},    {-0.0045, 5, -4, "-0.0045"}, {100000, 1, 5, "1e+05"},
      {10000, 1, 4, "10000"},  // as long as 1e+04: fixed notation wins a tie
  };
  for (const Case& c : cases) {
    tessel::RoundTicks t;
    t.mantissa = c.mantissa;
    t.exponent = c.exponent;
    EXPECT_EQ(round_tick_label(c.value, t), c.text) << c.value;
  }
}

TEST_F(RoundTicks, PagePictureFollowsTheChoice) {
  add({28, 500, 1076}, {1, 2, 3});
  PageParameters page;
  page.device_ext_x = kExportWidth;
  page.device_ext_y = kExportHeight;
  auto labels_for = [&](int round) {
    axes.round_ticks = round;
    testing::RecordingSurface s(page.device_ext_x, page.device_ext_y);
    draw_page_picture(s, page_graph(graph, page));
    std::vector<std::string> out;
    for (const auto& op : s.of(testing::DrawnOp::Text)) out.push_back(op.text);
    return out;
  };
  auto has = [](const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  };
  const std::vector<std::string> whole = labels_for(0);
  const std::vector<std::string> round = labels_for(1);
  EXPECT_TRUE(has(whole, "290"));
  EXPECT_TRUE(has(whole, "1076"));
  EXPECT_FALSE(has(round, "290"));
  for (const char* t : {"0", "200", "400", "1000", "1200"}) EXPECT_TRUE(has(round, t)) << t;
}

}  // namespace
}  // namespace tessel
