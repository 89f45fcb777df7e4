#include <gtest/gtest.h>

#include <cmath>

#include "edit_fixture.h"
#include "base/numbers.h"
#include "graph/axis_editing.h"
#include "graph/curve_painter.h"

namespace tessel {
namespace {

using edit_test::notice_numbers;

class EditAxis : public edit_test::EditFixture {};

// A picture drawn with these ranges.
PlotLayout drawn_with(double x_lo, double x_hi, std::array<double, 2> y_lo, std::array<double, 2> y_hi) {
  PlotLayout drawn;
  drawn.x.lo = x_lo;
  drawn.x.hi = x_hi;
  for (int k = 0; k < 2; ++k) {
    drawn.y[k].lo = y_lo[k];
    drawn.y[k].hi = y_hi[k];
  }
  return drawn;
}

TEST_F(EditAxis, DoubleClickBandsHaveStrictBounds) {
  store.current_axis = 1;
  struct Case {
    int x, y;
    std::optional<AxisRef> axis;
  };
  const Case cases[] = {
      {300, 385, kXAxisRef},      {56, 383, kXAxisRef},       {503, 391, kXAxisRef},
      {300, 382, std::nullopt},   {300, 392, std::nullopt},   {504, 387, std::nullopt},
      {55, 200, y_axis_ref(1)},   {51, 76, y_axis_ref(1)},    {59, 381, y_axis_ref(1)},
      {50, 200, std::nullopt},    {60, 200, std::nullopt},    {55, 75, std::nullopt},
      {300, 200, std::nullopt},   {80, 388, kXAxisRef},       {55, 80, y_axis_ref(1)},
      // The corner where both bands meet belongs to the X axis.
      {56, 385, kXAxisRef},       {55, 385, y_axis_ref(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(axis_band_at(c.x, c.y, store.current_axis), c.axis);
  }
}

TEST_F(EditAxis, SetupTextsShowRangeOrFixedLimits) {
  const PlotLayout drawn = drawn_with(0.123456789012, 98.7654321, {-1.5, 2e-7}, {3, 123456789012.0});
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, drawn).minimum, "0.123456789");
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, drawn).maximum, "98.7654321");
  EXPECT_EQ(axis_setup_texts(axes, y_axis_ref(1), drawn).minimum, "2e-07");
  EXPECT_EQ(axis_setup_texts(axes, y_axis_ref(1), drawn).maximum, "1.23456789e+11");

  axes.x_fixed = 1;
  axes.fixed_x_min = 1.23456789;
  axes.fixed_x_max = 9.87654321;  // the fixed X maximum is shown with 7 digits
  axes.y_fixed[0] = 1;
  axes.fixed_y_min[0] = 1.23456789;
  axes.fixed_y_max[0] = 9.87654321;
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, drawn).minimum, "1.23456789");
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, drawn).maximum, "9.876543");
  EXPECT_EQ(axis_setup_texts(axes, y_axis_ref(0), drawn).maximum, "9.87654321");
}

TEST_F(EditAxis, SetupOkStoresCheckedLimits) {
  struct Case {
    const char* minimum;
    const char* maximum;
    bool stored;
    bool notice;
  };
  const Case cases[] = {
      {"1", "2", true, false},        {"-3.5", "1e3", true, false},  {"5", "5", false, true},
      {"6", "5", false, true},        {"", "5", false, false},       {"1", "", false, false},
      {"abc", "2", false, true},      {"2", "abc", false, true},     {"2", "28abc", false, true},
      {" 0.1 ", "0.2", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum);
    axes = AxisState{};
    notice_log().clear();
    axes.fixed_y_min[1] = -7;
    axes.fixed_y_max[1] = 7;
    EXPECT_EQ(apply_axis_setup(axes, y_axis_ref(1), c.minimum, c.maximum), c.stored);
    EXPECT_EQ(axes.y_fixed[1], c.stored ? 1 : 0);
    EXPECT_EQ(axes.fixed_y_min[1], c.stored ? read_number(c.minimum) : -7);
    EXPECT_EQ(axes.fixed_y_max[1], c.stored ? read_number(c.maximum) : 7);
    EXPECT_EQ(notice_numbers(), c.notice ? std::vector<int>{47} : std::vector<int>{});
    EXPECT_EQ(axes.x_fixed + axes.y_fixed[0], 0);
  }
}

TEST_F(EditAxis, TypedLimitShowsAsTypedNextTime) {
  ASSERT_TRUE(apply_axis_setup(axes, kXAxisRef, "0.1", "0.7"));
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, PlotLayout{}).minimum, "0.1");
  EXPECT_EQ(axis_setup_texts(axes, kXAxisRef, PlotLayout{}).maximum, "0.7");
}

TEST_F(EditAxis, SetupFieldsKeepThirteenCharacters) {
  // "1.00000000000009" cut to 13 characters reads 1.00000000000.
  EXPECT_FALSE(apply_axis_setup(axes, kXAxisRef, "1", "1.00000000000009"));
  EXPECT_EQ(notice_numbers(), std::vector<int>{47});
}

TEST_F(EditAxis, OkWithoutEditingFixesTheRangeOnScreen) {
  add_test_curve({1, 2, 3}, {10, 20, 15});
  const LimitTexts shown = axis_setup_texts(axes, y_axis_ref(0), window_layout(store, axes));
  ASSERT_TRUE(apply_axis_setup(axes, y_axis_ref(0), shown.minimum, shown.maximum));
  EXPECT_EQ(axes.fixed_y_min[0], 10);
  EXPECT_EQ(axes.fixed_y_max[0], 20);
  EXPECT_EQ(axes.y_fixed[0], 1);
}

TEST_F(EditAxis, LimitsTextsUseSixDigitsOfTarget) {
  const PlotLayout drawn = drawn_with(1.23456789, 2, {0, 0}, {1, 1});
  axes.y_fixed[1] = 1;
  axes.fixed_y_min[1] = -0.000123456789;
  axes.fixed_y_max[1] = 5e12;
  EXPECT_EQ(limits_texts(axes, -1, drawn).minimum, "1.23457");
  EXPECT_EQ(limits_texts(axes, 1, drawn).minimum, "-0.000123457");
  EXPECT_EQ(limits_texts(axes, 1, drawn).maximum, "5e+12");
}

TEST_F(EditAxis, StoreLimitsChecksAnswers) {
  struct Case {
    std::optional<LimitTexts> answer;
    bool stored;
    bool notice;
  };
  const Case cases[] = {
      {LimitTexts{"1", "2"}, true, false}, {LimitTexts{"5", "5"}, false, true},
      {LimitTexts{"3", "-3"}, false, true}, {LimitTexts{"", "2"}, false, false},
      {LimitTexts{"1", ""}, false, false}, {std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    axes = AxisState{};
    notice_log().clear();
    EXPECT_EQ(store_axis_limits(axes, 0, c.answer), c.stored);
    EXPECT_EQ(axes.fixed_y_max[0], c.stored ? 2 : 0);
    EXPECT_EQ(notice_numbers().size(), c.notice ? 1u : 0u);
    EXPECT_EQ(axes.y_fixed[0], 0);  // the caller fixes the axis
  }
}

TEST_F(EditAxis, FixedScaleCommands) {
  add_test_curve({1, 2}, {1, 2}, 0);
  add_test_curve({1, 3}, {5, 9}, 1);
  store.current_axis = 1;
  std::vector<int> targets;
  std::deque<std::optional<LimitTexts>> answers;
  auto ask = [&](int target) {
    targets.push_back(target);
    auto a = answers.front();
    answers.pop_front();
    return a;
  };

  answers = {LimitTexts{"0", "10"}};
  set_fixed_scale(axes, store, 1, ask);
  EXPECT_EQ(targets, std::vector<int>{-1});
  EXPECT_EQ(axes.x_fixed, 1);
  EXPECT_EQ(autoscale(store, axes).x_min, 0);
  EXPECT_EQ(autoscale(store, axes).x_max, 10);
  EXPECT_EQ(redraws, 1);

  targets.clear();
  answers = {LimitTexts{"-1", "1"}};
  set_fixed_scale(axes, store, 2, ask);
  EXPECT_EQ(targets, std::vector<int>{1});
  EXPECT_EQ(axes.y_fixed[1], 1);
  EXPECT_EQ(axes.y_fixed[0], 0);
  EXPECT_EQ(autoscale(store, axes).y_min[1], -1);
  EXPECT_EQ(redraws, 2);

  // Both, with the Y entry cancelled: X stays fixed at its new limits, no redraw.
  axes = AxisState{};
  targets.clear();
  answers = {LimitTexts{"2", "4"}, std::nullopt};
  set_fixed_scale(axes, store, 3, ask);
  EXPECT_EQ(targets, (std::vector<int>{-1, 1}));
  EXPECT_EQ(axes.x_fixed, 1);
  EXPECT_EQ(axes.fixed_x_min, 2);
  EXPECT_EQ(axes.fixed_x_max, 4);
  EXPECT_EQ(axes.y_fixed[1], 0);
  EXPECT_EQ(redraws, 2);

  // Both, X cancelled: Y is not asked.
  targets.clear();
  answers = {std::nullopt};
  set_fixed_scale(axes, store, 3, ask);
  EXPECT_EQ(targets, std::vector<int>{-1});
  EXPECT_EQ(redraws, 2);
}

TEST_F(EditAxis, ScaleCommandsNeedCurves) {
  bool asked = false;
  set_fixed_scale(axes, store, 1, [&](int) {
    asked = true;
    return std::optional<LimitTexts>(LimitTexts{"0", "1"});
  });
  set_automatic_scale(axes, store, 2);
  EXPECT_FALSE(asked);
  EXPECT_EQ(notice_numbers(), (std::vector<int>{30, 30}));
  EXPECT_EQ(redraws, 0);
}

TEST_F(EditAxis, AutomaticScaleClearsOnlyTheNamedFlags) {
  add_test_curve({1, 2}, {1, 2}, 0);
  add_test_curve({1, 3}, {5, 9}, 1);
  struct Case {
    int which;
    int current;
    int x_fixed, y0_fixed, y1_fixed;
  };
  const Case cases[] = {
      {0, 0, 0, 1, 1}, {1, 0, 1, 0, 1}, {1, 1, 1, 1, 0}, {2, 1, 0, 1, 0}, {2, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    axes.x_fixed = 1;
    axes.y_fixed = {1, 1};
    axes.fixed_x_min = axes.fixed_y_min[0] = axes.fixed_y_min[1] = -100;
    axes.fixed_x_max = axes.fixed_y_max[0] = axes.fixed_y_max[1] = 100;
    store.current_axis = c.current;
    set_automatic_scale(axes, store, c.which);
    EXPECT_EQ(axes.x_fixed, c.x_fixed);
    EXPECT_EQ(axes.y_fixed[0], c.y0_fixed);
    EXPECT_EQ(axes.y_fixed[1], c.y1_fixed);
    const AutoscaledRanges ranges = autoscale(store, axes);
    EXPECT_EQ(ranges.x_max, c.x_fixed ? 100 : 3);
    EXPECT_EQ(ranges.y_max[1], c.y1_fixed ? 100 : 9);
  }
  EXPECT_EQ(redraws, 5);
}

TEST_F(EditAxis, AutomaticScaleRecomputesExtents) {
  add_test_curve({1, 2}, {1, 2});
  store.y_values[1] = 50;  // an edit the extent has not seen yet
  set_automatic_scale(axes, store, 1);
  EXPECT_EQ(store.curves[0].extent.extent_y_max, 50);
  EXPECT_EQ(autoscale(store, axes).y_max[0], 50);
}

TEST_F(EditAxis, LinLogTouchesXAndYAxisZeroOnly) {
  axes.y_log[1] = 1;
  store.current_axis = 1;
  apply_lin_log(axes, store, 1, 1);
  EXPECT_EQ(axes.x_log, 1);
  EXPECT_EQ(axes.y_log[0], 1);
  apply_lin_log(axes, store, 0, 0);
  EXPECT_EQ(axes.x_log, 0);
  EXPECT_EQ(axes.y_log[0], 0);
  EXPECT_EQ(axes.y_log[1], 1);
}

TEST_F(EditAxis, LogFlagOfEachAxis) {
  set_axis_log_flag(axes, y_axis_ref(1), 1);
  EXPECT_EQ(axes.y_log[1], 1);
  EXPECT_EQ(axis_log_flag(axes, y_axis_ref(1)), 1);
  EXPECT_EQ(axis_log_flag(axes, y_axis_ref(0)), 0);
  set_axis_log_flag(axes, kXAxisRef, 1);
  EXPECT_EQ(axes.x_log, 1);
  set_axis_log_flag(axes, kXAxisRef, 0);
  EXPECT_EQ(axes.x_log, 0);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// Typed limits that read as infinity, or whose width overflows or is
// subnormal, would leave an axis that cannot be drawn (an infinite or NaN
// range): both the axis setup and the fixed-scale limits refuse them.
TEST_F(EditAxis, LimitsThatCannotBeDrawnAreRefused) {
  struct Case {
    const char* minimum;
    const char* maximum;
    bool stored;
  };
  const Case cases[] = {
      {"0", "1e999", false},      {"-1e999", "0", false},    {"-1e308", "1e308", false},
      {"1e-320", "2e-320", false}, {"1e300", "1e308", true},  {"0", "1e-300", true},
      {"-1e307", "1e307", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum);
    axes = AxisState{};
    notice_log().clear();
    EXPECT_EQ(apply_axis_setup(axes, kXAxisRef, c.minimum, c.maximum), c.stored);
    EXPECT_EQ(axes.x_fixed, c.stored ? 1 : 0);
    EXPECT_EQ(notice_numbers(), c.stored ? std::vector<int>{} : std::vector<int>{47});

    axes = AxisState{};
    notice_log().clear();
    EXPECT_EQ(store_axis_limits(axes, 0, LimitTexts{c.minimum, c.maximum}), c.stored);
    EXPECT_EQ(notice_numbers(), c.stored ? std::vector<int>{} : std::vector<int>{47});
    if (c.stored) {
      axes.y_fixed[0] = 1;
      add_test_curve({1, 2, 3}, {1, 2, 3});
      const AutoscaledRanges ranges = autoscale(store, axes);
      EXPECT_TRUE(std::isfinite(ranges.y_min[0]) && std::isfinite(ranges.y_max[0]));
      EXPECT_LT(ranges.y_min[0], ranges.y_max[0]);
    }
  }
}

TEST_F(EditAxis, RefusedFieldsAreNamed) {
  EXPECT_FALSE(apply_axis_setup(axes, kXAxisRef, "28abc", "30"));
  EXPECT_FALSE(apply_axis_setup(axes, kXAxisRef, "1", "1e400"));
  EXPECT_FALSE(store_axis_limits(axes, -1, LimitTexts{"abc", "2"}));
  ASSERT_EQ(notice_log().size(), 3u);
  EXPECT_EQ(notice_log()[0].text, "Non valid parameter\nin the field \"Minimum value\"");
  EXPECT_EQ(notice_log()[1].text, "Non valid parameter\nin the field \"Maximum value\"");
  EXPECT_EQ(notice_log()[2].text, "Non valid parameter\nin the field \"Min. value\"");
  EXPECT_EQ(axes.x_fixed, 0);
  // A range too wide to draw names the maximum.
  notice_log().clear();
  EXPECT_TRUE(limits_kept_open(axes, kXAxisRef, "-1e308", "1e308", kAxisSetupNames));
  EXPECT_EQ(notice_log().back().text, "Non valid parameter\nin the field \"Maximum value\"");
  // Equal or falling limits, and empty fields, close the dialog: no refusal here.
  EXPECT_FALSE(limits_kept_open(axes, kXAxisRef, "5", "5", kAxisSetupNames));
  EXPECT_FALSE(limits_kept_open(axes, kXAxisRef, "", "abc", kAxisSetupNames));
}

TEST_F(EditAxis, LogarithmicAxisRefusesLimitsAtOrBelowZero) {
  struct Case {
    const char* minimum;
    const char* maximum;
    bool stored;
  };
  const Case cases[] = {{"0", "10", false}, {"-1", "10", false}, {"-10", "-1", false}, {"0.5", "10", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << " .. " << c.maximum);
    for (bool setup : {true, false}) {
      axes = AxisState{};
      axes.y_log[1] = 1;
      notice_log().clear();
      const bool stored = setup ? apply_axis_setup(axes, y_axis_ref(1), c.minimum, c.maximum)
                                : store_axis_limits(axes, 1, LimitTexts{c.minimum, c.maximum});
      EXPECT_EQ(stored, c.stored);
      EXPECT_EQ(notice_numbers(), c.stored ? std::vector<int>{} : std::vector<int>{142});
      EXPECT_EQ(axes.fixed_y_min[1], c.stored ? 0.5 : 0);
    }
  }
  // The same limits on a linear axis are taken.
  axes = AxisState{};
  EXPECT_TRUE(apply_axis_setup(axes, y_axis_ref(1), "-1", "10"));
}

TEST_F(EditAxis, SwitchingToLogTellsThePointsItCannotDraw) {
  struct Case {
    std::vector<double> x;
    bool fixed;  // X fixed at -5 .. 10
    std::vector<int> notices;
    const char* text;
  };
  const Case cases[] = {
      {{-2, 0, 1, 8}, false, {143}, "2 points cannot be drawn on a logarithmic axis"},
      {{0, 1, 8}, false, {144}, "1 point cannot be drawn on a logarithmic axis"},
      {{1, 2, 8}, false, {}, ""},
      {{-3, -1}, false, {57}, "Axis contains <=0 X values"},  // nothing to draw: the scaling says so
      {{1, 2, 8}, true, {142}, "A logarithmic axis needs limits above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x.size() << " points, fixed " << c.fixed);
    axes = AxisState{};
    store = make_curve_store(1000);
    allocate_point_buffers(store);
    add_test_curve(c.x, std::vector<double>(c.x.size(), 1.0));
    if (c.fixed) {
      axes.x_fixed = 1;
      axes.fixed_x_min = -5;
      axes.fixed_x_max = 10;
    }
    notice_log().clear();
    apply_lin_log(axes, store, 1, 0);
    settle_log_axes(axes, store);
    EXPECT_EQ(notice_numbers(), c.notices);
    if (!c.notices.empty()) {
      EXPECT_EQ(notice_log()[0].text, c.text);
    }
    // Nothing more is said while the axis stays logarithmic.
    notice_log().clear();
    apply_lin_log(axes, store, axes.x_log, 0);
    EXPECT_TRUE(notice_log().empty());
  }
}

}  // namespace
}  // namespace tessel
