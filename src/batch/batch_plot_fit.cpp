#include "batch/batch_plot_fit.h"

#include "batch/batch_fit_options.h"
#include "data/curve_store.h"
#include "fit/fit_run.h"

namespace tessel {

bool is_plot_fit_option(const std::string& option) { return is_fit_option(option); }

bool fit_for_plot(const PlotFitOptions& options, const FitRun& run, std::string& error) {
  const FitOptions o(options.begin(), options.end());
  BatchFit fit;
  BatchFitFailure failure;
  if (!run_batch_fit(o, fit, failure)) {
    error = failure.reason;
    return false;
  }
  const int before = store.curve_count;
  generate_fitted_curve(run);
  if (store.curve_count == before) {
    error = "the fitted curve has no points";
    return false;
  }
  return true;
}

}  // namespace tessel
