#pragma once
// The fit options of tessel-batch plot: with --formula TEXT or --model ID
// (and --degree, --exponentials, --init, --fixed, --precision, --step as for
// tessel-batch fit) the last loaded curve is fitted before the picture is
// drawn, and the fitted curve "Fit" is added as the program adds it.
#include <string>
#include <utility>
#include <vector>

namespace tessel {

struct GraphSession;

using PlotFitOptions = std::vector<std::pair<std::string, std::string>>;  // option, value

// True for the options above; each takes one value.
bool is_plot_fit_option(const std::string& option);
// Fits the graph's last curve and adds the fitted curve in the output
// resolution of its fit run; false with a reason.
bool fit_for_plot(GraphSession& graph, const PlotFitOptions& options, std::string& error);

}  // namespace tessel
