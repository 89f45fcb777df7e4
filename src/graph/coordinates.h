#pragma once
// The layout space every picture of the graph is laid out in (640 x 480
// units), the axis settings, the ranges the autoscaling derives from them,
// and the pixel rule of the window.
#include <array>
#include <vector>

namespace tessel {

struct CurveStore;

// What the user chose for the axes; the ranges drawn are computed from it
// for every picture (plot_layout.h).
struct AxisState {
  int x_log = 0;
  std::array<int, 2> y_log{};
  int x_fixed = 0;
  std::array<int, 2> y_fixed{};
  double fixed_x_min = 0, fixed_x_max = 0;
  std::array<double, 2> fixed_y_min{}, fixed_y_max{};
  int grid_on = 1;
  int round_ticks = 0;  // linear axes in round numbers instead of whole divisions
  bool operator==(const AxisState&) const = default;
};

// Layout of the window surface, in layout units.
constexpr int kLayoutWidth = 640;
constexpr int kLayoutHeight = 480;
constexpr int kPlotTopOffset = 35;
constexpr int kPlotLeftOffset = 0;
constexpr int kPlotLeft = 55;        // the Y axis line
constexpr int kPlotWidth = 448;      // last plot column 503
constexpr int kPlotBottom = 387;     // the X axis line, 352 + 35
constexpr int kPlotHeight = 312;     // plot top 75
constexpr int kPlotTop = 75;

// Where the origin of the plot lies on a surface: the window uses layout
// units (left 55, bottom 387), the page device units (95 sx, 352 sy).
struct PlotOrigin {
  double left = kPlotLeft + kPlotLeftOffset;
  double bottom = kPlotBottom;
};
constexpr PlotOrigin kWindowOrigin{};

// The ranges in use before rounding: the curve extents or the fixed limits,
// a zero-width range opened, the lowest positive value as the minimum of a
// logarithmic axis. A logarithmic axis whose maximum is not above 0 is taken
// as linear, and `notices` says so (58 for a Y axis, 57 for the X axis, in
// the order found). A Y axis without curves starts from 0..0.
struct AutoscaledRanges {
  double x_min = 0, x_max = 0;
  std::array<double, 2> y_min{}, y_max{};
  bool x_log = false;
  std::array<bool, 2> y_log{};
  std::vector<int> notices;
};
AutoscaledRanges autoscale(const CurveStore& curves, const AxisState& settings);

// Shows the notices of the autoscaling and turns the logarithmic axes it
// could not draw linear in `settings`, so that they are told once.
void settle_log_axes(AxisState& settings, const AutoscaledRanges& ranges);
void settle_log_axes(AxisState& settings, const CurveStore& curves);

// The pixel rule of the window surface: W = width / 20, H = height / 20.
struct PixelScale {
  int w = 32;
  int h = 24;
  static PixelScale for_client(int width, int height) { return {width / 20, height / 20}; }
  int px(int u) const { return u * w / 32; }
  int py(int v) const { return v * h / 24; }
  int px(double u) const { return static_cast<int>(u * w / 32); }
  int py(double v) const { return static_cast<int>(v * h / 24); }
};

}  // namespace tessel
