#pragma once
// The windows of a fit run: the initial values, the iterations window (a
// click anywhere aborts the run), the results and the fit information.
#include <QPointer>
#include <atomic>

#include "app/dialog_builder.h"
#include "fit/fit_run.h"

namespace tessel {

struct App;

// Runs the whole fit on one worker thread while the interface thread keeps
// repainting; the iterations window is application-modal and holds the
// mouse, so no other command can start and a click anywhere aborts.
class QtFitRunUi : public FitRunUi {
 public:
  bool ask_initial_values() override;
  void open_iterations_window() override;
  void close_iterations_window() override;
  FitResult solve(const FitProblem& problem) override;
  void show_fit_results() override;
  // The observer's calls; from the worker thread they are passed on to the
  // interface thread (the singular-matrix box opens once the loop has ended).
  void progress(const FitProgress& progress) override;
  bool abort_requested() override;
  void singular_matrix() override;
  // The abort click (and the end of a run) set and clear it.
  void set_abort_requested(bool requested);

 private:
  void show_progress(const FitProgress& progress);
  QPointer<TemplateDialog> window_;
  std::atomic<bool> abort_{false};
  std::atomic<bool> singular_{false};
};

// Commands 222, 223, 225: a run with the given iteration limit.
void run_fit_with_windows(int iteration_limit);
void show_fit_information(App&);
// Command 206 of the results dialog.
void print_fit_report();

}  // namespace tessel
