#include "fit/estimate_start.h"

#include "fit/estimate_catalogue.h"
#include "fit/models.h"

namespace tessel {

namespace {
// The transformations and the search look at evenly spread points; the linear
// models, whose estimate is exact, at all of them; the user's formula is
// fitted further on a larger sample once its search has found the place.
constexpr std::size_t kCataloguePoints = 20000;
constexpr std::size_t kSearchPoints = 512;
constexpr std::size_t kRefinePoints = 8192;
}  // namespace

bool estimate_starting_values(const FitModel& prepared, const FitRange& range, double* params,
                              const ParameterMask& held, const SearchControl& control, SearchOutcome* search) {
  const ModelFunction model = model_function(prepared);
  if (model.model_id < 0 || model.param_count <= 0 || range.x == nullptr) return false;
  if (model.model_id != 0) {
    const bool polynomial = model.model_id == kPolynomialModel || model.model_id == 8;
    bool held_any = false;
    for (int k = 0; k < model.param_count; ++k) held_any |= held[k];
    if (polynomial && !held_any && range.step <= 1 && range.last >= range.first) {
      // Every point, read where it lies.
      polynomial_estimate(range.x + range.first, range.y + range.first,
                          static_cast<std::size_t>(range.last - range.first + 1), model.param_count, params);
      return true;
    }
    const EstimatePoints points = gather_points(range, polynomial ? SIZE_MAX : kCataloguePoints);
    return estimate_catalogue(model.model_id, model.param_count, points, params, held);
  }
  const EstimatePoints points = gather_points(range, kSearchPoints);
  if (points.size() == 0) return false;
  const SearchOutcome outcome = search_starting_values(model, points, params, held, control);
  if (search) *search = outcome;
  if (!outcome.stopped) {
    const EstimatePoints more = gather_points(range, kRefinePoints);
    if (more.size() > points.size()) {
      ParameterMask free{};
      for (int k = 0; k < model.param_count; ++k) free[k] = !held[k];
      local_fit(model, more, params, free, 100);
    }
  }
  return true;
}

}  // namespace tessel
