#include "session/install_session.h"

#include <utility>

namespace tessel {

void install_session(GraphSession&& opened, GraphSession& g) {
  const std::int64_t capacity = g.store.point_capacity;
  const int max_curves = g.store.max_curves;
  g.store = std::move(opened.store);
  g.store.point_capacity = capacity;
  g.store.max_curves = max_curves;

  // The settings kept; the ranges in use follow from them at the next drawing.
  const AxisState& from = opened.axes;
  AxisState& a = g.axes;
  a.x_log = from.x_log;
  a.y_log = from.y_log;
  a.x_fixed = from.x_fixed;
  a.y_fixed = from.y_fixed;
  a.fixed_x_min = from.fixed_x_min;
  a.fixed_x_max = from.fixed_x_max;
  a.fixed_y_min = from.fixed_y_min;
  a.fixed_y_max = from.fixed_y_max;
  a.grid_on = from.grid_on;
  a.round_ticks = from.round_ticks;

  g.texts = std::move(opened.texts);
  g.legend = std::move(opened.legend);
  g.annotations = std::move(opened.annotations);
  g.annotations.annotation_pending = 0;
  g.fit_model = std::move(opened.fit_model);
  g.report = std::move(opened.report);

  // The run's settings and the figures of the last fit.
  const FitRun& run = opened.fit_run;
  g.fit_run.precision = run.precision;
  g.fit_run.fit_step = run.fit_step;
  g.fit_run.derivative_step = run.derivative_step;
  g.fit_run.keep_fit_values = run.keep_fit_values;
  g.fit_run.last.result.iterations = run.last.result.iterations;
  g.fit_run.last.result.chi_square = run.last.result.chi_square;
  g.fit_run.run_selection = -1;  // the next run continues none
  g.fit_run.output_resolution = run.output_resolution;
}

}  // namespace tessel
