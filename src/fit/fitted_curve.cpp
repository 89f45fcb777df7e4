#include "fit/fitted_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/math_rule.h"
#include "base/messages.h"
#include "base/number_field.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"

namespace tessel {

std::vector<double> fitted_curve_abscissae(double x_lo, double x_hi, int steps, bool logarithmic) {
  if (x_lo == x_hi || steps < 1) return {x_lo};
  std::vector<double> xs;
  xs.reserve(static_cast<std::size_t>(steps) + 1);
  // A logarithmic axis with a non-positive low end has no geometric steps.
  bool geometric = logarithmic && x_lo > 0 && x_hi > 0;
  double ratio = geometric ? x_hi / x_lo : 0.0;
  for (int q = 0; q < steps; ++q) {
    double t = static_cast<double>(q) / steps;
    xs.push_back(geometric ? x_lo * std::pow(ratio, t) : x_lo + q * ((x_hi - x_lo) / steps));
  }
  xs.push_back(x_hi);
  return xs;
}

namespace {
// The Y axis of the curve that holds point `index`; `otherwise` when none does.
int fitted_data_axis(const CurveStore& store, std::int64_t index, int otherwise) {
  for (int c = 0; c < store.curve_count; ++c)
    if (store.curves[c].first_index <= index && index <= store.curves[c].last_index) return store.curves[c].y_axis;
  return otherwise;
}
}  // namespace

std::int64_t add_fitted_curve(CurveStore& store, AxisState& axes, const std::function<double(double)>& model, bool x_log,
                              int steps) {
  // The curve spans the x range of the fitted points. Files only have their
  // order reversed when x falls, so x need not rise from the first point to
  // the last: the ends of the range are its smallest and largest x.
  const std::int64_t a = std::min(store.selected_first, store.selected_last);
  const std::int64_t b = std::max(store.selected_first, store.selected_last);
  double x_lo = store.x_values[a];
  double x_hi = x_lo;
  for (std::int64_t i = a + 1; i <= b; ++i) {
    x_lo = std::min(x_lo, store.x_values[i]);
    x_hi = std::max(x_hi, store.x_values[i]);
  }
  std::vector<double> xs = fitted_curve_abscissae(x_lo, x_hi, steps, x_log != 0);

  std::vector<double> kept_x, kept_y;
  kept_x.reserve(xs.size());
  kept_y.reserve(xs.size());
  for (double x : xs) {
    math_error = 0;
    double y = model(x);
    if (math_error || !(y <= 1.0e15) || std::isnan(y)) continue;
    kept_x.push_back(x);
    kept_y.push_back(y);
  }
  math_error = 0;
  std::int64_t n = static_cast<std::int64_t>(kept_x.size());
  if (n == 0) {
    frontend().redraw_graph();
    return 0;
  }
  if (!reserve_points(store, n)) {
    show_notice(44);
    return 0;
  }
  std::int64_t base = store.next_free_index();
  for (std::int64_t i = 0; i < n; ++i) {
    store.x_values[base + i] = kept_x[i];
    store.y_values[base + i] = kept_y[i];
  }
  int c = store.curve_count;
  store.sets[store.set_count].set_name = catalogue_text(64);
  store.curves[c].plot_style = 1;
  // The fitted curve joins the Y axis of the curve it was fitted to (a
  // received curve may sit on axis 1 while new curves join axis 0), so that
  // it is drawn on the scale of its data.
  const int keep_axis = store.current_axis;
  store.current_axis = fitted_data_axis(store, a, keep_axis);
  add_curve(store, n);
  settle_log_axes(axes, store);
  store.current_axis = keep_axis;
  frontend().redraw_graph();
  return n;
}

void set_output_resolution(int& resolution) {
  const std::string answer = ask_number_text(26, std::to_string(resolution), true);
  if (answer.empty()) return;
  const int v = field_integer(answer).value_or(0);
  if (v < kMinOutputResolution || v > kMaxOutputResolution) {
    show_notice(113);
    return;
  }
  resolution = static_cast<int>(v);
}

}  // namespace tessel
