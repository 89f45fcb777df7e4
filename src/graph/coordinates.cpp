#include "graph/coordinates.h"

#include <cmath>

#include "base/math_rule.h"
#include "base/messages.h"
#include "data/curve_store.h"

namespace tessel {

void reset_axes() { axes = AxisState{}; }

double map_x(double x, const PlotOrigin& origin) {
  if (axes.x_log) return (checked::log10(x) - checked::log10(axes.x_min)) * axes.x_scale + origin.left;
  return (x - axes.x_min) * axes.x_scale + origin.left;
}

double map_y(double y, int axis, const PlotOrigin& origin) {
  if (axes.y_log[axis])
    return origin.bottom - (checked::log10(y) - checked::log10(axes.y_min[axis])) * axes.y_scale[axis];
  return origin.bottom - (y - axes.y_min[axis]) * axes.y_scale[axis];
}

double unmap_x(int a) {
  if (axes.x_log) return checked::pow(10.0, checked::log10(axes.x_min) + (a - kPlotLeft) / axes.x_scale);
  return (a - kPlotLeft) / axes.x_scale + axes.x_min;
}

double unmap_y(int b, int axis) {
  if (axes.y_log[axis])
    return checked::pow(10.0, checked::log10(axes.y_min[axis]) + (kPlotBottom - b) / axes.y_scale[axis]);
  return (kPlotBottom - b) / axes.y_scale[axis] + axes.y_min[axis];
}

namespace {

// A zero-width range is opened by an amount that grows with the magnitude;
// the lower end uses the already raised upper end.
void widen_zero_range(double& lo, double& hi) {
  if (hi != lo) return;
  hi = hi + (std::fabs(checked::log10(std::fabs(hi))) + 1) * 2;
  lo = lo - (std::fabs(checked::log10(std::fabs(hi))) + 1) * 2;
}

bool curve_on_axis(int c, int axis) { return store.curves[c].y_axis == axis; }

}  // namespace

void autoscale_ranges() {
  const int n = store.curve_count;
  const Curve& first = store.curves[0];
  axes.x_max = first.extent.extent_x_max;
  axes.x_min = first.extent.extent_x_min;

  for (int c = 0; c < n; ++c) {
    const Curve& cv = store.curves[c];
    if (cv.y_axis == 0 || cv.y_axis == 1) {
      axes.y_max[cv.y_axis] = cv.extent.extent_y_max;
      axes.y_min[cv.y_axis] = cv.extent.extent_y_min;
    }
  }
  for (int c = 0; c < n; ++c) {
    const CurveExtent& e = store.curves[c].extent;
    if (e.extent_x_max > axes.x_max) axes.x_max = e.extent_x_max;
    if (e.extent_x_min < axes.x_min) axes.x_min = e.extent_x_min;
    const int k = store.curves[c].y_axis;
    if (k == 0 || k == 1) {
      if (e.extent_y_max > axes.y_max[k]) axes.y_max[k] = e.extent_y_max;
      if (e.extent_y_min < axes.y_min[k]) axes.y_min[k] = e.extent_y_min;
    }
  }

  if (axes.x_fixed == 1) {
    axes.x_max = axes.fixed_x_max;
    axes.x_min = axes.fixed_x_min;
  }

  for (int k = 0; k < 2; ++k) {
    if (axes.y_fixed[k] == 1) {
      axes.y_max[k] = axes.fixed_y_max[k];
      axes.y_min[k] = axes.fixed_y_min[k];
    }
    if (axes.y_log[k] == 1 && axes.y_max[k] <= 0) {
      show_notice(58);
      axes.y_log[k] = 0;
    }
    if (axes.y_min[k] <= 0 && axes.y_log[k] == 1) {
      axes.y_min[k] = axes.y_max[k];
      for (int c = 0; c < n; ++c) {
        if (!curve_on_axis(c, k)) continue;
        for (std::int64_t i = store.curves[c].first_index; i <= store.curves[c].last_index; ++i) {
          const double y = store.y_values[i];
          if (y > 0 && y <= axes.y_min[k]) axes.y_min[k] = y;
        }
      }
    }
    widen_zero_range(axes.y_min[k], axes.y_max[k]);
  }

  if (axes.x_log == 1 && axes.x_max <= 0) {
    show_notice(57);
    axes.x_log = 0;
  }
  if (axes.x_min <= 0 && axes.x_log == 1) {
    axes.x_min = axes.x_max;
    for (int c = 0; c < n; ++c) {
      for (std::int64_t i = store.curves[c].first_index; i <= store.curves[c].last_index; ++i) {
        const double x = store.x_values[i];
        if (x > 0 && x <= axes.x_min) axes.x_min = x;
      }
    }
  }
  widen_zero_range(axes.x_min, axes.x_max);
}

}  // namespace tessel
