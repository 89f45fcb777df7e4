// One Levenberg-Marquardt call at a time: the normal equations over the
// walked points, the damped system, the candidate step and its acceptance.
#include "fit/solver.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/math_rule.h"
#include "fit/solver_linear.h"
#include "fit/standard_deviation.h"

namespace tessel {

const char* const kSingularMatrixText = "Singular matrix\nSelect different initial values.";

LevenbergMarquardt::LevenbergMarquardt(const FitProblem& problem, const StepRules& step_rules)
    : rules(step_rules), range(problem.range), model(problem.model), threads(problem.threads),
      params(problem.initial) {
  set_free(problem.fixed, problem.model.param_count);
}

void LevenbergMarquardt::set_free(const ParameterMask& fixed, int param_count) {
  free_count = 0;
  for (int k = 0; k < param_count && k < kMaxParams; ++k)
    if (!fixed[k]) free_list[free_count++] = k;
}

bool LevenbergMarquardt::converged(double precision) const { return precision * best_chi_square >= chi_square_change; }

namespace {

using Wide = long double;

// Solves the damped system alpha' x = beta with alpha' = alpha with its
// diagonal times (1 + lambda). The system is scaled by its diagonal before the
// elimination, and the solution is refined once against the unscaled matrix.
// On success `covar` holds the inverse of alpha' and `step_vector` x.
bool solve_damped(LevenbergMarquardt& s) {
  const int n = s.free_count;
  Wide a[kMaxParams][kMaxParams];
  Wide scale[kMaxParams];
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < n; ++k) a[j][k] = s.alpha_wide[j][k];
    a[j][j] = s.alpha_wide[j][j] * (1 + static_cast<Wide>(s.lambda));
  }
  for (int j = 0; j < n; ++j) scale[j] = a[j][j] > 0 ? 1 / std::sqrt(a[j][j]) : Wide(1);
  Wide inverse[kMaxParams][kMaxParams];
  Wide y[kMaxParams];
  for (int j = 0; j < n; ++j) {
    y[j] = scale[j] * s.beta_wide[j];
    for (int k = 0; k < n; ++k) inverse[j][k] = scale[j] * a[j][k] * scale[k];
  }
  if (!gauss_jordan(inverse, y, n)) return false;
  // Back to the unscaled inverse: inverse(a) = D inverse(D a D) D.
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) inverse[j][k] *= scale[j] * scale[k];
  Wide x[kMaxParams];
  for (int j = 0; j < n; ++j) x[j] = scale[j] * y[j];
  // One refinement of the solution and of the inverse against a.
  for (int round = 0; round < 2; ++round) {
    Wide r[kMaxParams];
    for (int j = 0; j < n; ++j) {
      Wide sum = s.beta_wide[j];
      for (int k = 0; k < n; ++k) sum -= a[j][k] * x[k];
      r[j] = sum;
    }
    for (int j = 0; j < n; ++j) {
      Wide c = 0;
      for (int k = 0; k < n; ++k) c += inverse[j][k] * r[k];
      x[j] += c;
    }
  }
  {
    // X := X + X (I - a X)
    Wide e[kMaxParams][kMaxParams];
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        Wide sum = j == k ? 1 : 0;
        for (int l = 0; l < n; ++l) sum -= a[j][l] * inverse[l][k];
        e[j][k] = sum;
      }
    Wide refined[kMaxParams][kMaxParams];
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        Wide sum = inverse[j][k];
        for (int l = 0; l < n; ++l) sum += inverse[j][l] * e[l][k];
        refined[j][k] = sum;
      }
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) inverse[j][k] = refined[j][k];
  }
  for (int j = 0; j < n; ++j) {
    s.step_vector[j] = static_cast<double>(x[j]);
    // The inverse of a symmetric matrix is symmetric; rounding in the
    // elimination is not, so both triangles take their mean.
    for (int k = 0; k < n; ++k) s.covar[j][k] = static_cast<double>((inverse[j][k] + inverse[k][j]) / 2);
  }
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(s.step_vector[j])) return false;
  return true;
}

// The damped system by Cholesky on the system scaled by the undamped
// diagonal; a parameter whose curvature is 0 keeps its value. False when the
// system is not positive definite or the step is not finite.
bool solve_damped_cholesky(LevenbergMarquardt& s) {
  const int n = s.free_count;
  const auto& a = s.alpha_wide;
  Wide scale[kMaxParams], l[kMaxParams][kMaxParams], z[kMaxParams];
  for (int j = 0; j < n; ++j) scale[j] = a[j][j] > 0 ? 1 / std::sqrt(a[j][j]) : 0;
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k <= j; ++k) {
      Wide v = a[j][k] * scale[j] * scale[k];
      if (j == k) v = scale[j] == 0 ? Wide(1) : v * (1 + static_cast<Wide>(s.lambda));
      for (int i = 0; i < k; ++i) v -= l[j][i] * l[k][i];
      if (j == k) {
        if (!(v > 0)) return false;
        l[j][j] = std::sqrt(v);
      } else {
        l[j][k] = v / l[k][k];
      }
    }
  }
  for (int j = 0; j < n; ++j) {
    Wide v = s.beta_wide[j] * scale[j];
    for (int k = 0; k < j; ++k) v -= l[j][k] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = n - 1; j >= 0; --j) {
    Wide v = z[j];
    for (int k = j + 1; k < n; ++k) v -= l[k][j] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = 0; j < n; ++j) {
    s.step_vector[j] = static_cast<double>(z[j] * scale[j]);
    if (!std::isfinite(s.step_vector[j])) return false;
  }
  return true;
}

bool solve_damped_system(LevenbergMarquardt& s) {
  return s.rules.arithmetic == StepArithmetic::plain_extended ? solve_damped_cholesky(s) : solve_damped(s);
}

// A candidate at which some free parameter acts on no walked point (its
// derivative, and so its curvature, is 0 everywhere) would leave a system
// that no damping makes regular: it is refused like a worse step, so that
// lambda grows instead.
bool loses_a_parameter(const LevenbergMarquardt& s) {
  for (int j = 0; j < s.free_count; ++j)
    if (s.candidate_alpha_wide[j][j] == 0) return true;
  return false;
}

// Whether the candidate just summed is taken.
bool takes_candidate(const LevenbergMarquardt& s) {
  if (!s.rules.fewer_errors_first)
    return s.chi_square < s.best_chi_square && s.error_points <= s.best_error_points && !loses_a_parameter(s);
  if (!std::isfinite(s.chi_square)) return false;
  if (!std::isfinite(s.best_chi_square)) return true;
  if (s.error_points != s.best_error_points) return s.error_points < s.best_error_points;
  return s.chi_square < s.best_chi_square;
}

void refuse_candidate(LevenbergMarquardt& s) {
  s.lambda *= 10.0;
  s.chi_square = s.best_chi_square;
  s.error_points = s.best_error_points;
  if (s.lambda > s.rules.lambda_ceiling) s.ended = true;
}

}  // namespace

void LevenbergMarquardt::start() {
  lambda = kStartingLambda;
  accepted_steps = 0;
  ended = false;
  accumulate_normal_equations(params.data(), NormalTarget::accepted);
  best_chi_square = chi_square;
  best_error_points = error_points;
  candidate_params = params;
}

void LevenbergMarquardt::step() {
  LevenbergMarquardt& s = *this;
  s.solver_failed = 0;
  if (s.lambda < 0) start();
  if (!solve_damped_system(s)) {
    if (s.rules.unsolvable_refuses && s.lambda != 0)
      refuse_candidate(s);
    else
      s.solver_failed = 1;
    return;
  }
  if (s.lambda == 0) {
    s.variance = {};
    for (int j = 0; j < s.free_count; ++j) s.variance[s.free_list[j]] = s.covar[j][j];
    return;
  }
  s.candidate_params = params;
  for (int j = 0; j < s.free_count; ++j) s.candidate_params[s.free_list[j]] = params[s.free_list[j]] + s.step_vector[j];
  accumulate_normal_equations(s.candidate_params.data(), NormalTarget::candidate);
  s.chi_square_change = std::fabs(s.chi_square - s.best_chi_square);
  if (!takes_candidate(s)) {
    refuse_candidate(s);
    return;
  }
  const double gain = s.best_chi_square - s.chi_square;
  const bool settled = s.error_points == s.best_error_points && gain <= s.rules.settled_gain * s.best_chi_square;
  s.lambda *= 0.1;
  if (s.lambda < s.rules.lambda_floor) s.lambda = s.rules.lambda_floor;
  s.best_chi_square = s.chi_square;
  s.best_error_points = s.error_points;
  s.alpha_wide = s.candidate_alpha_wide;
  s.beta_wide = s.candidate_beta_wide;
  for (int j = 0; j < s.free_count; ++j) params[s.free_list[j]] = s.candidate_params[s.free_list[j]];
  ++s.accepted_steps;
  if (s.rules.settled_gain > 0 && settled) s.ended = true;
}

double standard_deviation(const LevenbergMarquardt& s, int k) {
  if (k < 0 || k >= kMaxParams) return 0.0;
  const std::int64_t degrees = s.visited_points - s.free_count;
  if (degrees <= 0) return 0.0;
  int j = 0;
  while (j < s.free_count && s.free_list[j] != k) ++j;
  if (j == s.free_count) return 0.0;
  if (!deviation_determined(s.variance[k], static_cast<double>(s.alpha_wide[j][j]), s.solver_failed != 0))
    return std::numeric_limits<double>::quiet_NaN();
  // + 0.0: a variance of -0 gives 0, not "-0".
  return std::sqrt(s.variance[k] * s.chi_square / static_cast<double>(degrees)) + 0.0;
}

double residual_sum_of_squares(const LevenbergMarquardt& s) { return s.best_chi_square / kPointWeight; }

}  // namespace tessel
