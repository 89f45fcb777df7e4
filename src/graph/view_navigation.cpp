#include "graph/view_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessel {

namespace {

// One axis as drawn: its range in its own space (log10 for a log axis).
struct AxisSpace {
  bool log = false;
  double lo = 0, hi = 0;
};

AxisSpace space_of(const AxisLayout& axis) {
  if (axis.log) return {true, std::log10(axis.lo), std::log10(axis.hi)};
  return {false, axis.lo, axis.hi};
}

double value_of(const AxisSpace& s, double t) { return s.log ? std::pow(10.0, t) : t; }

bool usable_limit(double v, bool log) {
  if (!std::isfinite(v)) return false;
  if (log && !(v > 0)) return false;
  return v == 0 || std::fabs(v) >= std::numeric_limits<double>::min();
}

// New limits at positions t0 < t1 of the axis's space, or nullopt.
std::optional<AxisLimits> limits_at(const AxisSpace& s, double t0, double t1) {
  if (!std::isfinite(t0) || !std::isfinite(t1) || !(t1 > t0)) return std::nullopt;
  const double lo = value_of(s, t0), hi = value_of(s, t1);
  if (!usable_limit(lo, s.log) || !usable_limit(hi, s.log) || !(hi > lo)) return std::nullopt;
  // A range that a double cannot divide any more.
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  if (hi - lo <= magnitude * 64 * std::numeric_limits<double>::epsilon()) return std::nullopt;
  return AxisLimits{1, lo, hi};
}

bool drawn_range_usable(const AxisSpace& s) {
  return std::isfinite(s.lo) && std::isfinite(s.hi) && s.hi > s.lo;
}

// Positions of the plot as shares of the axis: 0 at the left / bottom edge,
// 1 at the right / top one.
double share_x(double u) { return (u - kPlotLeft) / kPlotWidth; }
double share_y(double v) { return (kPlotBottom - v) / kPlotHeight; }
double clip_u(double u) { return std::clamp(u, double(kPlotLeft), double(kPlotLeft + kPlotWidth)); }
double clip_v(double v) { return std::clamp(v, double(kPlotTop), double(kPlotBottom)); }

// Applies `change` to the X axis (when asked) and to each Y axis with curves
// (when asked); nullopt as soon as one axis cannot take its new limits.
template <class Change>
std::optional<GraphView> changed_view(const GraphView& from, const PlotLayout& drawn, bool x, bool y,
                                      AxesWithCurves with_curves, Change change) {
  GraphView view = from;
  bool changed = false;
  if (x) {
    const AxisSpace s = space_of(drawn.x);
    if (!drawn_range_usable(s)) return std::nullopt;
    const std::optional<AxisLimits> l = change(s, true);
    if (!l) return std::nullopt;
    view.x = *l;
    changed = true;
  }
  for (int k = 0; y && k < 2; ++k) {
    if (!with_curves[k]) continue;
    const AxisSpace s = space_of(drawn.y[k]);
    if (!drawn_range_usable(s)) return std::nullopt;
    const std::optional<AxisLimits> l = change(s, false);
    if (!l) return std::nullopt;
    view.y[k] = *l;
    changed = true;
  }
  if (!changed) return std::nullopt;
  return view;
}

}  // namespace

GraphView current_view(const AxisState& s) {
  GraphView v;
  v.x = {s.x_fixed, s.fixed_x_min, s.fixed_x_max};
  for (int k = 0; k < 2; ++k) v.y[k] = {s.y_fixed[k], s.fixed_y_min[k], s.fixed_y_max[k]};
  return v;
}

void apply_view(AxisState& s, const GraphView& v) {
  s.x_fixed = v.x.fixed;
  s.fixed_x_min = v.x.lo;
  s.fixed_x_max = v.x.hi;
  for (int k = 0; k < 2; ++k) {
    s.y_fixed[k] = v.y[k].fixed;
    s.fixed_y_min[k] = v.y[k].lo;
    s.fixed_y_max[k] = v.y[k].hi;
  }
}

GraphView automatic_view(const AxisState& s) {
  GraphView v = current_view(s);
  v.x.fixed = 0;
  for (AxisLimits& y : v.y) y.fixed = 0;
  return v;
}

std::optional<GraphView> zoom_to_rectangle(const GraphView& from, const PlotLayout& drawn, LayoutPosition a,
                                           LayoutPosition b, AxesWithCurves with_curves) {
  const double x0 = share_x(clip_u(std::min(a.u, b.u))), x1 = share_x(clip_u(std::max(a.u, b.u)));
  const double y0 = share_y(clip_v(std::max(a.v, b.v))), y1 = share_y(clip_v(std::min(a.v, b.v)));
  return changed_view(from, drawn, true, true, with_curves, [&](const AxisSpace& s, bool is_x) {
    const double span = s.hi - s.lo;
    const double f0 = is_x ? x0 : y0, f1 = is_x ? x1 : y1;
    return limits_at(s, s.lo + f0 * span, s.lo + f1 * span);
  });
}

std::optional<GraphView> zoom_around(const GraphView& from, const PlotLayout& drawn, LayoutPosition at,
                                     double factor, bool x, bool y, AxesWithCurves with_curves) {
  if (!(factor > 0) || !std::isfinite(factor)) return std::nullopt;
  const double fx = share_x(clip_u(at.u)), fy = share_y(clip_v(at.v));
  return changed_view(from, drawn, x, y, with_curves, [&](const AxisSpace& s, bool is_x) {
    const double f = is_x ? fx : fy;
    const double span = s.hi - s.lo;
    const double centre = s.lo + f * span;
    const double new_span = span * factor;
    return limits_at(s, centre - f * new_span, centre + (1 - f) * new_span);
  });
}

std::optional<GraphView> pan_by(const GraphView& from, const PlotLayout& drawn, double right, double up,
                                AxesWithCurves with_curves) {
  return changed_view(from, drawn, right != 0, up != 0, with_curves, [&](const AxisSpace& s, bool is_x) {
    const double shift = (s.hi - s.lo) * (is_x ? right : up);
    return limits_at(s, s.lo + shift, s.hi + shift);
  });
}

void ViewHistory::push(const GraphView& view) {
  if (!views_.empty() && views_.back() == view) return;
  views_.push_back(view);
  if (views_.size() > limit_) views_.erase(views_.begin());
}

std::optional<GraphView> ViewHistory::pop() {
  if (views_.empty()) return std::nullopt;
  GraphView v = views_.back();
  views_.pop_back();
  return v;
}

}  // namespace tessel
