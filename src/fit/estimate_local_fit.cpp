#include "fit/estimate_local_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "fit/least_squares.h"
#include "fit/solver.h"

namespace tessel {

namespace {

constexpr std::size_t kBatch = 256;

}  // namespace

EstimateScore local_fit(const ModelFunction& model, const EstimatePoints& points, double* p,
                        const ParameterMask& free_mask, int iterations) {
  const int saved = math_error;
  FitProblem problem;
  problem.range = FitRange{points.x.data(), points.y.data(), 0, static_cast<std::int64_t>(points.size()) - 1, 1};
  problem.model = model;
  std::copy(p, p + kMaxParams, problem.initial.begin());
  for (int k = 0; k < kMaxParams; ++k) problem.fixed[k] = !free_mask[k];
  LevenbergMarquardt lm(problem, kEstimateStepRules);
  lm.start();
  for (int it = 0; it < iterations && lm.free_count > 0 && std::isfinite(lm.best_chi_square) && !lm.ended; ++it)
    lm.step();
  std::copy(lm.params.begin(), lm.params.end(), p);
  math_error = saved;
  return EstimateScore{lm.best_error_points, lm.best_chi_square};
}

bool solve_linear_parameters(const ModelFunction& model, const EstimatePoints& points, double* p,
                             const ParameterMask& linear_mask) {
  int linear[kMaxParams], n = 0;
  for (int k = 0; k < model.param_count; ++k)
    if (linear_mask[k]) linear[n++] = k;
  if (n == 0) return true;
  const int saved = math_error;
  LeastSquares fit(n);
  double values[kBatch], gradients[kBatch * kMaxParams];
  std::uint8_t flags[kBatch];
  for (std::size_t start = 0; start < points.size(); start += kBatch) {
    const std::size_t count = std::min(kBatch, points.size() - start);
    model.evaluate(points.x.data() + start, count, p, values, gradients, flags);
    for (std::size_t i = 0; i < count; ++i) {
      if (flags[i]) continue;
      double row[kMaxParams];
      double rest = values[i];
      for (int j = 0; j < n; ++j) {
        row[j] = gradients[i * kMaxParams + linear[j]];
        rest -= p[linear[j]] * row[j];
      }
      fit.add(row, points.y[start + i] - rest);
    }
  }
  math_error = saved;
  double c[kMaxParams];
  if (!fit.solve(c)) return false;
  for (int j = 0; j < n; ++j) p[linear[j]] = c[j];
  return true;
}

ParameterMask find_linear_parameters(const ModelFunction& model, const EstimatePoints& points,
                                     const ParameterMask& candidates) {
  ParameterMask linear{};
  const int m = model.param_count;
  if (points.size() == 0 || m == 0) return linear;
  // A few points across the data and two sets of parameter values in which
  // the derivatives are compared.
  constexpr std::size_t kProbe = 16;
  std::vector<double> x;
  for (std::size_t i = 0; i < kProbe; ++i) x.push_back(points.x[i * (points.size() - 1) / (kProbe - 1)]);
  const std::size_t n = x.size();
  const int saved = math_error;
  std::vector<double> values(n), g0(n * kMaxParams), g1(n * kMaxParams);
  std::vector<std::uint8_t> f0(n), f1(n);
  // Parameter values of three sizes: around 1, around the typical |x| and
  // around its inverse, so that some of them keep the model away from
  // underflow and overflow.
  std::vector<double> magnitudes(points.x);
  for (double& v : magnitudes) v = std::fabs(v);
  std::nth_element(magnitudes.begin(), magnitudes.begin() + magnitudes.size() / 2, magnitudes.end());
  const double typical = magnitudes[magnitudes.size() / 2] > 0 ? magnitudes[magnitudes.size() / 2] : 1.0;
  double bases[3][kMaxParams];
  for (int k = 0; k < kMaxParams; ++k) {
    bases[0][k] = 0.7 + 0.13 * k;
    bases[1][k] = (1.1 + 0.07 * k) * typical;
    bases[2][k] = (0.9 + 0.11 * k) / typical;
  }
  // True when the derivative by k stays the same, at every base where the
  // model can be evaluated, when parameter `changed` moves; and it must be
  // seen not to be 0 somewhere.
  auto same_derivative = [&](int k, int changed) {
    bool seen = false;
    for (const double* base : bases)
      for (double factor : {-1.9, 3.1}) {
        double moved[kMaxParams];
        std::copy(base, base + kMaxParams, moved);
        moved[changed] = base[changed] * factor + 0.5;
        model.evaluate(x.data(), n, base, values.data(), g0.data(), f0.data());
        model.evaluate(x.data(), n, moved, values.data(), g1.data(), f1.data());
        for (std::size_t i = 0; i < n; ++i) {
          if (f0[i] || f1[i]) continue;
          const double a = g0[i * kMaxParams + k], b = g1[i * kMaxParams + k];
          if (std::fabs(a - b) > 1e-9 * (std::fabs(a) + std::fabs(b))) return false;
          seen |= a != 0.0;
        }
      }
    return seen;
  };
  for (int k = 0; k < m; ++k) {
    if (!candidates[k] || !same_derivative(k, k)) continue;
    bool joins = true;
    for (int j = 0; j < m && joins; ++j)
      if (linear[j]) joins = same_derivative(k, j) && same_derivative(j, k);
    linear[k] = joins;
  }
  math_error = saved;
  return linear;
}

}  // namespace tessel
