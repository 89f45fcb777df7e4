// The solver under the step rules of the starting-value estimator beside the
// program's own: which candidates are taken, what ends a fit, and the plain
// sums of its arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "fit/formula.h"
#include "fit/solver.h"

namespace tessel {
namespace {

class SolverRules : public ::testing::Test {
 protected:
  void TearDown() override { math_error = 0; }
  void use(const char* formula) {
    FormulaError error;
    ASSERT_TRUE(compile_formula(formula, compiled, error)) << formula;
  }
  FitProblem problem(std::vector<double> initial) const {
    FitProblem p;
    p.range = FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1};
    p.model = ModelFunction{0, compiled.param_count, &compiled};
    for (std::size_t k = 0; k < initial.size(); ++k) p.initial[k] = initial[k];
    return p;
  }
  PreparedFormula compiled;
  std::vector<double> x, y;
};

// From a = 5.5 the points x <= 5 raise math errors (their value 1.0 is the
// data). The first candidate frees one of them but lands near the pole of
// 1/sqrt: chi-square rises.
TEST_F(SolverRules, EstimatorTakesFewerMathErrorsBeforeALowerChiSquare) {
  x = {1, 2, 3, 4, 5, 6};
  y = {1, 1, 1, 1, 1, 0.5};
  use("1/sqrt(x-[a])");
  LevenbergMarquardt fit(problem({5.5})), estimate(problem({5.5}), kEstimateStepRules);
  fit.step();
  estimate.step();
  EXPECT_EQ(fit.accepted_steps, 0);
  EXPECT_EQ(fit.params[0], 5.5);
  EXPECT_EQ(fit.best_error_points, 5);
  ASSERT_EQ(estimate.accepted_steps, 1);
  EXPECT_LT(estimate.params[0], 5.0);
  EXPECT_EQ(estimate.best_error_points, 4);
  const double r6 = 0.5 - 1 / std::sqrt(0.5);  // the only residual at the start
  EXPECT_GT(estimate.best_chi_square, r6 * r6);
}

// At the exact solution every candidate is refused: lambda grows tenfold
// each time, and past 1e12 the estimator's fit ends; the program's goes on.
TEST_F(SolverRules, EstimatorEndsWhenLambdaPassesItsCeiling) {
  for (int i = 0; i < 6; ++i) {
    x.push_back(i);
    y.push_back(1.0 + 2.0 * i);
  }
  use("[a]+[b]*x");
  LevenbergMarquardt fit(problem({1, 2})), estimate(problem({1, 2}), kEstimateStepRules);
  int steps = 0;
  while (!estimate.ended && steps < 100) {
    estimate.step();
    fit.step();
    ++steps;
  }
  EXPECT_EQ(steps, 16);  // 1e-3 * 10^16 is the first lambda above 1e12
  EXPECT_EQ(estimate.accepted_steps, 0);
  EXPECT_EQ(estimate.params[0], 1.0);
  EXPECT_EQ(estimate.params[1], 2.0);
  EXPECT_FALSE(fit.ended);
  EXPECT_EQ(fit.solver_failed, 0);
}

// Once a step gains at most 1e-14 of chi-square the estimator's fit has
// settled and ends; the program's runs until its own convergence test.
TEST_F(SolverRules, EstimatorEndsOnceAStepGainsNothing) {
  for (int i = 0; i < 20; ++i) {
    x.push_back(0.1 * i);
    y.push_back(3.0 * std::exp(-1.3 * x.back()) + 0.01 * ((i * 7) % 5 - 2));
  }
  use("[a]*exp(-[b]*x)");
  LevenbergMarquardt fit(problem({1, 0.5})), estimate(problem({1, 0.5}), kEstimateStepRules);
  double gain = 0;
  int steps = 0;
  for (; steps < 200 && !estimate.ended; ++steps) {
    const double before = estimate.best_chi_square;
    estimate.step();
    gain = before - estimate.best_chi_square;
  }
  ASSERT_TRUE(estimate.ended);
  EXPECT_LT(steps, 200);
  EXPECT_LT(estimate.lambda, 1e12);  // ended by the settled step, not the ceiling
  EXPECT_LE(gain, 1e-14 * (estimate.best_chi_square + gain));
  EXPECT_NEAR(estimate.params[0], 3.0, 0.05);
  EXPECT_NEAR(estimate.params[1], 1.3, 0.05);
  for (int i = 0; i < steps; ++i) fit.step();
  EXPECT_FALSE(fit.ended);
}

// The estimator's chi-square is the plain residual sum of squares: no point
// weight, every point once, the derivatives' sums alike.
TEST_F(SolverRules, PlainExtendedSumsAreTheUnweightedNormalEquations) {
  x = {0.5, 1, 2, 3.5, 4};
  y = {2.2, 2.9, 5.1, 8.0, 8.8};
  use("[a]+[b]*x");
  const double a = 1.0, b = 1.5;
  LevenbergMarquardt estimate(problem({a, b}), kEstimateStepRules);
  estimate.start();
  long double rss = 0, sum_r = 0, sum_xr = 0, sum_x = 0, sum_xx = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const long double r = static_cast<long double>(y[i]) - (a + b * x[i]);
    rss += r * r;
    sum_r += r;
    sum_xr += x[i] * r;
    sum_x += x[i];
    sum_xx += static_cast<long double>(x[i]) * x[i];
  }
  EXPECT_EQ(estimate.visited_points, 5);
  EXPECT_EQ(estimate.error_points, 0);
  EXPECT_DOUBLE_EQ(estimate.chi_square, static_cast<double>(rss));
  EXPECT_DOUBLE_EQ(static_cast<double>(estimate.beta_wide[0]), static_cast<double>(sum_r));
  EXPECT_DOUBLE_EQ(static_cast<double>(estimate.beta_wide[1]), static_cast<double>(sum_xr));
  EXPECT_EQ(estimate.alpha_wide[0][0], 5.0L);
  EXPECT_DOUBLE_EQ(static_cast<double>(estimate.alpha_wide[1][0]), static_cast<double>(sum_x));
  EXPECT_EQ(estimate.alpha_wide[0][1], estimate.alpha_wide[1][0]);
  EXPECT_DOUBLE_EQ(static_cast<double>(estimate.alpha_wide[1][1]), static_cast<double>(sum_xx));
  // The program's chi-square weighs the same sum by kPointWeight.
  LevenbergMarquardt fit(problem({a, b}));
  fit.start();
  EXPECT_NEAR(fit.chi_square, kPointWeight * estimate.chi_square, 1e-12 * fit.chi_square);
}

}  // namespace
}  // namespace tessel
