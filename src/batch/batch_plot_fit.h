#pragma once
// The fit options of tessel-batch plot: with --formula TEXT or --model ID
// (and --degree, --exponentials, --init, --fixed, --precision, --step as for
// tessel-batch fit) the last loaded curve is fitted before the picture is
// drawn, and the fitted curve "Fit" is added as the program adds it.
#include <string>
#include <utility>
#include <vector>

namespace tessel {

struct FitRun;

using PlotFitOptions = std::vector<std::pair<std::string, std::string>>;  // option, value

// True for the options above; each takes one value.
bool is_plot_fit_option(const std::string& option);
// Fits the last curve of the store and adds the fitted curve in the run's
// output resolution; false with a reason.
bool fit_for_plot(const PlotFitOptions& options, const FitRun& run, std::string& error);

}  // namespace tessel
