// Standard deviations are numbers only where the data determine the parameter:
// the rule itself, fits whose data leave parameters open, and the texts that
// show them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/math_rule.h"
#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/fit_report.h"
#include "fit/fit_run.h"
#include "fit/models.h"
#include "fit/solver.h"
#include "fit/standard_deviation.h"

namespace tessel {
namespace {

TEST(DeviationDetermined, FiniteNonNegativeVarianceOfAnIndependentParameter) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double variance; double curvature; bool singular; bool determined; const char* why; };
  const Case cases[] = {
      {0.25, 8.0, false, true, "ordinary"},
      {0.0, 8.0, false, true, "an exact fit"},
      {1e-20, 1e25, false, true, "scaled far from 1, inflation 1e5"},
      {0.25, 8.0, true, false, "singular covariance matrix"},
      {-0.25, 8.0, false, false, "negative variance"},
      {nan, 8.0, false, false, "variance not a number"},
      {inf, 8.0, false, false, "infinite variance"},
      {0.25, 0.0, false, false, "no curvature"},
      {0.25, nan, false, false, "curvature not a number"},
      {1.0, 2e14, false, false, "derivative dependent on the others within rounding"},
      {1.0, 1e9, false, true, "strongly but not hopelessly correlated"},
  };
  for (const Case& c : cases) EXPECT_EQ(deviation_determined(c.variance, c.curvature, c.singular), c.determined) << c.why;
}

TEST(DeviationDetermined, TextsSayNotDetermined) {
  EXPECT_EQ(deviation_text(std::numeric_limits<double>::quiet_NaN(), 7), "not determined");
  EXPECT_EQ(deviation_text(0.0123456789, 7), "0.01234568");
  EXPECT_EQ(deviation_text(0.0, 6), "0");
}

class FitDeviation : public ::testing::Test {
 protected:
  FitModel fit_model;
  void SetUp() override {
    notice_log().clear();
  }
  void TearDown() override {
    math_error = 0;
  }
  // Fits the formula from the initial values over x, y; the values go into
  // fit_model and the result becomes the last fit, as after a run.
  FitResult fit(const char* formula, std::vector<double> initial) {
    EXPECT_TRUE(select_user_model(fit_model, formula));
    EXPECT_TRUE(prepare_model_for_run(fit_model, true));
    for (std::size_t k = 0; k < initial.size(); ++k) fit_model.params[k] = initial[k];
    const FitResult result = tessel::fit(
        model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1}, 1e-3));
    fit_model.params = result.values;
    run.last.result = result;
    return result;
  }
  void decay() {
    for (int i = 0; i < 20; ++i) {
      x.push_back(0.25 * i);
      y.push_back(1000 * std::exp(-0.4 * x.back()) + 10 + ((i * 7) % 5 - 2));
    }
  }
  std::vector<double> x, y;
  FitRun run;
};

TEST_F(FitDeviation, DataThatDetermineEveryParameterGiveNumbers) {
  decay();
  const FitResult outcome = fit("[a]*exp([b]*x)+[c]", {900, -0.3, 0});
  ASSERT_TRUE(outcome.solved());
  for (int k = 0; k < 3; ++k) {
    const double sd = outcome.deviations[k];
    EXPECT_TRUE(std::isfinite(sd) && sd > 0) << k << " " << sd;
  }
}

// A product of two parameters: only a*b is fixed by any data. Depending on the
// start, the final call finds the curvature matrix singular, or inverts it into
// rounding noise; either way the fit is reported and neither deviation is a number.
TEST_F(FitDeviation, AProductOfParametersDeterminesNeither) {
  decay();
  const std::vector<double> starts[] = {{1, 1}, {100, 1}, {10, 20}};
  int singular_ends = 0, inverted_ends = 0;
  for (const auto& start : starts) {
    const FitResult outcome = fit("[a]*[b]", start);
    SCOPED_TRACE("from a=" + std::to_string(start[0]) + " b=" + std::to_string(start[1]));
    ASSERT_TRUE(outcome.solved() || outcome.covariance_singular);
    EXPECT_NE(outcome.ended, FitEnd::singular_at_start);
    double mean = 0;
    for (double v : y) mean += v / static_cast<double>(y.size());
    EXPECT_NEAR(fit_model.params[0] * fit_model.params[1], mean, 1e-3 * mean);
    (outcome.covariance_singular ? singular_ends : inverted_ends) += 1;
    EXPECT_TRUE(std::isnan(outcome.deviations[0]));
    EXPECT_TRUE(std::isnan(outcome.deviations[1]));
  }
  EXPECT_GT(singular_ends, 0);
  EXPECT_GT(inverted_ends, 0);
}

TEST_F(FitDeviation, OneAbscissaCannotSeparateScaleFromRate) {
  x = {1, 1, 1, 1};
  y = {1, 2, 3, 5};
  const FitResult outcome = fit("[a]*exp([b]*x)", {1, 0.1});
  ASSERT_TRUE(outcome.solved() || outcome.covariance_singular);
  EXPECT_NEAR(fit_model.params[0] * std::exp(fit_model.params[1]), 2.75, 1e-3);
  EXPECT_TRUE(std::isnan(outcome.deviations[0]));
  EXPECT_TRUE(std::isnan(outcome.deviations[1]));
}

// y all zero: a = 0 fits exactly (deviation 0, never "-0"), and then the rate
// has no effect at all.
TEST_F(FitDeviation, ZeroDataLeaveTheRateOpen) {
  x = {1, 2, 3, 4};
  y = {0, 0, 0, 0};
  const FitResult outcome = fit("[a]*exp([b]*x)", {1, 0.1});
  ASSERT_TRUE(outcome.solved() || outcome.covariance_singular);
  const double sd_a = outcome.deviations[0];
  EXPECT_EQ(sd_a, 0.0);
  EXPECT_FALSE(std::signbit(sd_a));
  EXPECT_TRUE(std::isnan(outcome.deviations[1]));
}

// The results dialog, the printed report and the results file of such a fit.
TEST_F(FitDeviation, ResultsAndReportsSayNotDetermined) {
  decay();
  fit("[a]*[b]", {100, 1});
  const FitResultsText text = format_fit_results(fit_model, run);
  ASSERT_EQ(text.parameter_fields.size(), 2u);
  for (const std::string& field : text.parameter_fields)
    EXPECT_NE(field.find("  Stdev= not determined"), std::string::npos) << field;
  FitReportValues report;
  store_report_values(fit_model, run, report);
  const std::string block = format_results_file_block("decay", report);
  EXPECT_NE(block.find("A=     "), std::string::npos);
  EXPECT_NE(block.find("   StdDev= not determined\nB=     "), std::string::npos) << block;
  EXPECT_NE(format_printed_fit_report(report).find("     StdDev= not determined\n"), std::string::npos);
}

}  // namespace
}  // namespace tessel
