#pragma once
// A fit as a value: the problem that goes in (points, model, initial values,
// fixed set, precision, iteration limit) and the result that comes out.
#include <array>
#include <cstdint>

#include "fit/fit_range.h"
#include "fit/model_function.h"

namespace tessel {

using Matrix10 = std::array<std::array<double, kMaxParams>, kMaxParams>;
using Vector10 = std::array<double, kMaxParams>;
using ParameterMask = std::array<bool, kMaxParams>;

struct FitProblem {
  FitRange range;          // the points (the step and the σ with them), borrowed
  ModelFunction model;     // its formula borrowed
  Vector10 initial{};      // the model's param_count parameters
  ParameterMask fixed{};   // parameters that keep their initial value
  double precision = 0.001;  // stop when the change of chi-square falls below precision * chi-square
  int iteration_limit = -1;  // iterations after the starting call; < 0: no limit
  int threads = 0;           // threads a pass over the points may use; 0: every usable core
};

// The problem of the model (prepared for a run), with its values and fixed
// marks, over range.
FitProblem model_fit_problem(const FitModel& model, const FitRange& range, double precision,
                             int iteration_limit = -1);

enum class FitEnd {
  converged,           // the change of chi-square fell below the precision
  iteration_limit,     // the limit was reached first
  aborted,             // the observer asked to stop
  singular_at_start,   // the starting call met a singular matrix
  singular_later,      // an iteration met a singular matrix
};

struct FitResult {
  FitEnd ended = FitEnd::converged;
  bool covariance_singular = false;  // the final call could not form the covariance matrix
  int iterations = 0;                // calls after the starting one
  Vector10 values{};                 // every parameter (the fixed ones as given)
  // 0 for a fixed parameter, not a number for one the data do not determine.
  Vector10 deviations{};
  double chi_square = 0;             // at the values, weighted by the point weight (and σ)
  std::int64_t visited_points = 0;
  std::array<int, kMaxParams> free_list{};
  int free_count = 0;
  Matrix10 covariance{};             // of the free parameters, in free_list order
  bool weighted = false;             // the points carried σ

  // The iterations ran to their end (no singular matrix on the way).
  bool iterated() const { return ended != FitEnd::singular_at_start && ended != FitEnd::singular_later; }
  // ... and the covariance matrix was formed.
  bool solved() const { return iterated() && !covariance_singular; }
};

}  // namespace tessel
