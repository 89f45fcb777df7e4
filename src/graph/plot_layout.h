#pragma once
// The plot laid out for one picture: the ranges drawn (autoscaled, then
// rounded on linear axes), the scale factors, the ticks of the linear scales
// and the notices of the autoscaling. It is computed once per picture from
// the curves, the axis settings and the surface; the painters, the point
// mapping and the pointer conversion only read it.
#include <array>
#include <vector>

#include "graph/axes.h"
#include "graph/coordinates.h"

namespace tessel {

// One axis as drawn.
struct AxisLayout {
  bool log = false;
  double lo = 0, hi = 0;  // the range drawn
  double scale = 0;       // surface units per unit, per decade on a log axis; 0 while not drawn
  LinearTicks ticks;      // a linear axis' ticks (none on a log axis)
};

// One drawing of the scales: the X axis together with one Y axis. Each
// drawing rounds the X range again from where the one before left it, so
// with curves on both Y axes the X scale is drawn twice and the curves
// follow the second one.
struct ScalePass {
  int y_axis = 0;
  AxisLayout x;
  AxisLayout y;
};

// The surface the plot is laid out on: the plot's width and height in
// surface units, where its origin lies, and the order of the Y axes' scales.
struct PlotFrame {
  double width = kPlotWidth;
  double height = kPlotHeight;
  PlotOrigin origin;
  std::array<int, 2> y_order{0, 1};
  // The window: layout units, Y axis 0 first.
  static PlotFrame window();
  // A page of device units with the scale factors sx and sy: Y axis 1 first.
  static PlotFrame page(float sx, float sy);
};

struct PlotLayout {
  PlotOrigin origin;
  AxisLayout x;  // as the curves are mapped: the last drawing of the X scale
  std::array<AxisLayout, 2> y;
  std::array<bool, 2> has_curves{};
  std::vector<ScalePass> passes;  // in drawing order
  bool grid = true;               // grid lines instead of ticks
  AutoscaledRanges autoscaled;    // before rounding, with the notices to give

  // Data value -> position on the surface. Logarithms of values <= 0 follow
  // the math-error rule (log10 gives 1.0 and raises math_error).
  double map_x(double x) const;
  double map_y(double y, int axis) const;
  // Surface position -> data value.
  double unmap_x(double u) const;
  double unmap_y(double v, int axis) const;
};

PlotLayout layout_plot(const CurveStore& curves, const AxisState& settings, const PlotFrame& frame);

// One axis of `extent` surface units drawn from lo..hi: a linear range
// rounded (whole divisions or round numbers; `fixed` keeps the limits of
// round numbers) with its ticks, a logarithmic one as it stands.
AxisLayout lay_out_axis(bool log, double lo, double hi, bool fixed, TickRounding rounding, double extent);

}  // namespace tessel
