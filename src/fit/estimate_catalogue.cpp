#include "fit/estimate_catalogue.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "fit/least_squares.h"

namespace tessel {

namespace {

struct Line {
  bool ok = false;
  double intercept = 0.0, slope = 0.0;
};

// Weighted straight line v = intercept + slope u over the points for which
// transform(x, y, u, v, w) returns true.
template <class Transform>
Line line_fit(const EstimatePoints& points, Transform transform) {
  LeastSquares fit(2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    double u, v, w = 1.0;
    if (!transform(points.x[i], points.y[i], u, v, w)) continue;
    const double row[2] = {1.0, u};
    fit.add(row, v, w);
  }
  Line line;
  double c[2];
  if (fit.points() < 2 || !fit.solve(c)) return line;
  line = {true, c[0], c[1]};
  return line;
}

double mean_y(const EstimatePoints& points) {
  double sum = 0.0;
  for (double y : points.y) sum += y;
  return points.size() ? sum / static_cast<double>(points.size()) : 0.0;
}

double x_span(const EstimatePoints& points) {
  const double span = points.x.back() - points.x.front();
  return span > 0 ? span : 1.0;
}

// The sign most y share (+1 when as many are negative as positive).
double main_sign(const EstimatePoints& points) {
  std::size_t negative = 0;
  for (double y : points.y) negative += y < 0;
  return 2 * negative > points.size() ? -1.0 : 1.0;
}

// y = a exp(b u(x)) through ln(s y) = ln(s a) + b u, weighted by y^2 so that
// the line follows the points as the fit in y would.
template <class U>
void log_linear(const EstimatePoints& points, U u_of_x, double* p) {
  const double s = main_sign(points);
  const Line line = line_fit(points, [&](double x, double y, double& u, double& v, double& w) {
    if (!(s * y > 0) || !u_of_x(x, u)) return false;
    v = std::log(s * y);
    w = y * y;
    return true;
  });
  const double a = std::exp(line.intercept);
  if (line.ok && std::isfinite(a) && a > 0) {
    p[0] = s * a;
    p[1] = line.slope;
  } else {
    p[0] = mean_y(points);
    p[1] = 0.0;
  }
}

// Least squares of y on the given columns; false when undetermined.
template <class Columns>
bool linear_in(const EstimatePoints& points, int m, Columns columns, double* c) {
  LeastSquares fit(m);
  for (std::size_t i = 0; i < points.size(); ++i) {
    double row[kMaxParams];
    if (columns(points.x[i], row)) fit.add(row, points.y[i]);
  }
  return fit.points() >= static_cast<std::size_t>(m) && fit.solve(c);
}

// For y = a + b g(x) with g'(x) = c g(x) h(x) (h = 1 for the exponential,
// 1/x for the power law): dy/dx = c (y - a) h(x), so y is a straight
// function of X(x) = integral of h and of the running integral of y h. The
// fit of y on (1, X, S) gives c without any starting guess.
template <class H, class BigX>
double rate_from_running_integral(const EstimatePoints& points, H h, BigX big_x) {
  LeastSquares fit(3);
  double s = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0)
      s += 0.5 * (points.y[i] * h(points.x[i]) + points.y[i - 1] * h(points.x[i - 1])) *
           (points.x[i] - points.x[i - 1]);
    const double row[3] = {1.0, big_x(points.x[i]), s};
    fit.add(row, points.y[i]);
  }
  double c[3];
  if (fit.points() < 4 || !fit.solve(c)) return std::nan("");
  return c[2];
}

// a and b of y = a + b g(x) for a given rate; false when undetermined.
template <class G>
bool offset_and_scale(const EstimatePoints& points, G g, double* p) {
  double c[2];
  if (!linear_in(points, 2, [&](double x, double* row) {
        row[0] = 1.0;
        row[1] = g(x);
        return std::isfinite(row[1]);
      }, c))
    return false;
  p[0] = c[0];
  p[1] = c[1];
  return true;
}

// Keeps in best the candidate that follows the points best.
struct BestCandidate {
  ModelFunction model;
  const EstimatePoints& points;
  double* best;
  EstimateScore best_score{0, std::numeric_limits<double>::infinity()};
  void offer(const double* p) {
    for (int k = 0; k < model.param_count; ++k)
      if (!std::isfinite(p[k])) return;
    const EstimateScore s = score_parameters(model, points, p);
    if (s.better_than(best_score)) {
      best_score = s;
      std::copy(p, p + model.param_count, best);
    }
  }
};

void exponential_with_offset(const EstimatePoints& points, double* p) {
  BestCandidate best{{3, 3, nullptr}, points, p};
  const double x0 = points.x.front(), span = x_span(points);
  auto try_rate = [&](double c) {
    if (!std::isfinite(c) || c == 0.0) return;
    // exp(c x) measured from the first x, so that it stays finite.
    double q[3];
    if (!offset_and_scale(points, [&](double x) { return std::exp(c * (x - x0)); }, q)) return;
    q[1] *= std::exp(-c * x0);
    q[2] = c;
    best.offer(q);
  };
  try_rate(rate_from_running_integral(points, [](double) { return 1.0; }, [](double x) { return x; }));
  try_rate(-1.0 / span);
  try_rate(1.0 / span);
  if (!best.best_score.finite()) {
    p[0] = mean_y(points);
    p[1] = 0.0;
    p[2] = -1.0 / span;
  }
}

void power_law(const EstimatePoints& points, double* p) {
  BestCandidate best{{9, 3, nullptr}, points, p};
  EstimatePoints positive;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points.x[i] > 0) {
      positive.x.push_back(points.x[i]);
      positive.y.push_back(points.y[i]);
    }
  auto try_exponent = [&](double c, const EstimatePoints& where) {
    if (!std::isfinite(c)) return;
    double q[3];
    if (!offset_and_scale(where, [&](double x) { return std::pow(x, c); }, q)) return;
    q[2] = c;
    best.offer(q);
  };
  if (positive.size() >= 3) {
    try_exponent(rate_from_running_integral(positive, [](double x) { return 1.0 / x; },
                                            [](double x) { return std::log(x); }),
                 positive);
    // No offset: ln(s y) = ln(s b) + c ln x.
    double q[3] = {0.0, 0.0, 0.0};
    log_linear(positive, [](double x, double& u) { return u = std::log(x), true; }, q + 1);
    best.offer(q);
  }
  try_exponent(1.0, points);  // x^1 is defined at every x
  if (!best.best_score.finite()) {
    p[0] = mean_y(points);
    p[1] = 0.0;
    p[2] = 1.0;
  }
}

// Roots of z^n + c[n-1] z^(n-1) + ... + c[0] (Durand-Kerner iteration).
std::vector<std::complex<double>> polynomial_roots(const std::vector<double>& c) {
  const std::size_t n = c.size();
  std::vector<std::complex<double>> z(n);
  double radius = 1.0;
  for (double v : c) radius = std::max(radius, 1.0 + std::fabs(v));
  for (std::size_t k = 0; k < n; ++k) z[k] = std::polar(0.5 * radius, 0.4 + 6.283185307179586 * k / n);
  auto value = [&](std::complex<double> x) {
    std::complex<double> v = 1.0;
    for (std::size_t k = n; k-- > 0;) v = v * x + c[k];
    return v;
  };
  for (int round = 0; round < 500; ++round) {
    double change = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      std::complex<double> d = 1.0;
      for (std::size_t j = 0; j < n; ++j)
        if (j != k) d *= z[k] - z[j];
      if (std::abs(d) == 0.0) d = 1e-12;
      const std::complex<double> delta = value(z[k]) / d;
      z[k] -= delta;
      change = std::max(change, std::abs(delta) / (1.0 + std::abs(z[k])));
    }
    if (change < 1e-15) break;
  }
  return z;
}

// Amplitudes of the exponentials with rates b[j] by least squares; false
// when undetermined.
bool exponential_amplitudes(const EstimatePoints& points, int n, double* p) {
  const double x0 = points.x.front();
  double c[kMaxParams];
  if (!linear_in(points, n, [&](double x, double* row) {
        for (int j = 0; j < n; ++j) row[j] = std::exp(p[2 * j + 1] * (x - x0));
        return true;
      }, c))
    return false;
  for (int j = 0; j < n; ++j) p[2 * j] = c[j] * std::exp(-p[2 * j + 1] * x0);
  return true;
}

// Rates from the linear relation between y, its repeated running integrals
// and a polynomial: y = sum_k alpha_k I^k y + poly(t) holds exactly for a sum
// of n exponentials, whose rates are the roots of
// z^n - alpha_1 z^(n-1) - ... - alpha_n. Worked in t = (x - x0) / span.
bool prony_rates(const EstimatePoints& points, int n, double* rates) {
  const std::size_t m = points.size();
  if (m < static_cast<std::size_t>(2 * n + 1)) return false;
  const double x0 = points.x.front(), span = x_span(points);
  std::vector<std::vector<double>> integral(static_cast<std::size_t>(n + 1), std::vector<double>(m, 0.0));
  integral[0] = points.y;
  for (int k = 1; k <= n; ++k)
    for (std::size_t i = 1; i < m; ++i) {
      const double dt = (points.x[i] - points.x[i - 1]) / span;
      integral[k][i] = integral[k][i - 1] + 0.5 * (integral[k - 1][i] + integral[k - 1][i - 1]) * dt;
    }
  LeastSquares fit(2 * n);
  for (std::size_t i = 0; i < m; ++i) {
    double row[kMaxParams];
    const double t = (points.x[i] - x0) / span;
    for (int k = 0; k < n; ++k) row[k] = integral[static_cast<std::size_t>(k + 1)][i];
    double power = 1.0;
    for (int k = 0; k < n; ++k, power *= t) row[n + k] = power;
    fit.add(row, points.y[i]);
  }
  double alpha[kMaxParams];
  if (!fit.solve(alpha)) return false;
  std::vector<double> c(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k) c[static_cast<std::size_t>(n - k)] = -alpha[k - 1];
  const auto roots = polynomial_roots(c);
  for (int j = 0; j < n; ++j) {
    rates[j] = roots[static_cast<std::size_t>(j)].real() / span;
    if (!std::isfinite(rates[j])) return false;
  }
  std::sort(rates, rates + n);
  // Rates that fall together (complex pairs, noise) are moved apart so
  // that the amplitudes stay determined.
  for (int j = 1; j < n; ++j) {
    const double gap = 0.05 * (std::fabs(rates[j]) + 1.0 / span);
    if (rates[j] - rates[j - 1] < gap) rates[j] = rates[j - 1] + gap;
  }
  return true;
}

void sum_of_exponentials(const EstimatePoints& points, int param_count, double* p) {
  const int n = param_count / 2;
  BestCandidate best{{10, param_count, nullptr}, points, p};
  auto try_rates = [&](const double* rates) {
    double q[kMaxParams] = {};
    for (int j = 0; j < n; ++j) q[2 * j + 1] = rates[j];
    if (exponential_amplitudes(points, n, q)) best.offer(q);
  };
  double rates[kMaxParams];
  if (prony_rates(points, n, rates)) try_rates(rates);
  // Rates spread by factors of three around that of a single exponential.
  double single[2];
  log_linear(points, [](double x, double& u) { return u = x, true; }, single);
  const double b0 = single[1] != 0.0 && std::isfinite(single[1]) ? single[1] : -1.0 / x_span(points);
  for (int j = 0; j < n; ++j) rates[j] = b0 * std::pow(3.0, j - (n - 1) / 2.0);
  try_rates(rates);
  if (!best.best_score.finite())
    for (int j = 0; j < n; ++j) {
      p[2 * j] = j == 0 ? mean_y(points) : 0.0;
      p[2 * j + 1] = rates[j];
    }
}

// y = a + b u(x) for the models linear in a transformed x.
template <class U>
void straight_in(const EstimatePoints& points, U u_of_x, double* p) {
  const Line line = line_fit(points, [&](double x, double y, double& u, double& v, double&) {
    if (!u_of_x(x, u)) return false;
    v = y;
    return true;
  });
  p[0] = line.ok ? line.intercept : mean_y(points);
  p[1] = line.ok ? line.slope : 0.0;
}

}  // namespace

void polynomial_estimate(const double* x, const double* y, std::size_t n, int param_count, double* p) {
  const int m = param_count;
  double lo = x[0], hi = x[0], sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    lo = std::min(lo, x[i]);
    hi = std::max(hi, x[i]);
    sum += y[i];
  }
  const double centre = 0.5 * (lo + hi), half = hi > lo ? 0.5 * (hi - lo) : 1.0;
  double q[kMaxParams];
  LeastSquares fit(m);
  fit.add_powers(x, y, n, centre, half);
  if (fit.points() < static_cast<std::size_t>(m) || !fit.solve(q)) {
    for (int k = 0; k < m; ++k) p[k] = k == 0 ? sum / static_cast<double>(n) : 0.0;
    return;
  }
  // sum_k q_k ((x - centre) / half)^k = sum_j p_j x^j.
  long double out[kMaxParams] = {};
  for (int k = 0; k < m; ++k) {
    long double binomial = 1.0L;
    const long double scale = static_cast<long double>(q[k]) / std::pow(static_cast<long double>(half), k);
    for (int j = 0; j <= k; ++j) {
      out[j] += scale * binomial * std::pow(static_cast<long double>(-centre), k - j);
      binomial = binomial * (k - j) / (j + 1);
    }
  }
  for (int k = 0; k < m; ++k) p[k] = static_cast<double>(out[k]);
}

bool closed_form_estimate(int model_id, int param_count, const EstimatePoints& points, double* p) {
  if (points.size() == 0) return false;
  switch (model_id) {
    case 1:  // a exp(b / x)
      log_linear(points, [](double x, double& u) { return x != 0.0 && (u = 1.0 / x, true); }, p);
      break;
    case 2:  // a exp(b x)
      log_linear(points, [](double x, double& u) { return u = x, true; }, p);
      break;
    case 3: exponential_with_offset(points, p); break;
    case 4: {  // 1 / y = a + b x, weighted by y^4 as the fit in y would
      const Line line = line_fit(points, [](double x, double y, double& u, double& v, double& w) {
        if (y == 0.0) return false;
        u = x;
        v = 1.0 / y;
        w = y * y * y * y;
        return std::isfinite(w) && w > 0;
      });
      const double mean = mean_y(points);
      p[0] = line.ok ? line.intercept : (mean != 0.0 ? 1.0 / mean : 1.0);
      p[1] = line.ok ? line.slope : 0.0;
      break;
    }
    case 5: straight_in(points, [](double x, double& u) { return x > 0.0 && (u = std::log(x), true); }, p); break;
    case 6:
    case 8: polynomial_estimate(points.x.data(), points.y.data(), points.size(), model_id == 8 ? 2 : param_count, p); break;
    case 7: straight_in(points, [](double x, double& u) { return x != 0.0 && (u = 1.0 / x, true); }, p); break;
    case 9: power_law(points, p); break;
    case 10: sum_of_exponentials(points, param_count, p); break;
    default: return false;
  }
  return true;
}

bool estimate_catalogue(int model_id, int param_count, const EstimatePoints& points, double* p,
                        const ParameterMask& held) {
  double estimate[kMaxParams] = {};
  if (!closed_form_estimate(model_id, param_count, points, estimate)) return false;
  ParameterMask free{};
  bool any_held = false;
  for (int k = 0; k < param_count; ++k) {
    free[k] = !held[k];
    any_held |= held[k];
    if (held[k]) estimate[k] = p[k];
  }
  const ModelFunction model{model_id, param_count, nullptr};
  const bool linear_model = model_id == 5 || model_id == 6 || model_id == 7 || model_id == 8;
  if (any_held) {
    ParameterMask linear = find_linear_parameters(model, points, free);
    solve_linear_parameters(model, points, estimate, linear);
  }
  // The models linear in every parameter are solved exactly; the others are
  // polished on fewer points, which only have to lead into the right valley.
  if (!linear_model) local_fit(model, thin_points(points, 2000), estimate, free, 30);
  std::copy(estimate, estimate + param_count, p);
  return true;
}

}  // namespace tessel
