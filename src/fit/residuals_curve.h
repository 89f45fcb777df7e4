#pragma once
// The Residuals curve: y - f at the points the last fit walked (divided by
// sigma for a weighted fit), added as symbols on Y axis 2.
#include <cstdint>

#include "fit/fit_model.h"
#include "fit/fit_run.h"

namespace tessel {

// Whether `last` is a finished fit of the current model: its final call
// (lambda = 0) was made and the model has not been changed since.
bool has_finished_fit(const LastFit& last, const FitModel& model);

// Adds the curve; returns its point count (residuals that are not finite are
// left out), 0 when nothing was added (no room: the notice was shown).
std::int64_t add_residuals_curve(CurveStore& store, AxisState& axes, const LastFit& last, const FitModel& model);

}  // namespace tessel
