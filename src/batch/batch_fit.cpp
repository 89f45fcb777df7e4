// tessel-batch fit FILE (--model ID [--degree D | --exponentials N] | --formula TEXT)
//                      [--init a=1,b=2] [--fixed b,c] [--precision P] [--step S]
// Reads FILE as Load file does and runs an automatic fit on its curve as the
// program does for a new fit: the given initial values (0 where none is
// given), then prints "NAME VALUE SD" per parameter, "chi2 VALUE" and
// "iterations N". Failures print their notice on standard error, status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "base/messages.h"
#include "batch/batch_command.h"
#include "batch/batch_fit_options.h"
#include "data/load_file.h"
#include "fit/fit_model.h"
#include "fit/solver.h"

namespace tessel {
namespace {

constexpr const char* kUsage =
    "FILE (--model ID [--degree D | --exponentials N] | --formula TEXT) [--init a=1,b=2] [--fixed b,c] "
    "[--precision P] [--step S]";

void print_notices() {
  if (message_backend()) return;
  for (const auto& record : notice_log()) std::fprintf(stderr, "%s\n", record.text.c_str());
  notice_log().clear();
}

int fail() {
  print_notices();
  return 1;
}

int usage() {
  std::fprintf(stderr, "usage: tessel-batch fit %s\n", kUsage);
  return 2;
}

int fit_command(const std::vector<std::string>& args) {
  std::string path;
  FitOptions options;
  options["--precision"] = "0.001";
  options["--step"] = "1";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (is_fit_option(a)) {
      if (i + 1 >= args.size()) return usage();
      options[a] = args[++i];
    } else if (path.empty() && a.rfind("--", 0) != 0) {
      path = a;
    } else {
      return usage();
    }
  }
  const bool has_formula = options.count("--formula") != 0;
  if (path.empty() || has_formula == (options.count("--model") != 0)) return usage();
  if (has_formula && options["--formula"].empty()) return usage();

  notice_log().clear();
  if (!load_file_path(path)) return fail();
  FitOutcome outcome;
  BatchFitFailure failure;
  if (!run_batch_fit(options, outcome, failure)) {
    print_notices();
    if (!failure.from_notice) std::fprintf(stderr, "%s\n", failure.reason.c_str());
    return 1;
  }
  print_notices();
  const SolverState& s = solver_state;
  for (int k = 0; k < fit_model.param_count; ++k)
    std::printf("%s %.17g %.17g\n", fit_model.param_names[k].c_str(), fit_model.params[k], standard_deviation(s, k));
  std::printf("chi2 %.17g\niterations %d\n", s.chi_square, outcome.iterations);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

BatchRegistration reg("fit", kUsage, &fit_command);

}  // namespace
}  // namespace tessel
