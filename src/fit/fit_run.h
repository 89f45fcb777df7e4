#pragma once
// Fit runs: 1 Iteration, 2 Iterations and Automatic fit on the chosen curve
// with the current model. The run itself is window-free; what it shows (the
// initial values, the iterations window, the abort click, the results) and
// how a solver call is made (on a worker thread, with the window repainting)
// come from a FitRunUi.
#include <cstdint>
#include <string>
#include <vector>

#include "fit/solver.h"

namespace tessel {

struct FitRun {
  double precision = 0.001;
  int fit_step = 1;
  double derivative_step = 0.01;
  int keep_fit_values = 1;
  std::int64_t fit_first = 0;
  std::int64_t fit_last = 0;
  int needs_initial_values = 0;
  int iteration_limit = -2;  // 1, 2, or -2 for no limit
  int iteration_count = 0;
  int abort_requested = 0;
};

extern FitRun& fit_run;
void reset_fit_run();

class FitRunUi {
 public:
  virtual ~FitRunUi() = default;
  // The INITIALVALUES dialog; true when accepted (params, fixed, precision taken).
  virtual bool ask_initial_values() = 0;
  virtual void open_iterations_window() = 0;
  virtual void refresh_iterations_window() = 0;
  virtual void close_iterations_window() = 0;
  // Reads the clicks that reached the iterations window; sets and returns
  // fit_run.abort_requested.
  virtual bool poll_abort() = 0;
  // One solver call. The default calls marquardt_step directly.
  virtual void solver_call(SolverState& s) { marquardt_step(s); }
  virtual void show_fit_results() = 0;
};

// How a run ended (tests and the batch companion read it).
enum class FitRunEnd {
  refused,          // a guard stopped it before the solver ran
  cannot_solve,     // singular matrix at the starting call
  singular_later,   // singular matrix during the iterations
  aborted_no_plot,  // aborted, "Plot anyway?" answered No
  plotted,          // finished (or aborted and plotted): fitted curve and results
};

// The run of commands 222, 223, 225 with the given iteration limit, ending
// with continuing_fit = 1 whatever happened.
FitRunEnd run_fit_command(int iteration_limit, FitRunUi& ui);
FitRunEnd run_fit(FitRunUi& ui);

// The fitted curve of the last run (uses the solved parameters and x_log).
void generate_fitted_curve();

// What the INITIALVALUES dialog's OK does with its fields (values[k], the
// ticked boxes, the precision text). A field that is not one finite number,
// and an empty or non-positive precision, are refused with "Non valid
// parameter" naming the field (the parameter's name, or `precision_label`):
// nothing is taken and the dialog stays open. Otherwise an empty value field
// beeps and cancels (values of lower k stay taken).
enum class InitialValuesAnswer { accepted, cancelled, kept_open };
InitialValuesAnswer take_initial_values(const std::vector<std::string>& values, const std::vector<bool>& fixed,
                                        const std::string& precision_text,
                                        const std::string& precision_label = "Precision (o/o)");

// Command 221: asks "Step size?"; empty or 0 sets 1, negative is refused.
void set_fit_step();
// Command 224.
void toggle_keep_fit_values();

// Values shown by the results dialog, in their formats.
struct FitResultsText {
  std::vector<std::string> parameter_fields;  // value "  Stdev= " sd
  std::string iterations;
  std::string chi_square;
  std::string precision;
};
FitResultsText format_fit_results();
// Stores the report values of the last fit (show_fit_results does it when opening).
void store_report_values();

}  // namespace tessel
