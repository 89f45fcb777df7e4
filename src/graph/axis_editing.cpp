#include "graph/axis_editing.h"

#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/ui_hooks.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"

namespace tessel {

namespace {

constexpr int kNonValidParameter = 47;
constexpr std::size_t kAxisSetupFieldLimit = 13;

double& fixed_min(AxisRef a) { return a.x_axis ? axes.fixed_x_min : axes.fixed_y_min[a.y_axis]; }
double& fixed_max(AxisRef a) { return a.x_axis ? axes.fixed_x_max : axes.fixed_y_max[a.y_axis]; }
int& fixed_flag(AxisRef a) { return a.x_axis ? axes.x_fixed : axes.y_fixed[a.y_axis]; }
double range_min(AxisRef a) { return a.x_axis ? axes.x_min : axes.y_min[a.y_axis]; }
double range_max(AxisRef a) { return a.x_axis ? axes.x_max : axes.y_max[a.y_axis]; }

AxisRef target_axis(int target) { return target < 0 ? kXAxisRef : y_axis_ref(target); }

// Limits an axis can be drawn with: both finite ("1e999" reads as infinity)
// and a width that is itself a finite, normal number, so that mapping a value
// into the range neither divides by infinity nor by a subnormal width.
bool drawable_limits(double lo, double hi) {
  return hi > lo && std::isfinite(lo) && std::isfinite(hi) && std::isnormal(hi - lo);
}

}  // namespace

int limits_target = -1;

std::optional<AxisRef> axis_band_at(int x, int y) {
  if (55 < x && x < 504 && 382 < y && y < 392) return kXAxisRef;
  if (50 < x && x < 60 && 75 < y && y < 387) return y_axis_ref(store.current_axis);
  return std::nullopt;
}

int axis_log_flag(AxisRef axis) { return axis.x_axis ? axes.x_log : axes.y_log[axis.y_axis]; }

void set_axis_log_flag(AxisRef axis, int log) {
  (axis.x_axis ? axes.x_log : axes.y_log[axis.y_axis]) = log ? 1 : 0;
}

LimitTexts axis_setup_texts(AxisRef axis) {
  if (fixed_flag(axis) == 1)
    return {format_number(fixed_min(axis), 9), format_number(fixed_max(axis), axis.x_axis ? 7 : 9)};
  return {format_number(range_min(axis), 9), format_number(range_max(axis), 9)};
}

bool apply_axis_setup(AxisRef axis, std::string_view minimum, std::string_view maximum) {
  minimum = minimum.substr(0, kAxisSetupFieldLimit);
  maximum = maximum.substr(0, kAxisSetupFieldLimit);
  if (minimum.empty() || maximum.empty()) return false;
  const double lo = read_number(minimum);
  const double hi = read_number(maximum);
  if (!drawable_limits(lo, hi)) {
    show_notice(kNonValidParameter);
    return false;
  }
  fixed_min(axis) = lo;
  fixed_max(axis) = hi;
  fixed_flag(axis) = 1;
  return true;
}

LimitTexts limits_texts(int target) {
  const AxisRef axis = target_axis(target);
  if (fixed_flag(axis) == 1) return {format_number(fixed_min(axis), 6), format_number(fixed_max(axis), 6)};
  return {format_number(range_min(axis), 6), format_number(range_max(axis), 6)};
}

bool store_axis_limits(int target, const std::optional<LimitTexts>& answer) {
  if (!answer) return false;
  if (answer->minimum.empty() || answer->maximum.empty()) return false;
  const double lo = read_number(answer->minimum);
  const double hi = read_number(answer->maximum);
  if (!drawable_limits(lo, hi)) {
    show_notice(kNonValidParameter);
    return false;
  }
  const AxisRef axis = target_axis(target);
  fixed_max(axis) = hi;
  fixed_min(axis) = lo;
  return true;
}

bool ask_axis_limits(AxisRef axis, const LimitsAsker& ask) {
  limits_target = axis.x_axis ? -1 : store.current_axis;
  std::optional<LimitTexts> answer;
  if (ask) answer = ask(limits_target);
  return store_axis_limits(limits_target, answer);
}

void rescale_and_redraw() {
  autoscale_ranges();
  call_hook(ui_hooks().redraw_graph);
}

bool curves_loaded_or_notice() {
  if (store.curve_count > 0) return true;
  show_notice(30);
  return false;
}

void set_fixed_scale(int which, const LimitsAsker& ask) {
  if (!curves_loaded_or_notice()) return;
  if (which == 1 || which == 3) {
    if (!ask_axis_limits(kXAxisRef, ask)) return;
    axes.x_fixed = 1;
  }
  if (which == 2 || which == 3) {
    if (!ask_axis_limits(y_axis_ref(store.current_axis), ask)) return;
    axes.y_fixed[store.current_axis] = 1;
  }
  rescale_and_redraw();
}

void set_automatic_scale(int which) {
  if (!curves_loaded_or_notice()) return;
  for (int c = 0; c < store.curve_count; ++c) compute_extent(c);
  if (which != 1) axes.x_fixed = 0;
  if (which != 0) axes.y_fixed[store.current_axis] = 0;
  rescale_and_redraw();
}

void apply_lin_log(int x_log, int y0_log) {
  axes.x_log = x_log ? 1 : 0;
  axes.y_log[0] = y0_log ? 1 : 0;
}

}  // namespace tessel
