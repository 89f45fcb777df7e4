// The search for starting values of a user's formula: it finds the optimum
// without a start, gives the same numbers on any number of threads, keeps
// held values and stops when asked with the best found so far.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "fit/estimate_search.h"
#include "fit/estimate_start.h"
#include "fit/fit_loop.h"
#include "fit/models.h"

namespace tessel {
namespace {

struct Problem {
  PreparedFormula formula;
  ModelFunction model;
  EstimatePoints points;
};

Problem problem(const std::string& text, const std::string& file) {
  Problem p;
  FormulaError error;
  EXPECT_TRUE(compile_formula(text, p.formula, error));
  p.model = {0, p.formula.param_count, &p.formula};
  std::ifstream in(std::string(TESSEL_TEST_DATA) + "/nist/" + file);
  double x, y;
  while (in >> x >> y) {
    p.points.x.push_back(x);
    p.points.y.push_back(y);
  }
  EXPECT_FALSE(p.points.x.empty());
  return p;
}

TEST(EstimateSearch, LeadsTheFitToTheOptimumWithoutAStart) {
  // Two parameters under an exponential of a quotient: hopeless from zeros.
  Problem p = problem("[a]*exp([b]/(x+[c]))", "MGH10.xy");
  FitModel fit_model;
  fit_model.model_id = 0;
  fit_model.formula_text = "[a]*exp([b]/(x+[c]))";
  ASSERT_TRUE(prepare_model_for_run(fit_model, true));
  const FitRange range{p.points.x.data(), p.points.y.data(), 0, static_cast<std::int64_t>(p.points.size()) - 1, 1};
  SearchOutcome outcome;
  ASSERT_TRUE(estimate_starting_values(fit_model, range, fit_model.params.data(), ParameterMask{}, {}, &outcome));
  EXPECT_FALSE(outcome.stopped || outcome.out_of_time);
  EXPECT_GT(outcome.trials, 0);
  const FitResult result = fit(model_fit_problem(fit_model, range, 1e-15, 100000));
  ASSERT_TRUE(result.solved());
  const double certified[] = {0.005609636471, 6181.3463463, 345.22363462};
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(result.values[k], certified[k], 1e-6 * certified[k]) << k;
}

TEST(EstimateSearch, SameNumbersOnAnyNumberOfThreads) {
  Problem p = problem("[a]*exp(-[b]*x)+[c]*exp(-[d]*x)+[e]*exp(-[f]*x)", "Lanczos2.xy");
  std::vector<std::vector<double>> results;
  for (int threads : {1, 3, 8, 1}) {
    double values[kMaxParams] = {};
    SearchControl control;
    control.threads = threads;
    search_starting_values(p.model, p.points, values, ParameterMask{}, control);
    results.emplace_back(values, values + kMaxParams);
  }
  for (std::size_t r = 1; r < results.size(); ++r)
    for (int k = 0; k < kMaxParams; ++k) EXPECT_EQ(results[r][k], results[0][k]) << "run " << r << " parameter " << k;
  // Interchangeable terms come out in rising order of their rates.
  EXPECT_LT(results[0][1], results[0][3]);
  EXPECT_LT(results[0][3], results[0][5]);
}

TEST(EstimateSearch, HeldValuesStay) {
  Problem p = problem("[a]/(1+exp([b]-[c]*x))", "Rat42.xy");
  double values[kMaxParams] = {0.0, 2.5, 0.0};
  search_starting_values(p.model, p.points, values, ParameterMask{false, true, false});
  EXPECT_EQ(values[1], 2.5);
  EXPECT_TRUE(std::isfinite(values[0]) && std::isfinite(values[2]));
  EXPECT_GT(values[0], 50.0);  // the plateau of the curve, about 70
}

TEST(EstimateSearch, StopsWhenAskedWithTheBestSoFar) {
  Problem p = problem("[a]*exp(-[b]*x)+[c]*exp(-[d]*x)+[e]*exp(-[f]*x)", "Lanczos2.xy");
  int asked = 0, improvements = 0;
  SearchControl control;
  control.threads = 2;
  control.stop = [&] { return ++asked > 2; };
  control.improved = [&](const double*, const EstimateScore&) { ++improvements; };
  double values[kMaxParams] = {};
  const SearchOutcome outcome = search_starting_values(p.model, p.points, values, ParameterMask{}, control);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_EQ(asked, 3);
  EXPECT_GT(improvements, 0);
  EXPECT_TRUE(outcome.score.finite());
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(std::isfinite(values[k]));
}

TEST(EstimateSearch, LinearParametersAreFoundByEvaluation) {
  Problem p = problem("[a]+[b]*cos(x)+[c]*exp(-x/[d])*[e]+sin([f]*x)", "Misra1a.xy");
  ParameterMask all{};
  for (int k = 0; k < p.model.param_count; ++k) all[k] = true;
  const ParameterMask linear = find_linear_parameters(p.model, p.points, all);
  // c and e multiply each other: only one of them can be solved for linearly.
  const bool expected[] = {true, true, true, false, false, false};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(linear[k], expected[k]) << "parameter " << k;
}

}  // namespace
}  // namespace tessel
