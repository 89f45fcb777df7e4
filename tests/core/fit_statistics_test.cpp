// Student's t quantiles, and the statistics of finished fits: sums of squares,
// deviations, confidence intervals and correlations against the closed forms
// of a straight-line fit, parameters the data leave open, and the JSON text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "fit/fit_loop.h"
#include "fit/fit_run.h"
#include "fit/fit_statistics.h"
#include "fit/fit_statistics_json.h"
#include "fit/models.h"
#include "fit/solver.h"
#include "fit/student_t.h"

namespace tessel {
namespace {

TEST(IncompleteBeta, ClosedForms) {
  struct Case { double a, b, x, expected; };
  const Case cases[] = {
      {1, 1, 0.3, 0.3},                          // uniform
      {3, 1, 0.7, 0.343},                        // x^a
      {1, 4, 0.2, 1 - std::pow(0.8, 4)},         // 1 - (1-x)^b
      {7.5, 7.5, 0.5, 0.5},                      // symmetry
      {2, 3, 0.4, 0.5248},                       // 6x^2 - 8x^3 + 3x^4
      {0.5, 0.5, 0.25, 1.0 / 3},                 // arcsine: 2/pi asin(sqrt x)
      {50, 0.5, 0.999, 0},                       // filled in below from the other side
  };
  for (const Case& c : cases) {
    if (c.a == 50) continue;
    EXPECT_NEAR(regularized_incomplete_beta(c.a, c.b, c.x, 1 - c.x), c.expected, 1e-14) << c.a << " " << c.b;
  }
  // I_x(a, b) = 1 - I_{1-x}(b, a), with 1 - x given exactly.
  EXPECT_NEAR(regularized_incomplete_beta(50, 0.5, 0.999, 0.001) + regularized_incomplete_beta(0.5, 50, 0.001, 0.999),
              1.0, 1e-14);
  EXPECT_EQ(regularized_incomplete_beta(2, 3, 0, 1), 0);
  EXPECT_EQ(regularized_incomplete_beta(2, 3, 1, 0), 1);
  EXPECT_TRUE(std::isnan(regularized_incomplete_beta(0, 3, 0.5, 0.5)));
  EXPECT_TRUE(std::isnan(regularized_incomplete_beta(2, 3, 1.5, -0.5)));
}

// P(T <= t) for whole degrees of freedom by the finite sums of Abramowitz and
// Stegun 26.7.3 and 26.7.4, in terms of theta = atan(t / sqrt(v)).
double closed_form_t_cdf(double t, int v) {
  const double theta = std::atan(t / std::sqrt(static_cast<double>(v)));
  const double s = std::sin(theta), c = std::cos(theta);
  double a = 0;
  if (v % 2) {
    double term = c, sum = v > 1 ? c : 0;
    for (int k = 3; k <= v - 2; k += 2) sum += term *= c * c * (k - 1) / k;
    a = 2 / M_PI * (theta + s * sum);
  } else {
    double term = 1, sum = 1;
    for (int k = 2; k <= v - 2; k += 2) sum += term *= c * c * (k - 1) / k;
    a = s * sum;
  }
  return (1 + a) / 2;
}

TEST(StudentT, QuantilesAgainstClosedForms) {
  // At 97.5 %: 1 degree tan(0.475 pi), 2 degrees (2p - 1) sqrt(2 / (4p(1 - p))),
  // 4 degrees 2 sqrt(q - 1) with q = cos(acos(sqrt(a)) / 3) / sqrt(a), a = 4p(1 - p).
  EXPECT_NEAR(student_t_quantile(0.975, 1), 12.706204736174696, 2e-13 * 12.7);
  EXPECT_NEAR(student_t_quantile(0.975, 2), 4.302652729749461, 2e-14 * 4.3);
  EXPECT_NEAR(student_t_quantile(0.975, 4), 2.7764451051977934, 2e-14 * 2.8);
  struct Case { double p; int v; };
  const Case cases[] = {{0.975, 3}, {0.975, 5}, {0.975, 7}, {0.975, 8}, {0.975, 12}, {0.975, 31},
                        {0.9, 4},   {0.995, 6}, {0.025, 8}, {0.6, 9},   {0.999999, 2}};
  for (const Case& c : cases) {
    const double t = student_t_quantile(c.p, c.v);
    EXPECT_NEAR(closed_form_t_cdf(t, c.v), c.p, 4e-16) << c.p << " " << c.v << " " << t;
  }
}

TEST(StudentT, QuantilesAgainstTables) {
  // scipy 1.10: python3 -c "from scipy import stats; print(repr(stats.t.ppf(P, DF)))".
  // Its own values are good to about 1e-9 only (at 5 degrees it gives
  // 2.5705818366147395, whose upper tail is 0.024999999970), hence the tolerance.
  struct Case { double p, degrees, t; };
  const Case cases[] = {
      {0.975, 3, 3.182446305284263},     {0.975, 5, 2.5705818366147395},   {0.975, 7, 2.3646242510102993},
      {0.975, 10, 2.2281388519649385},   {0.975, 30, 2.0422724563012373},  {0.975, 100, 1.9839715184496334},
      {0.975, 1000, 1.9623390808264074}, {0.975, 1e5, 1.9599877075346093}, {0.9, 4, 1.533206273713144},
      {0.995, 6, 3.707428021324907},     {0.025, 8, -2.306004135033371},   {0.999999, 2, 707.1057205157683},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(student_t_quantile(c.p, c.degrees), c.t, 1e-9 * std::fabs(c.t)) << c.p << " " << c.degrees;
  EXPECT_EQ(student_t_quantile(0.5, 3), 0);
  for (double p : {0.0, 1.0, -0.1, std::nan("")}) EXPECT_TRUE(std::isnan(student_t_quantile(p, 5))) << p;
  EXPECT_TRUE(std::isnan(student_t_quantile(0.975, 0)));
}

TEST(StudentT, DistributionFunctionInvertsTheQuantile) {
  for (double degrees : {1.0, 2.5, 12.0, 400.0})
    for (double p : {1e-6, 0.01, 0.3, 0.75, 0.975, 0.999})
      EXPECT_NEAR(student_t_cdf(student_t_quantile(p, degrees), degrees), p, 1e-13 + 1e-12 * p) << degrees << " " << p;
  EXPECT_EQ(student_t_cdf(0, 3), 0.5);
  EXPECT_EQ(student_t_cdf(INFINITY, 3), 1);
  EXPECT_EQ(student_t_cdf(-INFINITY, 3), 0);
}

class FitStatisticsTest : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    notice_log().clear();
  }
  void TearDown() override {
    math_error = 0;
  }
  // The fit's values go into fit_model; lm and result keep how it ended.
  const FitResult& fit(const char* formula, std::vector<double> initial, std::vector<int> fixed = {}) {
    EXPECT_TRUE(select_user_model(fit_model, formula));
    EXPECT_TRUE(prepare_model_for_run(fit_model, true));
    for (std::size_t k = 0; k < initial.size(); ++k) fit_model.params[k] = initial[k];
    for (int k : fixed) fit_model.param_fixed[k] = 1;
    lm = LevenbergMarquardt(model_fit_problem(fit_model, range(), 1e-12));
    FitObserver quiet;
    result = run_fit_loop(lm, 1e-12, -1, quiet);
    fit_model.params = result.values;
    return result;
  }
  FitRange range() const {
    return {x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1, sigma.empty() ? nullptr : sigma.data()};
  }
  void scattered_line() {
    const double noise[] = {0.3, -0.5, 0.1, 0.8, -0.6, -0.2, 0.4, -0.1, 0.25, -0.35};
    for (int i = 0; i < 10; ++i) {
      x.push_back(1.5 + i);
      y.push_back(2.0 + 0.75 * x.back() + noise[i]);
    }
  }
  std::vector<double> x, y, sigma;
  LevenbergMarquardt lm;
  FitResult result;
};

// Ordinary least squares for y = a + b x in closed form.
TEST_F(FitStatisticsTest, StraightLineMatchesTheClosedForms) {
  scattered_line();
  ASSERT_TRUE(fit("[a]+[b]*x", {0, 1}).solved());
  const FitStatistics st = compute_fit_statistics(range(), result, fit_model);

  const double n = 10;
  double mx = 0, my = 0;
  for (int i = 0; i < 10; ++i) mx += x[i] / n, my += y[i] / n;
  double sxx = 0, sxy = 0, syy = 0;
  for (int i = 0; i < 10; ++i) {
    sxx += (x[i] - mx) * (x[i] - mx);
    sxy += (x[i] - mx) * (y[i] - my);
    syy += (y[i] - my) * (y[i] - my);
  }
  const double b = sxy / sxx, a = my - b * mx;
  const double rss = syy - b * sxy, s2 = rss / (n - 2);
  const double sd_a = std::sqrt(s2 * (1 / n + mx * mx / sxx)), sd_b = std::sqrt(s2 / sxx);
  const double t = student_t_quantile(0.975, 8);

  EXPECT_EQ(st.points, 10);
  EXPECT_EQ(st.free, 2);
  EXPECT_EQ(st.degrees, 8);
  EXPECT_FALSE(st.weighted);
  EXPECT_NEAR(st.residual_sum, rss, 1e-12 * rss);
  EXPECT_EQ(st.chi_square, st.residual_sum);
  EXPECT_NEAR(st.reduced_chi_square, s2, 1e-12 * s2);
  EXPECT_NEAR(st.r_squared, 1 - rss / syy, 1e-12);
  EXPECT_NEAR(st.t_quantile, 2.306004135033371, 1e-9);
  ASSERT_EQ(st.parameters.size(), 2u);
  const double expected[2][2] = {{a, sd_a}, {b, sd_b}};
  for (int k = 0; k < 2; ++k) {
    const ParameterStatistics& p = st.parameters[k];
    EXPECT_NEAR(p.value, expected[k][0], 1e-8 * std::fabs(expected[k][0]));
    EXPECT_NEAR(p.deviation, expected[k][1], 1e-8 * expected[k][1]);
    EXPECT_DOUBLE_EQ(p.interval_low, p.value - t * p.deviation);
    EXPECT_DOUBLE_EQ(p.interval_high, p.value + t * p.deviation);
    EXPECT_FALSE(p.fixed);
  }
  ASSERT_EQ(st.correlation.size(), 2u);
  const double r_ab = -mx / std::sqrt(sxx / n + mx * mx);
  EXPECT_EQ(st.correlation[0][0], 1);
  EXPECT_EQ(st.correlation[1][1], 1);
  EXPECT_NEAR(st.correlation[0][1], r_ab, 1e-9);
  EXPECT_NEAR(st.correlation[1][0], r_ab, 1e-9);

  const ResidualPoints residuals = fit_residuals(fit_model, range(), fit_model.params.data(), nullptr);
  ASSERT_EQ(residuals.x.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(residuals.x[i], x[i]);
    EXPECT_DOUBLE_EQ(residuals.r[i], y[i] - (fit_model.params[0] + fit_model.params[1] * x[i]));
  }
}

// Errors per point: the fit minimises the weighted sum (closed-form weighted
// least squares, deviations scaled by the reduced chi-square), residuals are
// divided by sigma, R^2 is taken about the weighted mean.
TEST_F(FitStatisticsTest, PointErrorsWeighTheFitAndItsStatistics) {
  scattered_line();
  sigma = {0.5, 1, 2, 0.25, 1, 1, 4, 0.5, 1, 2};
  ASSERT_TRUE(fit("[a]+[b]*x", {0, 1}).solved());
  const FitStatistics st = compute_fit_statistics(range(), result, fit_model);
  const ResidualPoints r = fit_residuals(fit_model, range(), fit_model.params.data(), sigma.data());

  double sw = 0, swx = 0, swy = 0, swxx = 0, swxy = 0;
  for (int i = 0; i < 10; ++i) {
    const double w = 1 / (sigma[i] * sigma[i]);
    sw += w, swx += w * x[i], swy += w * y[i], swxx += w * x[i] * x[i], swxy += w * x[i] * y[i];
  }
  const double det = sw * swxx - swx * swx;
  const double b = (sw * swxy - swx * swy) / det, a = (swy - b * swx) / sw;
  double chi = 0, rss = 0, total = 0;
  for (int i = 0; i < 10; ++i) {
    const double plain = y[i] - (a + b * x[i]);
    chi += plain * plain / (sigma[i] * sigma[i]);
    rss += plain * plain;
    total += (y[i] - swy / sw) * (y[i] - swy / sw) / (sigma[i] * sigma[i]);
    EXPECT_NEAR(r.r[i], plain / sigma[i], 1e-8);
  }
  const double scale = chi / 8;
  EXPECT_TRUE(st.weighted);
  EXPECT_NEAR(fit_model.params[0], a, 1e-8 * std::fabs(a));
  EXPECT_NEAR(fit_model.params[1], b, 1e-8 * std::fabs(b));
  EXPECT_NEAR(st.parameters[0].deviation, std::sqrt(swxx / det * scale), 1e-8);
  EXPECT_NEAR(st.parameters[1].deviation, std::sqrt(sw / det * scale), 1e-8);
  EXPECT_NEAR(st.correlation[0][1], -swx / std::sqrt(sw * swxx), 1e-9);
  EXPECT_NEAR(st.chi_square, chi, 1e-10 * chi);
  EXPECT_NEAR(st.residual_sum, rss, 1e-8 * rss);
  EXPECT_NEAR(st.reduced_chi_square, scale, 1e-10 * scale);
  EXPECT_NEAR(st.r_squared, 1 - chi / total, 1e-10);
  EXPECT_NEAR(residual_sum_of_squares(lm), chi, 1e-6 * chi);
}

TEST_F(FitStatisticsTest, FixedParameterHasNoIntervalAndNoCorrelationRow) {
  scattered_line();
  ASSERT_TRUE(fit("[a]+[b]*x+[c]*x*x", {0, 1, 0}, {2}).solved());
  const FitStatistics st = compute_fit_statistics(range(), result, fit_model);
  EXPECT_EQ(st.free, 2);
  EXPECT_EQ(st.degrees, 8);
  EXPECT_TRUE(st.parameters[2].fixed);
  EXPECT_EQ(st.parameters[2].deviation, 0);
  EXPECT_TRUE(std::isnan(st.parameters[2].interval_low));
  EXPECT_EQ(st.free_parameters, (std::vector<int>{0, 1}));
  ASSERT_EQ(st.correlation.size(), 2u);
  EXPECT_EQ(st.correlation[0].size(), 2u);
}

// Only a*b is fixed by the data: neither deviation, interval nor correlation
// is a number, and the JSON says null for each.
TEST_F(FitStatisticsTest, UndeterminedParametersGiveNulls) {
  scattered_line();
  const FitResult outcome = fit("[a]*[b]", {100, 1});
  ASSERT_TRUE(outcome.solved() || outcome.covariance_singular);
  const FitStatistics st = compute_fit_statistics(range(), result, fit_model);
  for (const ParameterStatistics& p : st.parameters) {
    EXPECT_TRUE(std::isnan(p.deviation));
    EXPECT_TRUE(std::isnan(p.interval_low) && std::isnan(p.interval_high));
  }
  for (const auto& row : st.correlation)
    for (double c : row) EXPECT_TRUE(std::isnan(c));
  EXPECT_TRUE(std::isfinite(st.chi_square));
  const std::string json = fit_statistics_json(st, {"User", "[a]*[b]", 5, "converged"});
  EXPECT_NE(json.find("\"sd\": null, \"ci95\": null"), std::string::npos) << json;
  EXPECT_NE(json.find("\"correlation\": [\n    null,\n    null\n  ]"), std::string::npos) << json;
}

TEST_F(FitStatisticsTest, JsonNumbersReadBackExactly) {
  scattered_line();
  ASSERT_TRUE(fit("[a]+[b]*x", {0, 1}).solved());
  const FitStatistics st = compute_fit_statistics(range(), result, fit_model);
  const std::string json = fit_statistics_json(st, {"User", "[a]+[b]*x", 3, "converged"});
  auto number_after = [&](const std::string& key) {
    const std::size_t at = json.find(key);
    EXPECT_NE(at, std::string::npos) << key;
    return strtod_c(json.c_str() + at + key.size(), nullptr);
  };
  EXPECT_EQ(number_after("\"rss\": "), st.residual_sum);
  EXPECT_EQ(number_after("\"r2\": "), st.r_squared);
  EXPECT_EQ(number_after("\"reduced_chi2\": "), st.reduced_chi_square);
  EXPECT_EQ(number_after("\"name\": \"b\", \"value\": "), st.parameters[1].value);
  EXPECT_EQ(number_after("\"ci95\": ["), st.parameters[0].interval_low);
  EXPECT_NE(json.find("\"n\": 10,\n  \"free\": 2,\n  \"dof\": 8,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"iterations\": 3,\n  \"ended\": \"converged\"\n}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"weighted\": false"), std::string::npos);
}

TEST(JsonString, Escapes) {
  EXPECT_EQ(json_string("[a]*x"), "\"[a]*x\"");
  EXPECT_EQ(json_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(json_string("tab\there\n"), "\"tab\\u0009here\\u000a\"");
  EXPECT_EQ(json_string("\xc2\xb5m"), "\"\xc2\xb5m\"");  // UTF-8 passes unchanged
}

}  // namespace
}  // namespace tessel
