#pragma once
// The fit options shared by `tessel-batch fit` and `tessel-batch plot`:
// --formula TEXT or --model ID (with --degree D or --exponentials N),
// --init a=1,b=2, --fixed b,c, --precision P and --step S. The last loaded
// curve is fitted as the program fits a new curve: the given initial values,
// 0 where none is given.
#include <map>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "fit/fit_loop.h"

namespace tessel {

struct CurveStore;

using FitOptions = std::map<std::string, std::string>;  // option -> value

// The options above, for the commands that take them.
BatchOptionTable fit_option_table();
// The list of catalogue models for --help: ID, name, equation.
std::string catalogue_models_text();
// True for the options above.
bool is_fit_option(const std::string& option);

struct BatchFitFailure {
  std::string reason;        // what went wrong
  bool from_notice = false;  // the reason is a notice the program showed (it is in notice_log)
};

// A batch fit: the points it walked (borrowed from the store, the σ copied
// here) and how it ended.
struct BatchFit {
  BatchFit() = default;
  BatchFit(const BatchFit&) = delete;  // range points into sigma
  BatchFit& operator=(const BatchFit&) = delete;
  std::vector<double> sigma;
  FitRange range;
  FitResult result;
};

// Chooses the model, sets the parameters and runs the fit on the last curve
// of the store; the fitted values go into the model. False with the reason.
bool run_batch_fit(CurveStore& store, FitModel& model, const FitOptions& options, BatchFit& fit,
                   BatchFitFailure& failure);

}  // namespace tessel
