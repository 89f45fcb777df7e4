// The solver one call at a time: the damping schedule, the singular matrix,
// fixed parameters, the point walk, the math-error rule for candidates and
// the standard deviations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/fit_run.h"
#include "fit/models.h"
#include "fit/solver.h"

namespace tessel {
namespace {

class SolverSteps : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    notice_log().clear();
  }
  void TearDown() override {
    math_error = 0;
  }
  void use_formula(const char* formula) {
    ASSERT_TRUE(select_user_model(fit_model, formula));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  }
  // A new fit over x, y of the current model from the values and fixed marks in fit_model.
  LevenbergMarquardt start() const {
    return LevenbergMarquardt(
        model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1}, 1e-12));
  }
  // The whole loop over the first..last points, the values then in fit_model.
  FitResult run(LevenbergMarquardt& s, std::int64_t last, double precision, int iteration_limit = -1) {
    s = LevenbergMarquardt(model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, last, 1}, precision));
    FitObserver quiet;
    const FitResult result = run_fit_loop(s, precision, iteration_limit, quiet);
    fit_model.params = result.values;
    return result;
  }
  std::vector<double> x, y;
};

TEST_F(SolverSteps, StraightLineConverges) {
  for (int i = 0; i < 8; ++i) {
    x.push_back(i);
    y.push_back(2.0 + 0.5 * i);
  }
  use_formula("[a]+[b]*x");
  LevenbergMarquardt s = start();
  s.step();
  ASSERT_EQ(s.solver_failed, 0);
  EXPECT_EQ(s.accepted_steps, 1);
  EXPECT_DOUBLE_EQ(s.lambda, 0.001 * 0.1);
  double start_chi = 0;
  for (double v : y) start_chi += v * v * kPointWeight;  // at a = b = 0
  EXPECT_LT(s.best_chi_square, start_chi * 1e-6);
  // Later calls drive the change of chi-square towards 0.
  for (int i = 0; i < 5; ++i) s.step();
  EXPECT_LT(s.chi_square_change, 1e-6);
  EXPECT_NEAR(s.params[0], 2.0, 1e-12);
  EXPECT_NEAR(s.params[1], 0.5, 1e-12);
  EXPECT_EQ(fit_model.params[0], 0.0);  // the solver works on its own values
  // Chi-square carries the weight of about 1e14 per squared residual.
  fit_model.params = s.params;
  fit_model.params[0] = 2.001;
  LevenbergMarquardt t = start();
  t.accumulate_normal_equations(fit_model.params.data(), NormalTarget::accepted);
  EXPECT_NEAR(t.chi_square, 8 * 1e-6 * kPointWeight, 1e-6 * t.chi_square);
  EXPECT_NEAR(kPointWeight, 1e14, 1e9);
}

TEST_F(SolverSteps, RejectedStepMultipliesLambdaByTen) {
  for (int i = 0; i < 6; ++i) {
    x.push_back(i);
    y.push_back(1.0 + i);
  }
  use_formula("[a]+[b]*x");
  fit_model.params[0] = 1.0;
  fit_model.params[1] = 1.0;  // already the exact fit: no step can improve it
  LevenbergMarquardt s = start();
  s.step();
  EXPECT_DOUBLE_EQ(s.lambda, 0.01);
  EXPECT_EQ(s.chi_square, s.best_chi_square);
  EXPECT_EQ(s.params[0], 1.0);
  s.step();
  EXPECT_DOUBLE_EQ(s.lambda, 0.1);
  EXPECT_EQ(s.accepted_steps, 0);
}

TEST_F(SolverSteps, LambdaNeverFallsToZero) {
  for (int i = 0; i < 6; ++i) {
    x.push_back(i);
    y.push_back(1.0 + 2.0 * i);
  }
  use_formula("[a]+[b]*x");
  LevenbergMarquardt s = start();
  s.accumulate_normal_equations(fit_model.params.data(), NormalTarget::accepted);
  s.best_chi_square = s.chi_square;
  s.lambda = kLambdaFloor;  // as after many accepted steps
  s.step();
  ASSERT_EQ(s.accepted_steps, 1);
  EXPECT_EQ(s.lambda, kLambdaFloor);
  EXPECT_GT(s.lambda, 0.0);
}

// Singular from the start: a parameter without effect, or two that act only
// through their product and start at 0 (both derivatives vanish).
TEST_F(SolverSteps, ParameterWithoutEffectGivesSingularMatrix) {
  struct Case {
    const char* formula;
    double a, b;
  } cases[] = {{"[a]*x+[b]-[b]", 1.0, 7.0}, {"[a]*[b]*x", 0.0, 0.0}};
  for (int i = 0; i < 6; ++i) {
    x.push_back(i);
    y.push_back(3.0 * i);
  }
  class CountSingular : public FitObserver {
   public:
    int calls = 0;
    void singular_matrix() override { ++calls; }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    use_formula(c.formula);
    fit_model.params[0] = c.a;
    fit_model.params[1] = c.b;
    LevenbergMarquardt s = start();
    CountSingular observer;
    const FitResult result = run_fit_loop(s, 1e-12, -1, observer);
    EXPECT_EQ(s.solver_failed, 1);
    EXPECT_EQ(result.ended, FitEnd::singular_at_start);
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(result.values[0], c.a);
    EXPECT_EQ(result.values[1], c.b);
  }
}

// Without windows a run shows the singular matrix as a notice.
TEST_F(SolverSteps, SingularMatrixBoxText) {
  class NoWindows : public FitRunUi {
   public:
    bool ask_initial_values() override { return true; }
    void open_iterations_window() override {}
    void close_iterations_window() override {}
    void show_fit_results() override {}
  } ui;
  for (int i = 0; i < 4; ++i) {
    x.push_back(i);
    y.push_back(i);
  }
  use_formula("[a]*0+x");
  LevenbergMarquardt s = start();
  run_fit_loop(s, 1e-12, -1, ui);
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].text, "Singular matrix\nSelect different initial values.");
}

TEST_F(SolverSteps, FixedParametersStayOutside) {
  for (int i = 1; i <= 10; ++i) {
    x.push_back(i);
    y.push_back(1.0 + 2.0 * i + 0.5 * i * i + 0.01 * ((i * 7) % 3 - 1));
  }
  use_formula("[a]+[b]*x+[c]*x^2");
  fit_model.params = {0, 2.5, 0};
  fit_model.param_fixed[1] = 1;
  LevenbergMarquardt s;
  const FitResult outcome = run(s, 9, 1e-10);
  ASSERT_TRUE(outcome.solved());
  ASSERT_EQ(s.free_count, 2);
  EXPECT_EQ(s.free_list[0], 0);
  EXPECT_EQ(s.free_list[1], 2);
  EXPECT_EQ(fit_model.params[1], 2.5);
  EXPECT_EQ(s.variance[1], 0.0);
  EXPECT_EQ(standard_deviation(s, 1), 0.0);
  EXPECT_GT(s.variance[0], 0.0);
  EXPECT_GT(s.variance[2], 0.0);
  // With b held at 2.5 the other two are the least-squares fit of y - 2.5 x.
  double sxy = 0, sx = 0, sy = 0, sx2 = 0;  // in t = x^2
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double t = x[i] * x[i], r = y[i] - 2.5 * x[i];
    sx += t;
    sy += r;
    sx2 += t * t;
    sxy += t * r;
  }
  const double n = static_cast<double>(x.size());
  const double c = (n * sxy - sx * sy) / (n * sx2 - sx * sx);
  const double a = (sy - c * sx) / n;
  EXPECT_NEAR(fit_model.params[0], a, 1e-9);
  EXPECT_NEAR(fit_model.params[2], c, 1e-9);
}

TEST_F(SolverSteps, WalkVisitsTheFarEnd) {
  struct Case {
    std::vector<double> x;
    int step;
    std::vector<std::int64_t> visited;
  } cases[] = {
      {{1, 2, 3, 4, 5}, 1, {0, 1, 2, 3, 4}},
      {{1, 2, 3, 4, 5}, 2, {0, 2, 4}},
      {{1, 2, 3, 4, 5}, 3, {0, 3, 4}},
      {{1, 2, 3, 4, 5}, 9, {0, 4}},
      {{5, 4, 3, 2, 1}, 2, {4, 2, 0}},  // from the low-x end downwards
      {{5, 4, 3, 2, 1}, 3, {4, 1, 0}},
      {{7}, 1, {0}},
  };
  for (const auto& c : cases) {
    std::vector<std::int64_t> seen;
    const std::vector<double> y(c.x.size(), 0.0);
    walk_fit_points(FitRange{c.x.data(), y.data(), 0, static_cast<std::int64_t>(c.x.size()) - 1, c.step},
                    [&](std::int64_t i) { seen.push_back(i); });
    EXPECT_EQ(seen, c.visited) << "step " << c.step;
  }
  // The walk works on a range inside bigger arrays.
  const std::vector<double> xs = {9, 9, 1, 2, 3, 4, 9};
  const std::vector<double> ys(xs.size(), 0.0);
  std::vector<std::int64_t> seen;
  walk_fit_points(FitRange{xs.data(), ys.data(), 2, 5, 2}, [&](std::int64_t i) { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<std::int64_t>{2, 4, 5}));
  // A range that ends before it starts has no points.
  seen.clear();
  walk_fit_points(FitRange{xs.data(), ys.data(), 4, 3, 1}, [&](std::int64_t i) { seen.push_back(i); });
  EXPECT_TRUE(seen.empty());
}

TEST_F(SolverSteps, StepCountsOnlyWalkedPoints) {
  x = {1, 2, 3, 4, 5};
  y = {10, 20, 30, 40, 1000};
  use_formula("[a]*x");
  LevenbergMarquardt s(model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, 4, 2}, 1e-12));
  fit_model.params[0] = 10;
  s.accumulate_normal_equations(fit_model.params.data(), NormalTarget::accepted);
  EXPECT_EQ(s.visited_points, 3);
  EXPECT_NEAR(s.chi_square, 950.0 * 950.0 * kPointWeight, 1e-9 * s.chi_square);
}

// A candidate that takes more points into math errors is refused even when
// its chi-square is lower: here every point beyond a = x gives 1.0, which is
// exactly the data.
TEST_F(SolverSteps, CandidatesWithMoreMathErrorsAreRejected) {
  for (int i = 1; i <= 6; ++i) {
    x.push_back(i);
    y.push_back(1.0);
  }
  use_formula("sqrt(x-[a])");
  fit_model.params[0] = 0.0;
  LevenbergMarquardt s;
  const FitResult outcome = run(s, 5, 1e-12, 200);
  ASSERT_TRUE(outcome.solved());
  EXPECT_EQ(s.best_error_points, 0);
  EXPECT_LE(fit_model.params[0], 1.0);
}

// Straight-line regression has closed-form standard deviations.
TEST_F(SolverSteps, StandardDeviationsOfALine) {
  x = {1, 2, 3, 4, 5, 6, 7};
  y = {2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8};
  use_formula("[a]+[b]*x");
  LevenbergMarquardt s;
  ASSERT_TRUE(run(s, 6, 1e-12).solved());
  const double n = 7;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int i = 0; i < 7; ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  const double a = (sy - b * sx) / n;
  double rss = 0;
  for (int i = 0; i < 7; ++i) rss += (y[i] - a - b * x[i]) * (y[i] - a - b * x[i]);
  const double s2 = rss / (n - 2);
  const double centred = sxx - sx * sx / n;
  EXPECT_NEAR(fit_model.params[0], a, 1e-10);
  EXPECT_NEAR(fit_model.params[1], b, 1e-10);
  EXPECT_NEAR(standard_deviation(s, 1), std::sqrt(s2 / centred), 1e-9);
  EXPECT_NEAR(standard_deviation(s, 0), std::sqrt(s2 * sxx / (n * centred)), 1e-9);
  EXPECT_NEAR(residual_sum_of_squares(s), rss, 1e-9);
}

TEST_F(SolverSteps, NoDeviationWithoutSpareDegrees) {
  x = {1, 2};
  y = {3, 5};
  use_formula("[a]+[b]*x");
  LevenbergMarquardt s;
  ASSERT_TRUE(run(s, 1, 1e-12).solved());
  EXPECT_EQ(standard_deviation(s, 0), 0.0);
  EXPECT_EQ(standard_deviation(s, 1), 0.0);
}

TEST(SolverLinear, GaussJordanInvertsAndSolves) {
  struct Case {
    std::vector<std::vector<double>> a;
    std::vector<double> b;
  } cases[] = {
      {{{4, 1, 2}, {1, 5, 3}, {2, 3, 6}}, {1, 2, 3}},
      {{{0, 1}, {1, 0}}, {2, 3}},                     // needs a row exchange
      {{{1e-8, 1, 0}, {1, 0, 0}, {0, 0, 3}}, {1, 1, 1}},
      {{{2}}, {5}},
  };
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.b.size());
    Matrix10 a{};
    Vector10 b{};
    for (int j = 0; j < n; ++j) {
      b[j] = c.b[j];
      for (int k = 0; k < n; ++k) a[j][k] = c.a[j][k];
    }
    ASSERT_TRUE(gauss_jordan_solve(a, b, n));
    for (int j = 0; j < n; ++j) {
      double row = 0;
      for (int k = 0; k < n; ++k) row += c.a[j][k] * b[k];
      EXPECT_NEAR(row, c.b[j], 1e-12);
      for (int k = 0; k < n; ++k) {
        double product = 0;
        for (int l = 0; l < n; ++l) product += c.a[j][l] * a[l][k];
        EXPECT_NEAR(product, j == k ? 1.0 : 0.0, 1e-12);
      }
    }
  }
}

TEST(SolverLinear, SingularMatricesAreRefused) {
  const std::vector<std::vector<double>> cases[] = {
      {{1, 2}, {2, 4}},
      {{0, 0}, {0, 1}},
      {{1, 0}, {0, std::nan("")}},
  };
  for (const auto& c : cases) {
    Matrix10 a{};
    Vector10 b{};
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) a[j][k] = c[j][k];
    EXPECT_FALSE(gauss_jordan_solve(a, b, 2));
  }
}

}  // namespace
}  // namespace tessel
