#pragma once
// The points a fit walks and the order it walks them in.
#include <cstdint>

namespace tessel {

// Indexes first..last of the x and y arrays, every step-th one starting from
// the low-x end, the far end always included.
struct FitRange {
  const double* x = nullptr;
  const double* y = nullptr;
  std::int64_t first = 0;
  std::int64_t last = 0;  // inclusive
  int step = 1;
  const double* sigma = nullptr;  // σ of each point, parallel to x and y; null when the points have none
};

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

}  // namespace tessel
