// Weighted fits against scipy's curve_fit with the same errors as relative
// weights (absolute_sigma=False): parameters and standard deviations agree to
// at least 6 digits, and the weighted chi-square too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/fit_run.h"
#include "fit/fit_statistics.h"
#include "fit/models.h"
#include "fit/solver.h"

namespace tessel {
namespace {

struct ScipyCase {
  const char* file;  // in tests/data/weighted: x y sigma
  const char* formula;
  std::vector<double> start, values, deviations;
  double chi_square;
};

// The rows printed by `python3 tools/weighted_fit_references.py` (scipy 1.10.1,
// numpy 1.24.2; curve_fit given the exact Jacobian, so that its deviations
// are not limited by finite differences). Tessel agrees to 8-15 digits.
const ScipyCase kCases[] = {
    {"line.dat", "[a]+[b]*x", {0.0, 1.0}, {2.076307328120164, 0.7292045069092468},
     {0.1711070492573555, 0.02839242138198111}, 8.683817260416882},
    {"decay.dat", "[a]*exp(-[b]*x)+[c]", {300.0, 0.2, 10.0},
     {399.7142532589054, 0.35579088304494966, 27.65772039057666},
     {7.782218690642709, 0.019407219153056293, 6.130374963754038}, 17.603394451690193},
    {"misra1a.dat", "[a]*(1-exp(-[b]*x))", {500.0, 0.0001}, {230.01802641252223, 0.0005750012586617897},
     {2.4784699869733866, 6.893068258057283e-06}, 2.9331871997223242},
};

// Digits in which a agrees with b.
double agreeing_digits(double a, double b) {
  if (a == b) return 17;
  return -std::log10(std::fabs(a - b) / std::fabs(b));
}

TEST(WeightedFit, AgreesWithScipyCurveFit) {
  for (const ScipyCase& c : kCases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(std::string(TESSEL_TEST_DATA) + "/weighted/" + c.file);
    ASSERT_TRUE(in) << c.file;
    std::vector<double> x, y, sigma;
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      double a, b, s;
      ASSERT_TRUE(fields >> a >> b >> s) << line;
      x.push_back(a), y.push_back(b), sigma.push_back(s);
    }
    FitModel fit_model;
    ASSERT_TRUE(select_user_model(fit_model, c.formula));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    for (std::size_t k = 0; k < c.start.size(); ++k) fit_model.params[k] = c.start[k];
    const FitRange range{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1, sigma.data()};
    const FitResult result = fit(model_fit_problem(fit_model, range, 1e-15));
    ASSERT_TRUE(result.solved());
    const FitStatistics st = compute_fit_statistics(range, result, fit_model);
    EXPECT_TRUE(st.weighted);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      EXPECT_GE(agreeing_digits(st.parameters[k].value, c.values[k]), 6) << k << " " << st.parameters[k].value;
      EXPECT_GE(agreeing_digits(st.parameters[k].deviation, c.deviations[k]), 6)
          << k << " " << st.parameters[k].deviation;
    }
    EXPECT_GE(agreeing_digits(st.chi_square, c.chi_square), 6) << st.chi_square;
  }
}

// Equal errors weigh nothing: the same parameters and deviations as without.
TEST(WeightedFit, EqualErrorsGiveTheUnweightedFit) {
  const std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7}, y = {10.2, 7.1, 5.3, 3.6, 2.9, 2.1, 1.4, 1.3};
  const std::vector<double> sigma(x.size(), 3.0);
  std::vector<double> values[2], deviations[2];
  for (int weighted = 0; weighted < 2; ++weighted) {
    FitModel fit_model;
    ASSERT_TRUE(select_user_model(fit_model, "[a]*exp(-[b]*x)+[c]"));
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    fit_model.params[0] = 10, fit_model.params[1] = 0.5, fit_model.params[2] = 1;
    const FitRange range{x.data(), y.data(), 0, 7, 1, weighted ? sigma.data() : nullptr};
    const FitResult result = fit(model_fit_problem(fit_model, range, 1e-15));
    ASSERT_TRUE(result.solved());
    for (int k = 0; k < 3; ++k) {
      values[weighted].push_back(result.values[k]);
      deviations[weighted].push_back(result.deviations[k]);
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(agreeing_digits(values[1][k], values[0][k]), 6) << k;
    EXPECT_GE(agreeing_digits(deviations[1][k], deviations[0][k]), 6) << k;
  }
}

}  // namespace
}  // namespace tessel
