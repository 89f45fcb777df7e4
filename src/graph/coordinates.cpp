#include "graph/coordinates.h"

#include <cmath>

#include "base/math_rule.h"
#include "base/messages.h"
#include "data/curve_store.h"

namespace tessel {

namespace {

constexpr int kXAxisLinearNotice = 57;
constexpr int kYAxisLinearNotice = 58;

// A zero-width range is opened by an amount that grows with the magnitude;
// the lower end uses the already raised upper end.
void widen_zero_range(double& lo, double& hi) {
  if (hi != lo) return;
  hi = hi + (std::fabs(checked::log10(std::fabs(hi))) + 1) * 2;
  lo = lo - (std::fabs(checked::log10(std::fabs(hi))) + 1) * 2;
}

}  // namespace

AutoscaledRanges autoscale(const CurveStore& curves, const AxisState& settings) {
  // Opening a range at 0 takes a logarithm of 0; the error it raises is no
  // concern of whoever asked for the ranges.
  const int error_before = math_error;
  AutoscaledRanges r;
  r.x_log = settings.x_log == 1;
  r.y_log = {settings.y_log[0] == 1, settings.y_log[1] == 1};
  const int n = curves.curve_count;
  const Curve& first = curves.curves[0];
  r.x_max = first.extent.extent_x_max;
  r.x_min = first.extent.extent_x_min;

  for (int c = 0; c < n; ++c) {
    const Curve& cv = curves.curves[c];
    if (cv.y_axis == 0 || cv.y_axis == 1) {
      r.y_max[cv.y_axis] = cv.extent.extent_y_max;
      r.y_min[cv.y_axis] = cv.extent.extent_y_min;
    }
  }
  for (int c = 0; c < n; ++c) {
    const CurveExtent& e = curves.curves[c].extent;
    if (e.extent_x_max > r.x_max) r.x_max = e.extent_x_max;
    if (e.extent_x_min < r.x_min) r.x_min = e.extent_x_min;
    const int k = curves.curves[c].y_axis;
    if (k == 0 || k == 1) {
      if (e.extent_y_max > r.y_max[k]) r.y_max[k] = e.extent_y_max;
      if (e.extent_y_min < r.y_min[k]) r.y_min[k] = e.extent_y_min;
    }
  }

  if (settings.x_fixed == 1) {
    r.x_max = settings.fixed_x_max;
    r.x_min = settings.fixed_x_min;
  }

  for (int k = 0; k < 2; ++k) {
    if (settings.y_fixed[k] == 1) {
      r.y_max[k] = settings.fixed_y_max[k];
      r.y_min[k] = settings.fixed_y_min[k];
    }
    if (r.y_log[k] && r.y_max[k] <= 0) {
      r.notices.push_back(kYAxisLinearNotice);
      r.y_log[k] = false;
    }
    if (r.y_min[k] <= 0 && r.y_log[k]) {
      r.y_min[k] = r.y_max[k];
      for (int c = 0; c < n; ++c) {
        if (curves.curves[c].y_axis != k) continue;
        for (std::int64_t i = curves.curves[c].first_index; i <= curves.curves[c].last_index; ++i) {
          const double y = curves.y_values[i];
          if (y > 0 && y <= r.y_min[k]) r.y_min[k] = y;
        }
      }
    }
    widen_zero_range(r.y_min[k], r.y_max[k]);
  }

  if (r.x_log && r.x_max <= 0) {
    r.notices.push_back(kXAxisLinearNotice);
    r.x_log = false;
  }
  if (r.x_min <= 0 && r.x_log) {
    r.x_min = r.x_max;
    for (int c = 0; c < n; ++c) {
      for (std::int64_t i = curves.curves[c].first_index; i <= curves.curves[c].last_index; ++i) {
        const double x = curves.x_values[i];
        if (x > 0 && x <= r.x_min) r.x_min = x;
      }
    }
  }
  widen_zero_range(r.x_min, r.x_max);
  math_error = error_before;
  return r;
}

void settle_log_axes(AxisState& settings, const AutoscaledRanges& ranges) {
  if (settings.x_log == 1 && !ranges.x_log) settings.x_log = 0;
  for (int k = 0; k < 2; ++k)
    if (settings.y_log[k] == 1 && !ranges.y_log[k]) settings.y_log[k] = 0;
  for (int notice : ranges.notices) show_notice(notice);
}

void settle_log_axes(AxisState& settings, const CurveStore& curves) {
  settle_log_axes(settings, autoscale(curves, settings));
}

}  // namespace tessel
