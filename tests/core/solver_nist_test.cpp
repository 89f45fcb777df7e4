// A few problems of the NIST StRD nonlinear regression set, fitted as an
// automatic fit with precision 1e-10, against their certified values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "fit/fit_loop.h"
#include "fit/models.h"
#include "no_singular_matrix.h"

namespace tessel {
namespace {

double log_relative_error(double value, double certified) {
  if (value == certified) return 11.0;
  return std::clamp(-std::log10(std::fabs(value - certified) / std::fabs(certified)), 0.0, 11.0);
}

struct NistCase {
  const char* name;
  const char* formula;
  std::vector<double> start;
  std::vector<double> certified;
  std::vector<double> certified_sd;
  double rss;
  double min_param_lre;  // digits the fit must reach
};

TEST(SolverNist, CertifiedValuesAreReached) {
  const NistCase cases[] = {
      {"Misra1a", "[a]*(1-exp(-[b]*x))", {500, 1e-4}, {238.94212918, 0.00055015643181},
       {2.7070075241, 7.2668688436e-06}, 0.12455138894, 8},
      {"BoxBOD", "[a]*(1-exp(-[b]*x))", {100, 0.75}, {213.80940889, 0.54723748542}, {12.354515176, 0.10455993237},
       1168.0088766, 6},
      {"Rat42", "[a]/(1+exp([b]-[c]*x))", {100, 1, 0.1}, {72.462237576, 2.6180768402, 0.067359200066},
       {1.7340283401, 0.088295217536, 0.0034465663377}, 8.0565229338, 7},
      {"MGH10", "[a]*exp([b]/(x+[c]))", {0.02, 4000, 250}, {0.005609636471, 6181.3463463, 345.22363462},
       {0.00015687892471, 23.309021107, 0.78486103508}, 87.945855171, 9},
      {"Eckerle4", "([a]/[b])*exp(-0.5*((x-[c])/[b])^2)", {1, 10, 500}, {1.5543827178, 4.0888321754, 451.54121844},
       {0.015408051163, 0.046803020753, 0.046800518816}, 0.0014635887487, 7},
      {"Bennett5", "[a]*([b]+x)^(-1/[c])", {-1500, 45, 0.85}, {-2523.5058043, 46.736564644, 0.93218483193},
       {297.15175411, 1.2448871856, 0.020272299378}, 0.00052404744073, 8},
      {"Lanczos2", "[a]*exp(-[b]*x)+[c]*exp(-[d]*x)+[e]*exp(-[f]*x)", {1.2, 0.3, 5.6, 5.5, 6.5, 7.6},
       {0.096251029939, 1.0057332849, 0.86424689056, 3.0078283915, 1.5529016879, 5.00287981},
       {0.00066770575477, 0.0033989646176, 0.0017185846685, 0.0041707005856, 0.0023744381417, 0.0013958787284},
       // Its residuals are a millionth of its values: near the end the rounding of the model values moves
       // chi-square by about the precision, so whether one more step is taken there is a matter of rounding.
       2.2299428125e-11, 7},
  };
  for (const NistCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x, y;
    std::ifstream in(std::string(TESSEL_TEST_DATA) + "/nist/" + c.name + ".xy");
    double a, b;
    while (in >> a >> b) {
      x.push_back(a);
      y.push_back(b);
    }
    ASSERT_FALSE(x.empty());
    FitModel fit_model;
    ASSERT_TRUE(select_user_model(fit_model, c.formula));
    fit_model.formula_text = c.formula;  // longer than a typed answer may be
    ASSERT_TRUE(prepare_model_for_run(fit_model, true));
    ASSERT_EQ(fit_model.param_count, static_cast<int>(c.start.size()));
    for (int k = 0; k < fit_model.param_count; ++k) fit_model.params[k] = c.start[k];
    LevenbergMarquardt s(
        model_fit_problem(fit_model, FitRange{x.data(), y.data(), 0, static_cast<std::int64_t>(x.size()) - 1, 1}, 1e-10));
    testing::NoSingularMatrix observer;
    const FitResult outcome = run_fit_loop(s, 1e-10, -1, observer);
    ASSERT_TRUE(outcome.solved());
    fit_model.params = outcome.values;
    EXPECT_EQ(s.visited_points, static_cast<std::int64_t>(x.size()));
    for (int k = 0; k < fit_model.param_count; ++k) {
      EXPECT_GE(log_relative_error(fit_model.params[k], c.certified[k]), c.min_param_lre) << "parameter " << k;
      EXPECT_GE(log_relative_error(standard_deviation(s, k), c.certified_sd[k]), 4.0) << "deviation " << k;
    }
    EXPECT_GE(log_relative_error(residual_sum_of_squares(s), c.rss), 6.0);
  }
}

}  // namespace
}  // namespace tessel
