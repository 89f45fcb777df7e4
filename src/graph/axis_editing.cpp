#include "graph/axis_editing.h"

#include <cmath>

#include "base/messages.h"
#include "base/number_field.h"
#include "base/numbers.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"

namespace tessel {

namespace {

constexpr int kNonValidParameter = 47;
constexpr int kLogLimitsMessage = 142;
constexpr int kUndrawablePointsMessage = 143;
constexpr int kUndrawablePointMessage = 144;

double& fixed_min(AxisState& s, AxisRef a) { return a.x_axis ? s.fixed_x_min : s.fixed_y_min[a.y_axis]; }
double& fixed_max(AxisState& s, AxisRef a) { return a.x_axis ? s.fixed_x_max : s.fixed_y_max[a.y_axis]; }
int& fixed_flag(AxisState& s, AxisRef a) { return a.x_axis ? s.x_fixed : s.y_fixed[a.y_axis]; }
double fixed_min(const AxisState& s, AxisRef a) { return a.x_axis ? s.fixed_x_min : s.fixed_y_min[a.y_axis]; }
double fixed_max(const AxisState& s, AxisRef a) { return a.x_axis ? s.fixed_x_max : s.fixed_y_max[a.y_axis]; }
int fixed_flag(const AxisState& s, AxisRef a) { return a.x_axis ? s.x_fixed : s.y_fixed[a.y_axis]; }
const AxisLayout& drawn_axis(AxisRef a, const PlotLayout& drawn) { return a.x_axis ? drawn.x : drawn.y[a.y_axis]; }

AxisRef target_axis(int target) { return target < 0 ? kXAxisRef : y_axis_ref(target); }

// Limits that store: finite (the field check refuses "1e999") and rising.
// A width that overflows or is subnormal is refused before, with the fields.
bool drawable_limits(double lo, double hi) { return hi > lo && std::isfinite(hi - lo); }

// Reads both limits as the dialogs take them: nullopt for an empty field.
bool read_limits(std::string_view minimum, std::string_view maximum, double& lo, double& hi) {
  if (minimum.empty() || maximum.empty()) return false;
  lo = field_number(minimum).value_or(0);
  hi = field_number(maximum).value_or(0);
  return true;
}

}  // namespace

const LimitNames kAxisSetupNames{"Minimum value", "Maximum value"};
const LimitNames kLimitsNames{"Min. value", "Max. value"};

bool limits_kept_open(const AxisState& settings, AxisRef axis, std::string_view minimum, std::string_view maximum,
                      const LimitNames& names) {
  if (minimum.empty() || maximum.empty()) return false;
  const std::optional<double> lo = field_number(minimum);
  if (!lo) {
    refuse_field(names.minimum);
    return true;
  }
  const std::optional<double> hi = field_number(maximum);
  if (!hi) {
    refuse_field(names.maximum);
    return true;
  }
  // Mapping a value into the range must divide neither by infinity nor by a
  // subnormal width.
  if (*hi > *lo && !std::isnormal(*hi - *lo)) {
    refuse_field(names.maximum);
    return true;
  }
  if (axis_log_flag(settings, axis) == 1 && (*lo <= 0 || *hi <= 0)) {
    show_notice(kLogLimitsMessage);
    return true;
  }
  return false;
}

std::optional<AxisRef> axis_band_at(int x, int y, int current_axis) {
  if (55 < x && x < 504 && 382 < y && y < 392) return kXAxisRef;
  if (50 < x && x < 60 && 75 < y && y < 387) return y_axis_ref(current_axis);
  return std::nullopt;
}

int axis_log_flag(const AxisState& settings, AxisRef axis) {
  return axis.x_axis ? settings.x_log : settings.y_log[axis.y_axis];
}

void set_axis_log_flag(AxisState& settings, AxisRef axis, int log) {
  (axis.x_axis ? settings.x_log : settings.y_log[axis.y_axis]) = log ? 1 : 0;
}

LimitTexts axis_setup_texts(const AxisState& settings, AxisRef axis, const PlotLayout& drawn) {
  if (fixed_flag(settings, axis) == 1)
    return {format_number(fixed_min(settings, axis), 9), format_number(fixed_max(settings, axis), axis.x_axis ? 7 : 9)};
  const AxisLayout& range = drawn_axis(axis, drawn);
  return {format_number(range.lo, 9), format_number(range.hi, 9)};
}

bool apply_axis_setup(AxisState& settings, AxisRef axis, std::string_view minimum, std::string_view maximum,
                      const LimitNames& names) {
  minimum = minimum.substr(0, kAxisSetupFieldLimit);
  maximum = maximum.substr(0, kAxisSetupFieldLimit);
  double lo = 0, hi = 0;
  if (!read_limits(minimum, maximum, lo, hi) || limits_kept_open(settings, axis, minimum, maximum, names)) return false;
  if (!drawable_limits(lo, hi)) {
    show_notice(kNonValidParameter);
    return false;
  }
  fixed_min(settings, axis) = lo;
  fixed_max(settings, axis) = hi;
  fixed_flag(settings, axis) = 1;
  return true;
}

LimitTexts limits_texts(const AxisState& settings, int target, const PlotLayout& drawn) {
  const AxisRef axis = target_axis(target);
  if (fixed_flag(settings, axis) == 1)
    return {format_number(fixed_min(settings, axis), 6), format_number(fixed_max(settings, axis), 6)};
  const AxisLayout& range = drawn_axis(axis, drawn);
  return {format_number(range.lo, 6), format_number(range.hi, 6)};
}

bool store_axis_limits(AxisState& settings, int target, const std::optional<LimitTexts>& answer,
                       const LimitNames& names) {
  if (!answer) return false;
  const AxisRef axis = target_axis(target);
  double lo = 0, hi = 0;
  if (!read_limits(answer->minimum, answer->maximum, lo, hi) ||
      limits_kept_open(settings, axis, answer->minimum, answer->maximum, names))
    return false;
  if (!drawable_limits(lo, hi)) {
    show_notice(kNonValidParameter);
    return false;
  }
  fixed_max(settings, axis) = hi;
  fixed_min(settings, axis) = lo;
  return true;
}

bool ask_axis_limits(AxisState& settings, AxisRef axis, const LimitsAsker& ask) {
  const int target = axis.x_axis ? -1 : axis.y_axis;
  std::optional<LimitTexts> answer;
  if (ask) answer = ask(target);
  return store_axis_limits(settings, target, answer);
}

void rescale_and_redraw(AxisState& settings, const CurveStore& store) {
  settle_log_axes(settings, store);
  frontend().redraw_graph();
}

bool curves_loaded_or_notice(const CurveStore& store) {
  if (store.curve_count > 0) return true;
  show_notice(30);
  return false;
}

void set_fixed_scale(AxisState& settings, const CurveStore& store, int which, const LimitsAsker& ask) {
  if (!curves_loaded_or_notice(store)) return;
  if (which == 1 || which == 3) {
    if (!ask_axis_limits(settings, kXAxisRef, ask)) return;
    settings.x_fixed = 1;
  }
  if (which == 2 || which == 3) {
    if (!ask_axis_limits(settings, y_axis_ref(store.current_axis), ask)) return;
    settings.y_fixed[store.current_axis] = 1;
  }
  rescale_and_redraw(settings, store);
}

void set_automatic_scale(AxisState& settings, CurveStore& store, int which) {
  if (!curves_loaded_or_notice(store)) return;
  for (int c = 0; c < store.curve_count; ++c) compute_extent(store, c);
  if (which != 1) settings.x_fixed = 0;
  if (which != 0) settings.y_fixed[store.current_axis] = 0;
  rescale_and_redraw(settings, store);
}

void apply_lin_log(AxisState& settings, const CurveStore& store, int x_log, int y0_log) {
  const bool x_made_log = x_log && settings.x_log == 0;
  const bool y_made_log = y0_log && settings.y_log[0] == 0;
  settings.x_log = x_log ? 1 : 0;
  settings.y_log[0] = y0_log ? 1 : 0;
  if (x_made_log) tell_log_axis_losses(settings, store, kXAxisRef);
  if (y_made_log) tell_log_axis_losses(settings, store, y_axis_ref(0));
}

std::int64_t points_at_or_below_zero(const CurveStore& store, AxisRef axis) {
  std::int64_t count = 0;
  for (int c = 0; c < store.curve_count; ++c) {
    if (!axis.x_axis && store.curves[c].y_axis != axis.y_axis) continue;
    const PointBuffer& values = axis.x_axis ? store.x_values : store.y_values;
    for (std::int64_t i = store.curves[c].first_index; i <= store.curves[c].last_index; ++i)
      if (!(values[i] > 0)) ++count;
  }
  return count;
}

void tell_log_axis_losses(const AxisState& settings, const CurveStore& store, AxisRef axis) {
  const bool fixed = fixed_flag(settings, axis) == 1;
  if (fixed && (fixed_min(settings, axis) <= 0 || fixed_max(settings, axis) <= 0)) {
    if (fixed_max(settings, axis) > 0) show_notice(kLogLimitsMessage);
    return;  // a maximum at or below 0 is told by the scaling
  }
  const std::int64_t lost = points_at_or_below_zero(store, axis);
  std::int64_t total = 0;
  for (int c = 0; c < store.curve_count; ++c)
    if (axis.x_axis || store.curves[c].y_axis == axis.y_axis) total += store.point_count(c);
  if (lost == 0 || (lost == total && !fixed)) return;
  if (lost == 1) show_notice(kUndrawablePointMessage);
  else show_composed_notice(kUndrawablePointsMessage, catalogue_text_with(kUndrawablePointsMessage, std::to_string(lost)));
}

}  // namespace tessel
