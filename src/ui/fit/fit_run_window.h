#pragma once
// The windows of a fit run: the initial values, the iterations window (a
// click anywhere aborts the run), the results and the fit information.
#include "fit/fit_run.h"

namespace tessel {

struct App;

// Runs each solver call on a worker thread while the interface thread keeps
// repainting; the iterations window is application-modal and holds the
// mouse, so no other command can start and a click anywhere aborts.
class QtFitRunUi : public FitRunUi {
 public:
  bool ask_initial_values() override;
  void open_iterations_window() override;
  void refresh_iterations_window() override;
  void close_iterations_window() override;
  bool poll_abort() override;
  void solver_call(SolverState& s) override;
  void show_fit_results() override;
};

// Commands 222, 223, 225: a run with the given iteration limit.
void run_fit_with_windows(int iteration_limit);
void show_fit_information(App&);
// Command 206 of the results dialog.
void print_fit_report();

}  // namespace tessel
