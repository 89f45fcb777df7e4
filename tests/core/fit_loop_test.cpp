// The loop every fit runs: what its observer hears, how it ends, and the
// checks that refuse a problem before it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "base/math_rule.h"
#include "fit/fit_loop.h"
#include "fit/models.h"

namespace tessel {
namespace {

class Listener : public FitObserver {
 public:
  int abort_after = -1;  // polls; -1: never
  int polls = 0, singular = 0;
  std::vector<int> progress_at;
  void progress(const FitProgress& p) override { progress_at.push_back(p.iteration); }
  bool abort_requested() override { return ++polls == abort_after; }
  void singular_matrix() override { ++singular; }
};

std::optional<int> number_of(const std::optional<Notice>& notice) {
  return notice ? std::optional<int>(notice->number) : std::nullopt;
}

class FitLoop : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    // A decay far from its start: many iterations at a tight precision.
    for (int i = 0; i < 40; ++i) {
      x.push_back(0.25 * i);
      y.push_back(5 * std::exp(-0.7 * x.back()) + 1 + 0.01 * ((i * 7) % 5 - 2));
    }
    ASSERT_TRUE(select_user_model(fit_model, "[a]*exp(-[b]*x)+[c]"));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    fit_model.params = {1, 3, 0};
  }
  void TearDown() override {
    math_error = false;
  }
  FitProblem problem(double precision = 1e-15, int limit = -1) {
    return model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1},
                               precision, limit);
  }
  std::vector<double> x, y;
};

TEST_F(FitLoop, ProgressEveryFourthIterationAndTheEnds) {
  struct Case {
    const char* what;
    int limit, abort_after;
    FitEnd ended;
  } cases[] = {
      {"to convergence", -1, -1, FitEnd::converged},
      {"to the limit", 9, -1, FitEnd::iteration_limit},
      {"aborted at the sixth poll", -1, 6, FitEnd::aborted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Listener listener;
    listener.abort_after = c.abort_after;
    const FitResult r = fit(problem(1e-15, c.limit), listener);
    EXPECT_EQ(r.ended, c.ended);
    EXPECT_EQ(listener.polls, r.iterations);  // polled after every iteration
    if (c.limit >= 0) {
      EXPECT_EQ(r.iterations, c.limit);
    }
    if (c.abort_after >= 0) {
      EXPECT_EQ(r.iterations, c.abort_after);
    }
    std::vector<int> expected;
    for (int i = 4; i <= r.iterations; i += 4) expected.push_back(i);
    EXPECT_EQ(listener.progress_at, expected);
    // Even a stopped fit has its covariance, for "Plot anyway?".
    EXPECT_TRUE(r.solved());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(r.deviations[k]) && r.deviations[k] > 0) << k;
    EXPECT_EQ(listener.singular, 0);
  }
}

TEST_F(FitLoop, ResultIsTheSolversState) {
  FitProblem p = problem();
  LevenbergMarquardt lm(p);
  FitObserver quiet;
  const FitResult r = run_fit_loop(lm, p.precision, -1, quiet);
  EXPECT_EQ(r.values, lm.params);
  EXPECT_EQ(r.chi_square, lm.chi_square);
  EXPECT_EQ(r.visited_points, 40);
  EXPECT_EQ(r.free_count, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(r.deviations[k], standard_deviation(lm, k));
  EXPECT_NEAR(r.values[1], 0.7, 1e-2);
  // The problem's values are not touched; fit_model neither.
  EXPECT_EQ(p.initial[1], 3.0);
  EXPECT_EQ(fit_model.params[1], 3.0);
}

TEST_F(FitLoop, SingularMatrixAtTheStartEndsTheLoop) {
  fit_model.params = {0, 3, 0};  // a = 0: b acts on no point
  Listener listener;
  const FitResult r = fit(problem(), listener);
  EXPECT_EQ(r.ended, FitEnd::singular_at_start);
  EXPECT_FALSE(r.iterated());
  EXPECT_EQ(listener.singular, 1);
  EXPECT_EQ(listener.polls, 0);
  EXPECT_EQ(r.values[0], 0.0);
  EXPECT_EQ(r.values[1], 3.0);
}

TEST_F(FitLoop, ChecksRefuseInOrder) {
  struct Case {
    const char* what;
    int points;            // of the range
    double precision;
    std::vector<int> fixed;
    std::optional<int> model_and_points, whole;
  } cases[] = {
      {"fits", 40, 1e-3, {}, std::nullopt, std::nullopt},
      {"index span must exceed the parameters by one", 4, 1e-3, {}, 33, 33},
      {"the least it takes", 5, 1e-3, {}, std::nullopt, std::nullopt},
      {"precision not positive", 40, 0, {}, std::nullopt, 47},
      {"precision not a number", 40, NAN, {}, std::nullopt, 47},
      {"every parameter fixed", 40, 1e-3, {0, 1, 2}, std::nullopt, 82},
      {"too few points before the precision", 3, -1, {0, 1, 2}, 33, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FitProblem p = problem(c.precision);
    p.range.last = c.points - 1;
    for (int k : c.fixed) p.fixed[k] = true;
    EXPECT_EQ(number_of(check_fit_model_and_points(p)), c.model_and_points);
    EXPECT_EQ(number_of(check_fit_problem(p)), c.whole);
  }
  ASSERT_TRUE(select_user_model(fit_model, "x"));
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  const std::optional<Notice> none = check_fit_problem(problem());  // no parameters at all
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->number, 82);
  EXPECT_EQ(none->text, "Function contains no fitting parameters");
}

}  // namespace
}  // namespace tessel
