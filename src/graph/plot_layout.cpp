#include "graph/plot_layout.h"

#include "base/math_rule.h"
#include "data/curve_store.h"

namespace tessel {

PlotFrame PlotFrame::window() { return PlotFrame{}; }

PlotFrame PlotFrame::page(float sx, float sy) {
  PlotFrame f;
  // Single-precision products, as the page has always been measured.
  f.width = 448 * sx;
  f.height = 312 * sy;
  f.origin = {95.0 * sx, 352.0 * sy};
  f.y_order = {1, 0};
  return f;
}

AxisLayout lay_out_axis(bool log, double lo, double hi, bool fixed, TickRounding rounding, double extent) {
  AxisLayout axis;
  axis.log = log;
  axis.lo = lo;
  axis.hi = hi;
  if (log) {
    axis.scale = extent / (checked::log10(hi) - checked::log10(lo));
    return axis;
  }
  axis.ticks = linear_axis_ticks(axis.lo, axis.hi, fixed, rounding);
  axis.scale = extent / (axis.hi - axis.lo);
  return axis;
}

PlotLayout layout_plot(const CurveStore& curves, const AxisState& settings, const PlotFrame& frame) {
  PlotLayout layout;
  layout.origin = frame.origin;
  layout.grid = settings.grid_on != 0;
  layout.autoscaled = autoscale(curves, settings);
  const AutoscaledRanges& a = layout.autoscaled;
  layout.x.log = a.x_log;
  layout.x.lo = a.x_min;
  layout.x.hi = a.x_max;
  for (int k = 0; k < 2; ++k) {
    layout.y[k].log = a.y_log[k];
    layout.y[k].lo = a.y_min[k];
    layout.y[k].hi = a.y_max[k];
  }
  for (int c = 0; c < curves.curve_count; ++c) {
    const int k = curves.curves[c].y_axis;
    if (k == 0 || k == 1) layout.has_curves[k] = true;
  }
  const TickRounding rounding = tick_rounding(settings);
  for (int k : frame.y_order) {
    if (!layout.has_curves[k]) continue;
    const AxisLayout x = layout.x, y = layout.y[k];
    layout.x = lay_out_axis(x.log, x.lo, x.hi, settings.x_fixed == 1, rounding, frame.width);
    layout.y[k] = lay_out_axis(y.log, y.lo, y.hi, settings.y_fixed[k] == 1, rounding, frame.height);
    layout.passes.push_back({k, layout.x, layout.y[k]});
  }
  return layout;
}

double PlotLayout::map_x(double v) const {
  if (x.log) return (checked::log10(v) - checked::log10(x.lo)) * x.scale + origin.left;
  return (v - x.lo) * x.scale + origin.left;
}

double PlotLayout::map_y(double v, int axis) const {
  const AxisLayout& a = y[axis];
  if (a.log) return origin.bottom - (checked::log10(v) - checked::log10(a.lo)) * a.scale;
  return origin.bottom - (v - a.lo) * a.scale;
}

double PlotLayout::unmap_x(double u) const {
  if (x.log) return checked::pow(10.0, checked::log10(x.lo) + (u - origin.left) / x.scale);
  return (u - origin.left) / x.scale + x.lo;
}

double PlotLayout::unmap_y(double v, int axis) const {
  const AxisLayout& a = y[axis];
  if (a.log) return checked::pow(10.0, checked::log10(a.lo) + (origin.bottom - v) / a.scale);
  return (origin.bottom - v) / a.scale + a.lo;
}

}  // namespace tessel
