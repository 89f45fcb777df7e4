#pragma once
// What starting-value estimation works on: the model (a ModelFunction) and
// the points of the fit range, gathered into plain arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit/model_function.h"
#include "fit/solver.h"

namespace tessel {

struct EstimatePoints {
  std::vector<double> x, y;
  std::size_t size() const { return x.size(); }
};

// The points a fit over range walks, at most limit of them (evenly spread
// over the walk when there are more), in order of rising x.
EstimatePoints gather_points(const FitRange& range, std::size_t limit);

// At most limit of the points, evenly spread, in the same order.
EstimatePoints thin_points(const EstimatePoints& points, std::size_t limit);

// How well parameters follow the points: points whose evaluation failed
// count before the sum of squared residuals.
struct EstimateScore {
  std::int64_t errors = 0;
  double ssr = 0.0;
  bool finite() const;
  bool better_than(const EstimateScore& other) const;
};
EstimateScore score_parameters(const ModelFunction& model, const EstimatePoints& points, const double* p);

}  // namespace tessel
