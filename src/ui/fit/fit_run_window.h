#pragma once
// The windows of a fit run: the initial values, the iterations window (a
// click anywhere aborts the run), the results and the fit information.
#include <QPointer>
#include <atomic>

#include "app/dialog_builder.h"
#include "fit/fit_run.h"
#include "session/graph_session.h"

namespace tessel {

struct App;

// The iterations window: application-modal, it holds the mouse so that no
// other command can start, and a left click anywhere asks to stop.
class IterationsWindow {
 public:
  // The rows of the model's parameters (the model must outlive the window).
  explicit IterationsWindow(const FitModel& model) : model_(model) {}
  void open();
  void close();
  // The values, iteration and chi-square of a progress report.
  void show_progress(const FitProgress& progress);
  TemplateDialog* dialog() const { return window_; }
  // Set by the click; read from any thread.
  bool abort_requested() const { return abort_; }
  void set_abort_requested(bool requested) { abort_ = requested; }

 private:
  const FitModel& model_;
  QPointer<TemplateDialog> window_;
  std::atomic<bool> abort_{false};
};

// Runs the whole fit on one worker thread while the interface thread keeps
// repainting and takes the abort click.
class QtFitRunUi : public FitRunUi {
 public:
  explicit QtFitRunUi(GraphSession& session) : session_(session) {}
  bool ask_initial_values() override;
  void open_iterations_window() override { window_.open(); }
  void close_iterations_window() override { window_.close(); }
  FitResult solve(const FitProblem& problem) override;
  void show_fit_results() override;
  // The observer's calls; from the worker thread they are passed on to the
  // interface thread (the singular-matrix box opens once the loop has ended).
  void progress(const FitProgress& progress) override;
  bool abort_requested() override { return window_.abort_requested(); }
  void singular_matrix() override;

 private:
  GraphSession& session_;
  IterationsWindow window_{session_.fit_model};
  std::atomic<bool> singular_{false};
};

// Commands 222, 223, 225: a run on the session's graph with the given iteration limit.
void run_fit_with_windows(GraphSession& session, int iteration_limit);
void show_fit_information(App&);
// Command 206 of the results dialog.
void print_fit_report(const FitReportValues& report);

}  // namespace tessel
