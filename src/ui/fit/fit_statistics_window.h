#pragma once
// The Regression commands Fit statistics (the FITSTATISTICS window with its
// Copy and Print buttons) and Residuals.
#include <string>

#include "fit/fit_run.h"

namespace tessel {

struct App;

// The text the window shows for the last fit.
std::string last_fit_statistics_text(const LastFit& last, const FitModel& model);
void show_fit_statistics(App&);
void add_residuals_command(App&);

}  // namespace tessel
