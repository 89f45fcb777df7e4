// tessel-batch fit FILE (--model ID [--degree D | --exponentials N] | --formula TEXT)
//                      [--init a=1,b=2] [--fixed b,c] [--precision P] [--step S] [--estimate] [--json] [--timing]
// Reads FILE as Load file does and runs an automatic fit on its curve as the
// program does for a new fit: the given initial values (0 where none is
// given, or with --estimate values estimated from the data for the others),
// then prints "NAME VALUE SD" per parameter, "chi2 VALUE" and "iterations N";
// a deviation the data do not determine prints as "nan" and one line on
// standard error names those parameters. With --json it prints the fit's
// statistics as one JSON object instead; --timing adds "fit_seconds S" to the
// lines, the time of the fit alone (the reading not counted). Failures print
// their notice on standard error, status 1.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "batch/batch_notices.h"
#include "batch/batch_fit_options.h"
#include "batch/batch_table_options.h"
#include "graph/file_curves.h"
#include "fit/fit_model.h"
#include "session/graph_session.h"
#include "fit/fit_statistics_json.h"

namespace tessel {
namespace {

int fail() {
  print_notices();
  return 1;
}

const char* ending_text(const FitResult& result) {
  return result.covariance_singular ? "singular covariance" : "converged";
}

int print_json(const FitModel& model, const BatchFit& fit) {
  const FitStatistics st = compute_fit_statistics(fit.range, fit.result, model);
  const FitRunFacts run{model.model_name, model.formula_text, fit.result.iterations, ending_text(fit.result)};
  std::fputs(fit_statistics_json(st, run).c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int fit_command(const BatchArgs& args) {
  if (args.operands.size() != 1)
    return batch_usage_error("fit", args.operands.empty() ? "no file named" : "one file at a time");
  const std::string& path = args.operands[0];
  const bool has_formula = args.has("--formula");
  if (has_formula == args.has("--model")) return batch_usage_error("fit", "give either --formula or --model");
  if (has_formula && args.value("--formula").empty()) return batch_usage_error("fit", "the formula is empty");
  const FitOptions& options = args.options;

  notice_log().clear();
  GraphSession graph;
  std::string why;
  const BatchLoad loaded = load_batch_file(graph.store, graph.axes, args, path, why);
  if (loaded == BatchLoad::bad_option) return batch_usage_error("fit", why);
  if (loaded != BatchLoad::loaded) return fail();
  BatchFit fit;
  BatchFitFailure failure;
  const auto started = std::chrono::steady_clock::now();
  const FitModel& model = graph.fit_model;
  const bool fitted = run_batch_fit(graph.store, graph.fit_model, options, fit, failure);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (!fitted) {
    print_notices();
    if (!failure.from_notice) std::fprintf(stderr, "%s\n", failure.reason.c_str());
    return 1;
  }
  print_notices();
  if (args.has("--json")) return print_json(model, fit);
  std::string undetermined;
  for (int k = 0; k < model.param_count; ++k) {
    const double deviation = fit.result.deviations[k];
    if (std::isnan(deviation)) undetermined += (undetermined.empty() ? "" : ", ") + model.param_names[k];
    std::printf("%s %s %s\n", model.param_names[k].c_str(), format_number(model.params[k], 17).c_str(),
                format_number(deviation, 17).c_str());
  }
  std::printf("chi2 %s\niterations %d\n", format_number(fit.result.chi_square, 17).c_str(), fit.result.iterations);
  if (args.has("--timing")) std::printf("fit_seconds %.6f\n", seconds);
  if (!undetermined.empty())
    std::fprintf(stderr, "standard deviation %s by the data: %s\n", catalogue_text(137).c_str(), undetermined.c_str());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// Options of fit alone (the model and run options are shared with plot).
const std::vector<BatchOption> kFitCommandOptions = {
    {"--json", "", "print the fit's statistics as one JSON object instead (see below)"},
    {"--timing", "", "also print \"fit_seconds S\", the time of the fit alone (the reading not counted)"},
};

std::string fit_notes() {
  return "Prints \"NAME VALUE SD\" for each parameter (value and standard deviation, %.17g), then \"chi2 VALUE\" "
         "and \"iterations N\". A standard deviation the data do not determine prints as nan, and one line "
         "on standard error names those parameters. A fit that fails (singular matrix, refused model) prints its notice on standard "
         "error, status 1.\n\n"
         "With --json: one JSON object with \"model\", \"formula\", \"weighted\", \"parameters\" (for each "
         "{\"name\", \"value\", \"sd\", \"ci95\": [low, high], \"fixed\"}), \"correlation\" (the "
         "correlation matrix of the free parameters, rows in their order), \"n\" (points), \"free\", \"dof\" "
         "(n - free), \"rss\" (sum of (y - f)^2), \"chi2\" (sum of ((y - f)/sigma)^2, the rss when not "
         "weighted), \"reduced_chi2\" (chi2 / dof), \"r2\", \"t95\" (Student's t for the 95 % intervals), "
         "\"iterations\" and \"ended\" (\"converged\" or \"singular covariance\"); numbers %.17g. A "
         "standard deviation the data do not determine is null, and so are its interval and its row of the "
         "correlation matrix.\n\n" +
         catalogue_models_text();
}
}  // namespace

BatchCommand fit_batch_command() {
  return {"fit", "FILE (--formula TEXT | --model ID) [OPTION...]",
          "Reads FILE as Load file does and fits a model to its curve as Automatic fit does for a "
          "new fit, from the given initial values (or values estimated from the data).",
          {fit_option_table(), kFitCommandOptions, table_option_table()},
          fit_notes(),
          &fit_command};
}

}  // namespace tessel
