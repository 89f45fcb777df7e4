#include "session/session.h"

#include <utility>

#include "session/graph_session.h"

namespace tessel {

SessionParts parts_of(const Session& s) {
  return {s.store, s.axes, s.texts, s.legend, s.annotations, s.fit_model, s.fit, s.report};
}

SessionParts parts_of(const GraphSession& g) {
  FitSettings fit;
  fit.precision = g.fit_run.precision;
  fit.fit_step = g.fit_run.fit_step;
  fit.derivative_step = g.fit_run.derivative_step;
  fit.keep_fit_values = g.fit_run.keep_fit_values;
  fit.output_resolution = g.fit_run.output_resolution;
  fit.iteration_count = g.fit_run.last.result.iterations;
  fit.chi_square = g.fit_run.last.result.chi_square;
  return {g.store, g.axes, g.texts, g.legend, g.annotations, g.fit_model, fit, g.report};
}

void install_session(Session&& s, GraphSession& g) {
  const std::int64_t capacity = g.store.point_capacity;
  const int max_curves = g.store.max_curves;
  g.store = std::move(s.store);
  g.store.point_capacity = capacity;
  g.store.max_curves = max_curves;

  // The settings kept; the ranges in use follow from them at the next drawing.
  AxisState& a = g.axes;
  a.x_log = s.axes.x_log;
  a.y_log = s.axes.y_log;
  a.x_fixed = s.axes.x_fixed;
  a.y_fixed = s.axes.y_fixed;
  a.fixed_x_min = s.axes.fixed_x_min;
  a.fixed_x_max = s.axes.fixed_x_max;
  a.fixed_y_min = s.axes.fixed_y_min;
  a.fixed_y_max = s.axes.fixed_y_max;
  a.grid_on = s.axes.grid_on;
  a.round_ticks = s.axes.round_ticks;

  g.texts = std::move(s.texts);
  g.legend = std::move(s.legend);
  g.annotations = std::move(s.annotations);
  g.annotations.annotation_pending = 0;
  g.fit_model = std::move(s.fit_model);
  g.report = std::move(s.report);

  g.fit_run.precision = s.fit.precision;
  g.fit_run.fit_step = s.fit.fit_step;
  g.fit_run.derivative_step = s.fit.derivative_step;
  g.fit_run.keep_fit_values = s.fit.keep_fit_values;
  g.fit_run.last.result.iterations = s.fit.iteration_count;
  g.fit_run.last.result.chi_square = s.fit.chi_square;
  g.fit_run.run_selection = -1;
  g.fit_run.output_resolution = s.fit.output_resolution;
}

}  // namespace tessel
