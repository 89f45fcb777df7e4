#pragma once
// The Levenberg-Marquardt solver, one call at a time.
//
// Before the first call the caller fills `range`, `free_list`/`free_count`
// (build_free_list does it from fit_model.param_fixed), sets lambda = -1 and
// puts the initial values into fit_model.params. Each marquardt_step then
// tries one candidate step: accepted when chi-square falls strictly, no more
// points raise math errors and every free parameter still acts on some point,
// lambda / 10; rejected otherwise, lambda * 10.
// A last call with lambda = 0 turns the curvature matrix into the covariance
// matrix: then `variance` and standard_deviation() hold the results.
#include <array>
#include <cstdint>
#include <functional>

#include "fit/fit_model.h"

namespace tessel {

using Matrix10 = std::array<std::array<double, kMaxParams>, kMaxParams>;
using Vector10 = std::array<double, kMaxParams>;

// The points a fit walks: indexes first..last of the x and y arrays, every
// step-th one starting from the low-x end, the far end always included.
struct FitRange {
  const double* x = nullptr;
  const double* y = nullptr;
  std::int64_t first = 0;
  std::int64_t last = 0;  // inclusive
  int step = 1;
  const double* sigma = nullptr;  // σ of each point, parallel to x and y; null when the points have none
};

constexpr double kStartingLambda = 0.001;
constexpr double kLambdaFloor = 1e-30;  // lambda never falls to 0 by division
// 1 / sigma^2 with sigma = 1e-7, worked in single precision.
extern const double point_weight;

struct SolverState {
  double lambda = -1.0;  // < 0: start a new fit; 0: the final call
  std::array<int, kMaxParams> free_list{};
  int free_count = 0;
  std::int64_t fit_point_count = 0;  // last - first
  FitRange range;
  int threads = 0;  // threads a pass over the points may use; 0: every usable core

  Matrix10 alpha{};  // curvature at the accepted parameters (free block)
  Vector10 beta{};   // gradient at the accepted parameters
  Matrix10 covar{};  // damped matrix, then the curvature at the candidate;
                     // after the final call the covariance matrix
  Vector10 step_vector{};
  Vector10 candidate_params{};

  double chi_square = 0.0;
  double best_chi_square = 0.0;
  double chi_square_change = 0.0;
  std::int64_t error_points = 0;       // points whose evaluation raised math_error (last evaluation)
  std::int64_t best_error_points = 0;  // the same at the accepted parameters
  std::int64_t visited_points = 0;     // points of the walk
  int solver_failed = 0;
  int accepted_steps = 0;

  Vector10 variance{};  // after the final call, for every parameter (0 when fixed)

  // The same normal equations in extended precision, which the solves use;
  // alpha/beta/covar/step_vector above are their double-precision copies.
  using WideMatrix = std::array<std::array<long double, kMaxParams>, kMaxParams>;
  using WideVector = std::array<long double, kMaxParams>;
  WideMatrix alpha_wide{};
  WideVector beta_wide{};
  WideMatrix candidate_alpha_wide{};
  WideVector candidate_beta_wide{};
};

extern SolverState& solver_state;

// Fills free_list/free_count from fit_model.param_fixed and param_count.
void build_free_list(SolverState& s);

// The walk as a sequence: its length and its t-th point.
struct FitWalk {
  explicit FitWalk(const FitRange& r)
      : first(r.first), last(r.last), span(r.last - r.first), step(r.step < 1 ? 1 : r.step),
        downwards(span >= 0 && r.x[r.first] > r.x[r.last]),
        length(span < 0 ? 0 : span / step + 1 + (span % step != 0)) {}
  std::int64_t index(std::int64_t t) const {
    const std::int64_t offset = t * step < span ? t * step : span;  // the far end always counts
    return downwards ? last - offset : first + offset;
  }
  std::int64_t first, last, span, step;
  bool downwards;
  std::int64_t length;  // points visited
};

// The indexes of the walk, in walking order.
template <class Visit>
void walk_fit_points(const FitRange& r, Visit&& visit) {
  const FitWalk walk(r);
  for (std::int64_t t = 0; t < walk.length; ++t) visit(walk.index(t));
}

enum class NormalTarget { accepted, candidate };
// Builds the normal equations at p over the walk into (alpha, beta) or
// (covar, step_vector); sets chi_square, error_points, visited_points. With
// range.sigma each point's residual and derivatives are divided by its σ, so
// that chi-square is the weighted sum of ((y - f) / σ)^2 (times point_weight).
void accumulate_normal_equations(SolverState& s, const double* p, NormalTarget target);

void marquardt_step(SolverState& s = solver_state);

// Inverts the n x n matrix a in place (full pivoting) and replaces b by the
// solution. Returns false on a singular matrix (zero or not-a-number pivot);
// a and b are then partly worked.
bool gauss_jordan_solve(Matrix10& a, Vector10& b, int n);

// Shows the singular-matrix box. The default shows the text as a notice;
// the windowed program installs a system message box.
extern std::function<void()> singular_matrix_box;
extern const char* const kSingularMatrixText;  // "Singular matrix\nSelect different initial values."

// sqrt(variance_k * chi_square / (N - free)), N the visited points (the
// weight cancels); 0 when N does not exceed the free parameters or the
// parameter is fixed; not a number when the data do not determine the
// parameter (deviation_determined, fit/standard_deviation.h).
double standard_deviation(const SolverState& s, int k);
// Residual sum of squares at the accepted parameters (the weighted one,
// sum of ((y - f) / σ)^2, when the points have σ).
double residual_sum_of_squares(const SolverState& s);

}  // namespace tessel
