#include "fit/fit_statistics.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "base/math_rule.h"
#include "fit/models.h"
#include "fit/student_t.h"

namespace tessel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// visit(x, y, f, sigma) for every point the fit walks, f the model's value at
// the parameters p, sigma 1 when none is given. The model is evaluated a
// batch at a time; the math-error flag is left as it was.
template <class Visit>
void walk_fitted_points(const FitModel& model, const FitRange& range, const double* p, const double* sigma,
                        Visit&& visit) {
  constexpr std::size_t kBatch = 256;
  double xs[kBatch], ys[kBatch], ss[kBatch], values[kBatch];
  std::size_t batch = 0;
  const int saved = math_error;
  auto take_batch = [&] {
    model_values(model, xs, batch, p, values);
    for (std::size_t b = 0; b < batch; ++b) visit(xs[b], ys[b], values[b], ss[b]);
    batch = 0;
  };
  walk_fit_points(range, [&](std::int64_t i) {
    xs[batch] = range.x[i];
    ys[batch] = range.y[i];
    ss[batch] = sigma ? sigma[i] : 1.0;
    if (++batch == kBatch) take_batch();
  });
  if (batch) take_batch();
  math_error = saved;
}

int free_position(const FitResult& r, int k) {
  for (int j = 0; j < r.free_count; ++j)
    if (r.free_list[j] == k) return j;
  return -1;
}

}  // namespace

FitStatistics compute_fit_statistics(const FitRange& range, const FitResult& r, const FitModel& model) {
  const double* sigma = range.sigma;
  FitStatistics st;
  st.weighted = sigma != nullptr;
  st.free = r.free_count;

  using Wide = long double;
  Wide residual = 0, chi = 0, weights = 0, weighted_y = 0;
  std::int64_t points = 0;
  walk_fitted_points(model, range, r.values.data(), sigma, [&](double, double y, double f, double sd) {
    const Wide r = static_cast<Wide>(y) - f;
    const Wide w = 1 / (static_cast<Wide>(sd) * sd);
    residual += r * r;
    chi += w * r * r;
    weights += w;
    weighted_y += w * y;
    ++points;
  });
  // The total sum of squares about the weighted mean, in a second pass so
  // that it does not cancel.
  const Wide mean = points ? weighted_y / weights : 0;
  Wide total = 0;
  {
    const int saved = math_error;
    walk_fit_points(range, [&](std::int64_t i) {
      const Wide sd = sigma ? sigma[i] : 1.0;
      const Wide d = range.y[i] - mean;
      total += d * d / (sd * sd);
    });
    math_error = saved;
  }
  st.points = points;
  st.degrees = points - st.free;
  st.residual_sum = static_cast<double>(residual);
  st.chi_square = static_cast<double>(chi);
  st.reduced_chi_square = st.degrees > 0 ? static_cast<double>(chi / st.degrees) : kNaN;
  st.r_squared = total > 0 ? static_cast<double>(1 - chi / total) : kNaN;
  st.t_quantile = st.degrees > 0 ? student_t_quantile(0.975, static_cast<double>(st.degrees)) : kNaN;

  for (int k = 0; k < model.param_count; ++k) {
    ParameterStatistics p;
    p.name = model.param_names[k];
    p.value = r.values[k];
    p.fixed = free_position(r, k) < 0;
    p.deviation = p.fixed ? 0.0 : st.degrees > 0 ? r.deviations[k] : kNaN;
    const bool interval = !p.fixed && std::isfinite(p.deviation) && std::isfinite(st.t_quantile);
    p.interval_low = interval ? p.value - st.t_quantile * p.deviation : kNaN;
    p.interval_high = interval ? p.value + st.t_quantile * p.deviation : kNaN;
    st.parameters.push_back(p);
  }

  for (int j = 0; j < r.free_count; ++j) st.free_parameters.push_back(r.free_list[j]);
  st.correlation.assign(st.free, std::vector<double>(st.free, kNaN));
  for (int j = 0; j < st.free; ++j) {
    if (!std::isfinite(st.parameters[r.free_list[j]].deviation)) continue;
    for (int k = 0; k < st.free; ++k) {
      if (!std::isfinite(st.parameters[r.free_list[k]].deviation)) continue;
      const double c = j == k ? 1.0 : r.covariance[j][k] / std::sqrt(r.covariance[j][j] * r.covariance[k][k]);
      st.correlation[j][k] = c;
    }
  }
  return st;
}

ResidualPoints fit_residuals(const FitModel& model, const FitRange& range, const double* p, const double* sigma) {
  ResidualPoints out;
  walk_fitted_points(model, range, p, sigma, [&](double x, double y, double f, double sd) {
    out.x.push_back(x);
    out.r.push_back(sigma ? (y - f) / sd : y - f);
  });
  return out;
}

}  // namespace tessel
