#pragma once
// What a finished fit says about its data: the sums of squares, reduced
// chi-square, R^2, each parameter's standard deviation and 95 % confidence
// interval, and the correlation of the free parameters. Made from the solver
// result after its final call (lambda = 0), whose covariance matrix it reads.
#include <cstdint>
#include <string>
#include <vector>

#include "fit/fit_model.h"
#include "fit/fit_problem.h"

namespace tessel {

struct ParameterStatistics {
  std::string name;
  double value = 0;
  bool fixed = false;
  // Not a number when the data do not determine the parameter (then it has
  // no interval either); 0 for a fixed parameter.
  double deviation = 0;
  double interval_low = 0, interval_high = 0;  // not a number without an interval
};

struct FitStatistics {
  std::int64_t points = 0;  // N, the points the fit walked
  int free = 0;
  std::int64_t degrees = 0;  // N - free
  bool weighted = false;
  double residual_sum = 0;  // sum of (y - f)^2
  double chi_square = 0;    // sum of ((y - f) / sigma)^2; the residual sum when not weighted
  double reduced_chi_square = 0;  // chi_square / degrees; not a number without degrees of freedom
  double r_squared = 0;     // 1 - chi_square / (weighted) total sum of squares; not a number for constant y
  double t_quantile = 0;    // Student's t for 97.5 % with `degrees` degrees of freedom
  std::vector<ParameterStatistics> parameters;  // every parameter, in the model's order
  std::vector<int> free_parameters;             // their indexes, in the solver's order
  // free x free, in the order of free_parameters; not a number in the row and
  // the column of a parameter the data do not determine.
  std::vector<std::vector<double>> correlation;
};

// Statistics of the fit over range that ended with `result`, the model's
// names in `model`; weighted when range has σ.
FitStatistics compute_fit_statistics(const FitRange& range, const FitResult& result, const FitModel& model);

// The residuals y - f of the points the fit walks, at the parameters p,
// divided by sigma when it is given, in walking order.
struct ResidualPoints {
  std::vector<double> x, r;
};
ResidualPoints fit_residuals(const FitModel& model, const FitRange& range, const double* p, const double* sigma);

}  // namespace tessel
