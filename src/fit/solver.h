#pragma once
// The Levenberg-Marquardt solver: one object holds the state of one fit.
//
// Made from a FitProblem (or filled by hand: range, model, params, the free
// list from fixed marks, lambda = -1), each step() tries one candidate step:
// accepted when chi-square falls strictly, no more points raise math errors
// and every free parameter still acts on some point, lambda / 10; rejected
// otherwise, lambda * 10. The first step (lambda < 0) also builds the normal
// equations at the initial values. A last step with lambda = 0 turns the
// curvature matrix into the covariance matrix: then `variance` and
// standard_deviation() hold the results. A step that meets a singular matrix
// sets solver_failed and changes nothing else. fit_loop.h runs whole fits.
// Other rules for the steps can be given (StepRules).
#include <array>
#include <cstdint>
#include <limits>

#include "fit/fit_problem.h"

namespace tessel {

constexpr double kStartingLambda = 0.001;
constexpr double kLambdaFloor = 1e-30;  // lambda never falls to 0 by division

// Every squared residual weighs 1 / sigma^2 with sigma = 1e-7, worked in
// single precision: chi-square is about 1e14 times the residual sum.
constexpr float kPointSigma = 1.0e-7f;
constexpr double kPointWeight = 1.0f / (kPointSigma * kPointSigma);

enum class NormalTarget { accepted, candidate };

// How the normal equations are summed and the damped system solved.
enum class StepArithmetic {
  // Double-double lanes in pieces that may run on several threads, each point
  // weighed by kPointWeight and its σ; the damped system solved by
  // elimination, which also gives its inverse (the covariance matrix).
  compensated,
  // Each point's terms added one after the other in extended precision on
  // the calling thread, every point weighing 1 (σ not read; chi-square is
  // the residual sum of squares); the damped system solved by Cholesky, a
  // parameter that acts on no point staying where it is. No covariance.
  plain_extended,
};

// The rules of the steps. The defaults are those of the program's fits.
struct StepRules {
  StepArithmetic arithmetic = StepArithmetic::compensated;
  // Which candidates are taken. By default: chi-square strictly lower, no
  // more points raising math errors, and every free parameter still acting
  // on some point. With fewer_errors_first: a finite chi-square with fewer
  // points raising math errors, or as many and a strictly lower chi-square.
  bool fewer_errors_first = false;
  // A damped system that cannot be solved refuses the step (lambda * 10)
  // instead of ending the fit as singular (solver_failed).
  bool unsolvable_refuses = false;
  double lambda_floor = kLambdaFloor;
  // A refused step that takes lambda above the ceiling ends the fit.
  double lambda_ceiling = std::numeric_limits<double>::infinity();
  // An accepted step that gains at most settled_gain * chi-square, with as
  // many points raising math errors, ends the fit (0: never).
  double settled_gain = 0.0;
};

// The short local fits of the starting-value estimator (fit/estimate_local_fit.h):
// many small fits from poor starts, a few tries each, on at most some
// thousands of points, several at once on different threads. A candidate
// that frees points from math errors leads out of a region where the model
// fails; a fit that has settled or stalls gives the search its next trial.
// The search was tuned on this arithmetic: with the program's, the estimates
// differ in their last digits and some NIST problems are no longer found.
constexpr StepRules kEstimateStepRules{StepArithmetic::plain_extended, true, true, 1e-12, 1e12, 1e-14};

class LevenbergMarquardt {
 public:
  LevenbergMarquardt() = default;
  explicit LevenbergMarquardt(const FitProblem& problem, const StepRules& rules = StepRules{});

  // The normal equations at the initial values, lambda at its start; step()
  // begins with it when lambda < 0.
  void start();
  // One call: the starting one (lambda < 0), a candidate step, or the final
  // one (lambda = 0).
  void step();
  // True once the change of chi-square of the last candidate is at most
  // precision * best chi-square.
  bool converged(double precision) const;
  // Fills free_list/free_count from the fixed marks of the first param_count parameters.
  void set_free(const ParameterMask& fixed, int param_count);
  // Builds the normal equations at p over the walk into the accepted or the
  // candidate matrices; sets chi_square, error_points, visited_points. With
  // range.sigma each point's residual and derivatives are divided by its σ,
  // so that chi-square is the weighted sum of ((y - f) / σ)^2 (times kPointWeight).
  void accumulate_normal_equations(const double* p, NormalTarget target);

  StepRules rules;
  FitRange range;
  ModelFunction model;
  int threads = 0;  // threads a pass over the points may use; 0: every usable core
  Vector10 params{};  // the accepted values of every parameter

  double lambda = -1.0;  // < 0: start a new fit; 0: the final call
  std::array<int, kMaxParams> free_list{};
  int free_count = 0;

  // The normal equations of the free block in extended precision, at the
  // accepted parameters and at the candidate.
  using WideMatrix = std::array<std::array<long double, kMaxParams>, kMaxParams>;
  using WideVector = std::array<long double, kMaxParams>;
  WideMatrix alpha_wide{};
  WideVector beta_wide{};
  WideMatrix candidate_alpha_wide{};
  WideVector candidate_beta_wide{};

  Matrix10 covar{};  // inverse of the damped matrix; after the final call the covariance matrix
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
  bool ended = false;  // the lambda ceiling or a settled step of `rules` ended the fit

  Vector10 variance{};  // after the final call, for every parameter (0 when fixed)
};

// Inverts the n x n matrix a in place (full pivoting) and replaces b by the
// solution. Returns false on a singular matrix (zero or not-a-number pivot);
// a and b are then partly worked.
bool gauss_jordan_solve(Matrix10& a, Vector10& b, int n);

extern const char* const kSingularMatrixText;  // "Singular matrix\nSelect different initial values."

// sqrt(variance_k * chi_square / (N - free)), N the visited points (the
// weight cancels); 0 when N does not exceed the free parameters or the
// parameter is fixed; not a number when the data do not determine the
// parameter (deviation_determined, fit/standard_deviation.h).
double standard_deviation(const LevenbergMarquardt& s, int k);
// Residual sum of squares at the accepted parameters (the weighted one,
// sum of ((y - f) / σ)^2, when the points have σ).
double residual_sum_of_squares(const LevenbergMarquardt& s);

}  // namespace tessel
