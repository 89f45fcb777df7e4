#include "fit/estimate_local_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math_rule.h"
#include "fit/least_squares.h"

namespace tessel {

namespace {

constexpr std::size_t kBatch = 256;

// Summed in extended precision: the valleys of models with nearly dependent
// parameters are too narrow for the steps of double-precision sums.
using Wide = long double;

struct NormalEquations {
  Wide a[kMaxParams][kMaxParams] = {};
  Wide b[kMaxParams] = {};
  EstimateScore score;
};

// Normal equations of the free parameters (listed in free) at p.
NormalEquations normal_equations(const ModelFunction& model, const EstimatePoints& points, const double* p,
                                 const int* free, int n) {
  NormalEquations e;
  double values[kBatch], gradients[kBatch * kMaxParams];
  std::uint8_t flags[kBatch];
  Wide ssr = 0;
  for (std::size_t start = 0; start < points.size(); start += kBatch) {
    const std::size_t count = std::min(kBatch, points.size() - start);
    model.evaluate(points.x.data() + start, count, p, values, gradients, flags);
    for (std::size_t i = 0; i < count; ++i) {
      const Wide r = static_cast<Wide>(points.y[start + i]) - values[i];
      e.score.errors += flags[i];
      ssr += r * r;
      Wide g[kMaxParams];
      for (int j = 0; j < n; ++j) g[j] = gradients[i * kMaxParams + free[j]];
      for (int j = 0; j < n; ++j) {
        e.b[j] += g[j] * r;
        for (int k = 0; k <= j; ++k) e.a[j][k] += g[j] * g[k];
      }
    }
  }
  e.score.ssr = static_cast<double>(ssr);
  return e;
}

// Solves (a + lambda diag a) x = b by Cholesky on the diagonally scaled
// system; false when it is not positive definite.
bool damped_step(const NormalEquations& e, int n, double lambda, double* x) {
  Wide s[kMaxParams], l[kMaxParams][kMaxParams], z[kMaxParams];
  for (int j = 0; j < n; ++j) s[j] = e.a[j][j] > 0 ? 1 / std::sqrt(e.a[j][j]) : 0;
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k <= j; ++k) {
      Wide v = e.a[j][k] * s[j] * s[k];
      if (j == k) v = s[j] == 0 ? Wide(1) : v * (1 + static_cast<Wide>(lambda));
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
    Wide v = e.b[j] * s[j];
    for (int k = 0; k < j; ++k) v -= l[j][k] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = n - 1; j >= 0; --j) {
    Wide v = z[j];
    for (int k = j + 1; k < n; ++k) v -= l[k][j] * z[k];
    z[j] = v / l[j][j];
  }
  for (int j = 0; j < n; ++j) {
    x[j] = static_cast<double>(z[j] * s[j]);
    if (!std::isfinite(x[j])) return false;
  }
  return true;
}

}  // namespace

EstimateScore local_fit(const ModelFunction& model, const EstimatePoints& points, double* p,
                        const ParameterMask& free_mask, int iterations) {
  const int saved = math_error;
  int free[kMaxParams] = {}, n = 0;
  for (int k = 0; k < model.param_count; ++k)
    if (free_mask[k]) free[n++] = k;
  NormalEquations e = normal_equations(model, points, p, free, n);
  double lambda = 1e-3;
  for (int it = 0; it < iterations && n > 0 && e.score.finite(); ++it) {
    double step[kMaxParams], trial[kMaxParams];
    std::copy(p, p + kMaxParams, trial);
    if (damped_step(e, n, lambda, step)) {
      for (int j = 0; j < n; ++j) trial[free[j]] = p[free[j]] + step[j];
      NormalEquations t = normal_equations(model, points, trial, free, n);
      if (t.score.better_than(e.score)) {
        const double gain = e.score.ssr - t.score.ssr;
        const bool settled = t.score.errors == e.score.errors && gain <= 1e-14 * e.score.ssr;
        std::copy(trial, trial + kMaxParams, p);
        e = t;
        lambda = std::max(lambda * 0.1, 1e-12);
        if (settled) break;
        continue;
      }
    }
    lambda *= 10.0;
    if (lambda > 1e12) break;
  }
  math_error = saved;
  return e.score;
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
