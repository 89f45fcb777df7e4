#include "fit/residuals_curve.h"

#include <cmath>

#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "fit/fit_statistics.h"

namespace tessel {

namespace {
constexpr int kResidualsName = 190;  // "Residuals"
}

bool has_finished_fit(const LastFit& last, const FitModel& model) {
  return model.fit_exists && model.model_id != -1 && last.finished && last.result.visited_points > 0 && last.snapshot;
}

std::int64_t add_residuals_curve(CurveStore& store, AxisState& axes, const LastFit& last, const FitModel& model) {
  if (notice_refuses(curve_room_notice(store, store.curve_count)) || !last.snapshot) return 0;
  const FitRange& range = last.snapshot->range();
  ResidualPoints points = fit_residuals(model, range, model.params.data(), range.sigma);
  std::int64_t n = 0;
  for (std::size_t i = 0; i < points.x.size(); ++i)
    if (std::isfinite(points.r[i])) {
      points.x[n] = points.x[i];
      points.r[n] = points.r[i];
      ++n;
    }
  if (n == 0) return 0;
  if (!reserve_points(store, n)) {
    show_notice(44);
    return 0;
  }
  const std::int64_t base = store.next_free_index();
  for (std::int64_t i = 0; i < n; ++i) {
    store.x_values[base + i] = points.x[i];
    store.y_values[base + i] = points.r[i];
  }
  const int c = store.curve_count;
  store.sets[store.set_count].set_name = catalogue_text(kResidualsName);
  store.curves[c].plot_style = 0;
  const int keep_axis = store.current_axis;
  store.current_axis = 1;
  add_curve(store, n);
  settle_log_axes(axes, store);
  store.current_axis = keep_axis;
  frontend().redraw_graph();
  return n;
}

}  // namespace tessel
