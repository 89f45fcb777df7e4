#include "fit/estimate_model.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/math_rule.h"
#include "fit/models.h"

namespace tessel {

EstimatePoints gather_points(const FitRange& range, std::size_t limit) {
  EstimatePoints points;
  std::int64_t walked = 0;
  walk_fit_points(range, [&](std::int64_t) { ++walked; });
  if (walked == 0 || limit == 0) return points;
  const std::int64_t most = limit >= static_cast<std::size_t>(walked) ? walked : static_cast<std::int64_t>(limit);
  const std::int64_t stride = (walked + most - 1) / most;
  points.x.reserve(static_cast<std::size_t>(walked / stride + 1));
  points.y.reserve(points.x.capacity());
  std::int64_t skip = 0;
  walk_fit_points(range, [&](std::int64_t i) {
    if (skip-- > 0) return;
    skip = stride - 1;
    points.x.push_back(range.x[i]);
    points.y.push_back(range.y[i]);
  });
  bool rising = true;
  for (std::size_t i = 1; i < points.size() && rising; ++i) rising = points.x[i - 1] <= points.x[i];
  if (!rising) {
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return points.x[a] < points.x[b]; });
    EstimatePoints sorted;
    sorted.x.reserve(order.size());
    sorted.y.reserve(order.size());
    for (std::size_t i : order) {
      sorted.x.push_back(points.x[i]);
      sorted.y.push_back(points.y[i]);
    }
    points = std::move(sorted);
  }
  return points;
}

EstimatePoints thin_points(const EstimatePoints& points, std::size_t limit) {
  if (points.size() <= limit || limit == 0) return points;
  EstimatePoints thin;
  for (std::size_t j = 0; j < limit; ++j) {
    const std::size_t i = j * (points.size() - 1) / (limit - (limit > 1 ? 1 : 0));
    thin.x.push_back(points.x[i]);
    thin.y.push_back(points.y[i]);
  }
  return thin;
}

bool EstimateScore::finite() const { return std::isfinite(ssr); }

bool EstimateScore::better_than(const EstimateScore& other) const {
  if (!finite()) return false;
  if (!other.finite()) return true;
  if (errors != other.errors) return errors < other.errors;
  return ssr < other.ssr;
}

EstimateScore score_parameters(const ModelFunction& model, const EstimatePoints& points, const double* p) {
  constexpr std::size_t kBatch = 256;
  double values[kBatch];
  std::uint8_t flags[kBatch];
  EstimateScore score;
  const int saved = math_error;
  for (std::size_t start = 0; start < points.size(); start += kBatch) {
    const std::size_t n = std::min(kBatch, points.size() - start);
    model.evaluate(points.x.data() + start, n, p, values, flags);
    for (std::size_t i = 0; i < n; ++i) {
      score.errors += flags[i];
      const double r = points.y[start + i] - values[i];
      score.ssr += r * r;
    }
  }
  math_error = saved;
  return score;
}

}  // namespace tessel
