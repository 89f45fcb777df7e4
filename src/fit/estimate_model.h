#pragma once
// What starting-value estimation works on: a model that can be evaluated on
// any thread (values and exact derivatives for a block of points), and the
// points of the fit range, gathered into plain arrays.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fit/fit_model.h"
#include "fit/formula.h"
#include "fit/solver.h"

namespace tessel {

struct EstimateModel {
  int model_id = 0;                          // 0: the formula below, 1..10: catalogue model
  int param_count = 0;
  const PreparedFormula* formula = nullptr;  // model 0 only; must outlive the model
  // Values and derivatives at n points (gradients[i * kMaxParams + k]), as
  // model_values_gradient does for the current model.
  void evaluate(const double* x, std::size_t n, const double* p, double* values, double* gradients,
                std::uint8_t* error_flags) const;
  // Values only.
  void evaluate(const double* x, std::size_t n, const double* p, double* values, std::uint8_t* error_flags) const;
};

// The model fit_model holds, once prepared for a run (the user's formula
// through the working program).
EstimateModel current_estimate_model();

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
EstimateScore score_parameters(const EstimateModel& model, const EstimatePoints& points, const double* p);

}  // namespace tessel
