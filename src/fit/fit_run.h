#pragma once
// Fit runs: 1 Iteration, 2 Iterations and Automatic fit on the chosen curve
// with the current model. The run itself is window-free: it checks the
// problem, takes a snapshot of the chosen points and hands the fit to a
// FitRunUi, which shows the initial values, the iterations window, the
// abort click and the results, and decides where the loop runs (the program
// runs it on a worker thread while its window repaints).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fit/fit_loop.h"
#include "fit/fit_report.h"
#include "fit/fitted_curve.h"

namespace tessel {

struct AxisState;
struct CurveStore;

// The points and the model a run works on, copied when it starts: the fit
// may run on a worker thread while data received from another program grows
// (and moves) the store. The statistics and residuals of the last fit read
// the same copy.
class FitSnapshot {
 public:
  // The points of the range (and their σ), and the model (prepared for a run).
  FitSnapshot(const FitModel& model, const FitRange& range);
  FitSnapshot(const FitSnapshot&) = delete;
  FitSnapshot& operator=(const FitSnapshot&) = delete;
  const FitRange& range() const { return range_; }
  // The model, evaluated through the snapshot's copy of its formula.
  ModelFunction model() const;

 private:
  std::vector<double> x_, y_, sigma_;
  FitRange range_;
  PreparedFormula formula_;
  int model_id_ = 0, param_count_ = 0;
};

// The last run that reached the solver.
struct LastFit {
  std::shared_ptr<const FitSnapshot> snapshot;  // null: no run yet
  FitResult result;
  bool finished = false;  // the final call was made and the fitted curve added
};

// A fingerprint of the points a fit began on. A continued run reuses the
// kept index range only while it still holds those points: deleting a curve,
// clearing the graph or a cancelled chooser leaves indices that name other
// data (or none), and fitting them would report another curve's parameters.
struct ChosenPoints {
  bool valid = false;
  std::int64_t first = 0, last = 0;
  std::uint64_t hash = 0;
  std::string set_name;
};

// A graph's fit runs: their settings, what a continued run reuses, the last fit.
struct FitRun {
  double precision = 0.001;
  int fit_step = 1;
  // Kept for session files, which carry it; a run sets it to 0.01 and the
  // fit, with exact derivatives, reads none.
  double derivative_step = 0.01;
  int keep_fit_values = 1;
  int output_resolution = kDefaultOutputResolution;  // steps of the fitted curve
  std::int64_t fit_first = 0;
  std::int64_t fit_last = 0;
  int needs_initial_values = 0;
  int run_selection = -1;  // the model's selection when the last run ended; -1: no run on this graph
  ChosenPoints chosen;
  LastFit last;
};

// Whether the next run continues the last one (the same model, no new graph).
bool continues_last_run(const FitRun& run, const FitModel& model);

// What a run works on: the graph's curves (the chosen one is fitted, the
// fitted curve is added to them), its X axis setting, the model with its
// parameters, and the run's settings and results.
struct FitRunParts {
  CurveStore& store;
  AxisState& axes;  // a fitted curve settles its log axes
  FitModel& model;
  FitRun& run;
};

class FitRunUi : public FitObserver {
 public:
  // The INITIALVALUES dialog; true when accepted (params, fixed, precision taken).
  virtual bool ask_initial_values() = 0;
  virtual void open_iterations_window() = 0;
  virtual void close_iterations_window() = 0;
  // The whole fit; the default runs it on this thread with this UI as its observer.
  virtual FitResult solve(const FitProblem& problem) { return fit(problem, *this); }
  virtual void show_fit_results() = 0;
  // The singular-matrix box; the default shows its text as a notice.
  void singular_matrix() override;
};

// The checks a run makes before it asks for the initial values: the model
// prepared for the run (try_prepare_model_for_run) and the model and points of range
// (check_fit_model_and_points). The notice that refuses the run, none when it
// may go on.
std::optional<Notice> check_run_start(FitModel& model, const FitRange& range, bool new_fit);

// How a run ended (tests and the batch companion read it).
enum class FitRunEnd {
  refused,          // a guard stopped it before the solver ran
  cannot_solve,     // singular matrix at the starting call
  singular_later,   // singular matrix during the iterations
  aborted_no_plot,  // aborted, "Plot anyway?" answered No
  plotted,          // finished (or aborted and plotted): fitted curve and results
};

// The run of commands 222, 223, 225 with the given iteration limit (< 0: no
// limit); the next run continues it whatever happened, until the model changes.
FitRunEnd run_fit_command(const FitRunParts& parts, int iteration_limit, FitRunUi& ui);
FitRunEnd run_fit(const FitRunParts& parts, int iteration_limit, FitRunUi& ui);

// The fitted curve of the model's parameters, in the run's output
// resolution (equal steps in log x on a logarithmic X axis).
void generate_fitted_curve(CurveStore& store, AxisState& axes, const FitModel& model, const FitRun& run);

// What the INITIALVALUES dialog's OK does with its fields (values[k], the
// ticked boxes, the precision text). A field that is not one finite number,
// and an empty or non-positive precision, are refused with "Non valid
// parameter" naming the field (the parameter's name, or `precision_label`):
// nothing is taken and the dialog stays open. Otherwise an empty value field
// beeps and cancels (values of lower k stay taken).
enum class InitialValuesAnswer { accepted, cancelled, kept_open };
InitialValuesAnswer take_initial_values(FitModel& model, FitRun& run, const std::vector<std::string>& values,
                                        const std::vector<bool>& fixed,
                                        const std::string& precision_text,
                                        const std::string& precision_label = "Precision (o/o)");

// Command 221: asks "Step size?"; empty or 0 sets 1, negative is refused.
void set_fit_step(FitRun& run);
// Command 224.
void toggle_keep_fit_values(FitRun& run);

// Values shown by the results dialog, in their formats.
struct FitResultsText {
  std::vector<std::string> parameter_fields;  // value "  Stdev= " sd
  std::string iterations;
  std::string chi_square;
  std::string precision;
};
FitResultsText format_fit_results(const FitModel& model, const FitRun& run);
// The report values of the last fit (show_fit_results stores them when opening).
void store_report_values(const FitModel& model, const FitRun& run, FitReportValues& report);

}  // namespace tessel
