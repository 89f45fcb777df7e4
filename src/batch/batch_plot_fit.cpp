#include "batch/batch_plot_fit.h"

#include "batch/batch_fit_options.h"
#include "data/curve_store.h"
#include "fit/fit_run.h"
#include "session/graph_session.h"

namespace tessel {

bool is_plot_fit_option(const std::string& option) { return is_fit_option(option); }

bool fit_for_plot(GraphSession& graph, const PlotFitOptions& options, std::string& error) {
  const FitOptions o(options.begin(), options.end());
  BatchFit fit;
  BatchFitFailure failure;
  if (!run_batch_fit(graph.store, graph.fit_model, o, fit, failure)) {
    error = failure.reason;
    return false;
  }
  const int before = graph.store.curve_count;
  generate_fitted_curve(graph.store, graph.axes, graph.fit_model, graph.fit_run);
  if (graph.store.curve_count == before) {
    error = "the fitted curve has no points";
    return false;
  }
  return true;
}

}  // namespace tessel
