#include <gtest/gtest.h>

#include <cmath>

#include "base/math_rule.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/fitted_curve.h"
#include "graph/coordinates.h"
#include "fit/models.h"

using namespace tessel;

namespace {
// One curve with the given x values (y = x) selected whole.
CurveStore store_curve(const std::vector<double>& xs, std::int64_t capacity = kDefaultPointCapacity) {
  CurveStore store = make_curve_store(capacity);
  EXPECT_TRUE(reserve_points(store, static_cast<std::int64_t>(xs.size())));
  for (std::size_t i = 0; i < xs.size(); ++i) store.x_values[i] = store.y_values[i] = xs[i];
  store.sets[0].set_name = "data";
  add_curve(store, static_cast<std::int64_t>(xs.size()));
  store.selected_first = 0;
  store.selected_last = static_cast<std::int64_t>(xs.size()) - 1;
  return store;
}
}  // namespace

TEST(FittedCurveAbscissae, EndsAreIncludedAndTheLastIsExact) {
  struct Case { double lo, hi; int steps; bool log; std::size_t count; double second; };
  const Case cases[] = {
      {0, 10, 300, false, 301, 10.0 / 300},
      {1, 1000, 30, true, 31, std::pow(10.0, 0.1)},
      {0.1, 0.3, 10, false, 11, 0.12},
      {5, 5, 300, false, 1, 5},       // zero width: one point
      {-2, 100, 10, true, 11, 8.2},   // log axis with a non-positive end: equal linear steps
  };
  for (const auto& c : cases) {
    auto xs = fitted_curve_abscissae(c.lo, c.hi, c.steps, c.log);
    ASSERT_EQ(xs.size(), c.count) << c.lo << ".." << c.hi;
    EXPECT_EQ(xs.front(), c.lo);
    EXPECT_EQ(xs.back(), c.hi);
    if (xs.size() > 1) {
      EXPECT_NEAR(xs[1], c.second, 1e-12);
    }
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i - 1], xs[i]);
  }
}

TEST(FittedCurve, LinearModelGivesALineNamedFit) {
  AxisState axes;
  CurveStore store = store_curve({0, 2, 5, 10});
  auto n = add_fitted_curve(store, axes, [](double x) { return 1.5 + 2 * x; }, false, 300);
  EXPECT_EQ(n, 301);
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.sets[1].set_name, "Fit");
  EXPECT_EQ(store.curves[1].plot_style, 1);
  EXPECT_EQ(store.point_count(1), 301);
  std::int64_t first = store.curves[1].first_index;
  EXPECT_EQ(store.x_values[first + 300], 10.0);
  EXPECT_DOUBLE_EQ(store.y_values[first + 300], 21.5);
}

TEST(FittedCurve, DropsValuesThatRaiseMathErrorOrExceedTheLimit) {
  AxisState axes;
  CurveStore store = store_curve({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  // x^0 at x = 0 raises the math error (as the polynomial does); above 9 the value is too large.
  auto model = [](double x) { return x > 9.5 ? 2e15 : checked::pow(x, 0.0) * 0 + checked::log(x); };
  auto n = add_fitted_curve(store, axes, model, false, 10);
  EXPECT_EQ(n, 9);  // x = 0 and x = 10 dropped
  EXPECT_EQ(store.x_values[store.curves[1].first_index], 1.0);
  EXPECT_EQ(math_error, 0);
}

TEST(FittedCurve, EveryValueDroppedAddsNothing) {
  AxisState axes;
  CurveStore store = store_curve({1, 2, 3});
  EXPECT_EQ(add_fitted_curve(store, axes, [](double) { return 1e16; }, false, 50), 0);
  EXPECT_EQ(store.curve_count, 1);
}

TEST(FittedCurve, FullBuffersGiveMessage44AndLeaveTheStore) {
  AxisState axes;
  CurveStore store = store_curve({0, 1, 2, 3}, 100);
  notice_log().clear();
  EXPECT_EQ(add_fitted_curve(store, axes, [](double x) { return x; }, false, 300), 0);
  EXPECT_EQ(store.curve_count, 1);
  ASSERT_FALSE(notice_log().empty());
  EXPECT_EQ(notice_log().back().number, 44);
}

TEST(FittedCurve, FallingRangeUsesItsLowEnd) {
  AxisState axes;
  CurveStore store = store_curve({0, 1, 2});
  store.selected_first = 2;  // a range given high end first
  store.selected_last = 0;
  EXPECT_EQ(add_fitted_curve(store, axes, [](double x) { return x; }, false, 20), 21);
  EXPECT_EQ(store.x_values[store.curves[1].first_index], 0.0);
}

// Files whose x does not rise or fall throughout (points measured in any
// order, a sweep up and down) keep their order; the fitted curve still spans
// every fitted point, from the smallest x to the largest.
TEST(FittedCurve, SpansTheWholeXRangeOfUnorderedPoints) {
  AxisState axes;
  struct Case {
    std::vector<double> xs;
    double lo, hi;
  };
  const Case cases[] = {
      {{5, 1, 9, 3}, 1, 9},          // stored reversed as 3 9 1 5
      {{0, 4, 8, 4, 0}, 0, 8},       // up and down again
      {{2, 7, -1, 3}, -1, 7},
      {{1, 2, 3}, 1, 3},             // rising: the ends are the first and last point
  };
  for (const Case& c : cases) {
    CurveStore store = store_curve(c.xs);
    ASSERT_GT(add_fitted_curve(store, axes, [](double x) { return x; }, false, 40), 0);
    const std::int64_t first = store.curves[1].first_index, last = store.curves[1].last_index;
    EXPECT_EQ(store.x_values[first], c.lo) << c.xs[0];
    EXPECT_EQ(store.x_values[last], c.hi) << c.xs[0];
  }
}

TEST(FittedCurve, PolynomialFromZeroLeavesOutItsFirstPoint) {
  AxisState axes;
  CurveStore store = store_curve({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  FitModel fit_model;
  ASSERT_TRUE(select_catalogue_model(fit_model, 5, "2"));  // Polynomial of degree 2
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  fit_model.params = {1, 2, 3};
  const double* p = fit_model.params.data();
  EXPECT_EQ(add_fitted_curve(store, axes, [&fit_model, p](double x) { return model_value(fit_model, x, p); }, false, 10),
            10);
  const std::int64_t first = store.curves[1].first_index;
  EXPECT_EQ(store.x_values[first], 1.0);
  EXPECT_DOUBLE_EQ(store.y_values[first], 1 + 2 + 3);
}

// New curves join the current Y axis, but a fitted curve belongs with its
// data: fitted to a curve on Y axis 1 it is drawn on axis 1 too.
TEST(FittedCurve, JoinsTheYAxisOfTheFittedCurve) {
  AxisState axes;
  struct Case {
    int data_axis;
    int current_axis;
  };
  const Case cases[] = {{1, 0}, {0, 1}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    CurveStore store = make_curve_store();
    ASSERT_TRUE(reserve_points(store, 8));
    for (int i = 0; i < 4; ++i) store.x_values[i] = store.y_values[i] = i;       // on axis 0
    for (int i = 4; i < 8; ++i) store.x_values[i] = i, store.y_values[i] = 100 * i;
    store.current_axis = 0;
    add_curve(store, 4);
    store.current_axis = c.data_axis;
    add_curve(store, 4);
    store.current_axis = c.current_axis;
    store.selected_first = 4;
    store.selected_last = 7;
    ASSERT_GT(add_fitted_curve(store, axes, [](double x) { return 100 * x; }, false, 10), 0);
    EXPECT_EQ(store.curves[2].y_axis, c.data_axis) << c.data_axis << " " << c.current_axis;
    EXPECT_EQ(store.current_axis, c.current_axis);
  }
}
