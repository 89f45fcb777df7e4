// The passes over many points: cut into pieces that several threads sum, the
// result must not depend on the number of threads, and the compensated sums
// must match a direct sum in extended precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/models.h"
#include "no_singular_matrix.h"

namespace tessel {
namespace {

class SolverSums : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    // A falling x, so that the walk runs downwards from the far end.
    const int n = 60'001;
    for (int i = 0; i < n; ++i) {
      const double xi = 10.0 - 10.0 * i / (n - 1);
      x.push_back(xi);
      y.push_back(5.0 * std::exp(-0.7 * xi) + 1.0 + 0.05 * std::sin(12345.0 * i));
    }
    ASSERT_TRUE(select_user_model(fit_model, "[a]*exp(-[b]*x)+[c]"));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  }
  FitRange range(int step) const { return FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, step}; }
  std::vector<double> x, y;
};

std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

TEST_F(SolverSums, FitIsTheSameToTheLastBitWhateverTheThreads) {
  struct Result {
    std::vector<std::uint64_t> numbers;
    int iterations;
  };
  auto fit = [&](int threads) {
    fit_model.params = {4.0, 0.5, 0.5};
    FitProblem problem = model_fit_problem(fit_model, range(1), 1e-12);
    problem.threads = threads;
    testing::NoSingularMatrix observer;
    const FitResult result = tessel::fit(problem, observer);
    EXPECT_TRUE(result.solved());
    fit_model.params = result.values;
    Result r{{bits(result.chi_square)}, result.iterations};
    for (int k = 0; k < 3; ++k) {
      r.numbers.push_back(bits(result.values[k]));
      r.numbers.push_back(bits(result.deviations[k]));
    }
    return r;
  };
  const Result one = fit(1);
  EXPECT_NEAR(fit_model.params[1], 0.7, 1e-3);
  for (int threads : {2, 7}) {
    const Result other = fit(threads);
    EXPECT_EQ(other.numbers, one.numbers) << threads << " threads";
    EXPECT_EQ(other.iterations, one.iterations) << threads << " threads";
  }
}

TEST_F(SolverSums, SumsMatchExtendedPrecision) {
  const double p[kMaxParams] = {4.9, 0.69, 1.01};
  for (int step : {1, 3, 7}) {
    SCOPED_TRACE(step);
    LevenbergMarquardt s(model_fit_problem(fit_model, range(step), 1e-12));
    s.threads = 3;
    s.accumulate_normal_equations(p, NormalTarget::accepted);
    long double chi = 0, gradient[3] = {}, curvature[3][3] = {};
    std::int64_t visited = 0;
    walk_fit_points(s.range, [&](std::int64_t i) {
      double g[kMaxParams];
      const double f = model_value_gradient(fit_model, x[i], p, g);
      const long double dy = static_cast<long double>(y[i]) - f;
      chi += dy * dy;
      for (int j = 0; j < 3; ++j) {
        gradient[j] += g[j] * dy;
        for (int k = 0; k < 3; ++k) curvature[j][k] += static_cast<long double>(g[j]) * g[k];
      }
      ++visited;
    });
    EXPECT_EQ(s.visited_points, visited);
    const long double w = kPointWeight;
    EXPECT_NEAR(s.chi_square, w * chi, 1e-15 * w * chi);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(static_cast<double>(s.beta_wide[j]), w * gradient[j], 1e-12 * std::fabs(static_cast<double>(w * gradient[j])));
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(static_cast<double>(s.alpha_wide[j][k]), w * curvature[j][k], 1e-14 * std::fabs(static_cast<double>(w * curvature[j][k])));
    }
  }
}

}  // namespace
}  // namespace tessel
