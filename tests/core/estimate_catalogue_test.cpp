// Starting values of the catalogue models from the data: exact data give the
// parameters back, noisy data lead the fit to the optimum it reaches from the
// true values, and data that rule a transformation out still give a usable
// answer.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "fit/estimate_catalogue.h"
#include "fit/estimate_start.h"
#include "fit/fit_loop.h"
#include "fit/models.h"

namespace tessel {
namespace {

struct ModelCase {
  const char* name;
  int id;
  const char* answer;  // degree or number of exponentials
  std::vector<double> truth;
  double x_from, x_to;
  double closed_form_tolerance;  // relative, of the closed form alone on exact data
};

// Exact where the estimate is a linear or log-linear fit; the estimates that
// integrate the data numerically are close but not exact until polished.
const ModelCase kCases[] = {
    {"Arrhenius", 1, "", {3.0, -2.0}, 0.5, 5.0, 1e-9},
    {"Exponential(2 param.)", 2, "", {40.0, -0.7}, 0.0, 6.0, 1e-9},
    {"Exponential(3 param.)", 3, "", {40.0, 1000.0, -0.4}, 0.0, 15.0, 1e-2},
    {"Inverse linear", 4, "", {0.5, 2.0}, 0.0, 4.0, 1e-9},
    {"Logarithmic", 5, "", {1.5, -2.5}, 0.2, 30.0, 1e-9},
    {"Polynomial", 6, "4", {1.0, -2.0, 0.5, 0.25, -0.125}, -3.0, 2.0, 1e-9},
    {"Hyperbolic", 7, "", {2.0, 3.0}, 0.3, 8.0, 1e-9},
    {"Linear", 8, "", {-1.0, 0.5}, -2.0, 9.0, 1e-9},
    {"Power law", 9, "", {2.0, 3.0, 1.7}, 0.1, 10.0, 1e-2},
    // The exponentials come in rising order of their rates.
    {"Sum of exponentials", 10, "3", {2.0, -6.0, 3.0, -1.5, 5.0, -0.2}, 0.0, 5.0, 5e-2},
};

void choose(FitModel& model, const ModelCase& c) {
  model = FitModel{};
  ASSERT_TRUE(select_catalogue_model(model, c.id - 1, c.answer));
  ASSERT_TRUE(prepare_model_for_run(model, true));
  ASSERT_EQ(model.param_count, static_cast<int>(c.truth.size()));
}

struct Data {
  std::vector<double> x, y;
  FitRange range() const { return {x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1}; }
  EstimatePoints points() const { return {x, y}; }
};

Data sample(const FitModel& model, const ModelCase& c, double noise, std::size_t n = 200) {
  Data d;
  std::mt19937 random(12345);
  std::normal_distribution<double> normal(0.0, 1.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double x = c.x_from + (c.x_to - c.x_from) * static_cast<double>(i) / static_cast<double>(n - 1);
    d.x.push_back(x);
    d.y.push_back(model_value(model, x, c.truth.data()) + noise * normal(random));
  }
  return d;
}

void expect_close(const std::vector<double>& truth, const double* p, double tolerance) {
  for (std::size_t k = 0; k < truth.size(); ++k)
    EXPECT_NEAR(p[k], truth[k], tolerance * std::fabs(truth[k])) << "parameter " << k;
}

TEST(EstimateCatalogue, ExactDataGiveTheParametersBack) {
  FitModel model;
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    choose(model, c);
    const Data d = sample(model, c, 0.0);
    double closed[kMaxParams] = {};
    ASSERT_TRUE(closed_form_estimate(c.id, model.param_count, d.points(), closed));
    expect_close(c.truth, closed, c.closed_form_tolerance);
    double p[kMaxParams] = {};
    ASSERT_TRUE(estimate_starting_values(model, d.range(), p, ParameterMask{}));
    expect_close(c.truth, p, 1e-6);
  }
}

struct FittedValues {
  bool solved = false;
  std::vector<double> params, sd;
};

FittedValues fit_from(FitModel& model, const Data& d, const double* start) {
  FittedValues r;
  for (int k = 0; k < model.param_count; ++k) model.params[k] = start[k];
  const FitResult result = fit(model_fit_problem(model, d.range(), 1e-12, 100000));
  r.solved = result.solved();
  for (int k = 0; k < model.param_count; ++k) {
    model.params[k] = result.values[k];
    r.params.push_back(result.values[k]);
    r.sd.push_back(result.deviations[k]);
  }
  return r;
}

TEST(EstimateCatalogue, NoisyDataLeadToTheOptimumOfAGoodStart) {
  FitModel model;
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(c.name);
    choose(model, c);
    double scale = 0.0;
    for (double y : sample(model, c, 0.0).y) scale = std::max(scale, std::fabs(y));
    const Data d = sample(model, c, 0.002 * scale);
    double p[kMaxParams] = {};
    ASSERT_TRUE(estimate_starting_values(model, d.range(), p, ParameterMask{}));
    const FittedValues good = fit_from(model, d, c.truth.data());
    ASSERT_TRUE(good.solved);
    for (std::size_t k = 0; k < c.truth.size(); ++k)
      EXPECT_NEAR(p[k], good.params[k], 4 * good.sd[k]) << "estimate of parameter " << k;
    const FittedValues estimated = fit_from(model, d, p);
    ASSERT_TRUE(estimated.solved);
    for (std::size_t k = 0; k < c.truth.size(); ++k)
      EXPECT_NEAR(estimated.params[k], good.params[k], 1e-6 * std::fabs(good.params[k])) << "parameter " << k;
  }
}

TEST(EstimateCatalogue, DecayExampleFitsAsFromTypedValues) {
  FitModel model;
  Data d;
  std::ifstream in(std::string(TESSEL_TEST_DATA) + "/../../examples/decay.dat");
  double x, y;
  while (in >> x >> y) {
    d.x.push_back(x);
    d.y.push_back(y);
  }
  ASSERT_EQ(d.x.size(), 61u);
  choose(model, kCases[2]);
  const double typed[3] = {40, 1000, -0.4};
  const FittedValues good = fit_from(model, d, typed);
  double p[kMaxParams] = {};
  ASSERT_TRUE(estimate_starting_values(model, d.range(), p, ParameterMask{}));
  const FittedValues estimated = fit_from(model, d, p);
  ASSERT_TRUE(good.solved && estimated.solved);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(estimated.params[k], good.params[k], 1e-6 * std::fabs(good.params[k]));
}

TEST(EstimateCatalogue, HeldParametersKeepTheirValuesAndTheOthersFollow) {
  FitModel model;
  // Linear with the intercept held at 5: the slope of the line through (0, 5).
  choose(model, kCases[7]);
  Data d = sample(model, kCases[7], 0.0, 50);
  double p[kMaxParams] = {5.0, 0.0};
  ASSERT_TRUE(estimate_starting_values(model, d.range(), p, ParameterMask{true, false}));
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < d.x.size(); ++i) {
    sxy += d.x[i] * (d.y[i] - 5.0);
    sxx += d.x[i] * d.x[i];
  }
  EXPECT_EQ(p[0], 5.0);
  EXPECT_NEAR(p[1], sxy / sxx, 1e-12);

  // Exponential(3 param.) with the rate held at its true value: the rest exact.
  choose(model, kCases[2]);
  d = sample(model, kCases[2], 0.0);
  double q[kMaxParams] = {0.0, 0.0, -0.4};
  ASSERT_TRUE(estimate_starting_values(model, d.range(), q, ParameterMask{false, false, true}));
  EXPECT_EQ(q[2], -0.4);
  EXPECT_NEAR(q[0], 40.0, 1e-9);
  EXPECT_NEAR(q[1], 1000.0, 1e-7);
}

TEST(EstimateCatalogue, DataThatRuleOutTheTransformationStillGiveAnAnswer) {
  FitModel model;
  struct Fallback {
    const char* name;
    int id;
    std::vector<double> x, y;
    std::vector<double> expected;  // empty: only finite values are asked for
  };
  const Fallback cases[] = {
      // No y of either sign to take the logarithm of.
      {"Exponential(2 param.) on zeros", 2, {0, 1, 2, 3}, {0, 0, 0, 0}, {0, 0}},
      {"Arrhenius on zeros", 1, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0}},
      // ln x undefined everywhere: the mean and no slope.
      {"Logarithmic at x <= 0", 5, {-3, -2, -1, 0}, {1, 2, 3, 6}, {3, 0}},
      // 1/x undefined at the only x.
      {"Hyperbolic at x = 0", 7, {0, 0, 0}, {2, 4, 6}, {4, 0}},
      // x^c for negative x: the straight line (c = 1) remains.
      {"Power law at x < 0", 9, {-4, -3, -2, -1}, {-7, -5, -3, -1}, {1, 2, 1}},
      // 1/y undefined: the points with y = 0 are left out.
      {"Inverse linear with zeros", 4, {0, 1, 2, 3, 4}, {0, 1.0 / 3, 0, 1.0 / 7, 0.0}, {1, 2}},
      // A damped oscillation is no sum of real exponentials.
      {"Sum of exponentials on an oscillation", 10, {}, {}, {}},
      // Exponential(3 param.) on a straight line: no curvature at all.
      {"Exponential(3 param.) on a line", 3, {0, 1, 2, 3, 4, 5}, {1, 3, 5, 7, 9, 11}, {}},
  };
  for (const Fallback& f : cases) {
    SCOPED_TRACE(f.name);
    model = FitModel{};
    ASSERT_TRUE(select_catalogue_model(model, f.id - 1, f.id == 10 ? "2" : ""));
    ASSERT_TRUE(prepare_model_for_run(model, true));
    Data d{f.x, f.y};
    if (d.x.empty())
      for (int i = 0; i < 100; ++i) {
        d.x.push_back(0.1 * i);
        d.y.push_back(std::exp(-0.3 * d.x.back()) * std::cos(2.0 * d.x.back()));
      }
    double closed[kMaxParams] = {}, p[kMaxParams] = {};
    ASSERT_TRUE(closed_form_estimate(f.id, model.param_count, d.points(), closed));
    for (std::size_t k = 0; k < f.expected.size(); ++k)
      EXPECT_NEAR(closed[k], f.expected[k], 1e-9) << "parameter " << k;
    ASSERT_TRUE(estimate_starting_values(model, d.range(), p, ParameterMask{}));
    for (int k = 0; k < model.param_count; ++k) EXPECT_TRUE(std::isfinite(p[k])) << "parameter " << k;
  }
}

}  // namespace
}  // namespace tessel
