#pragma once
// The layout space every picture of the graph is laid out in (640 x 480
// units), the axis ranges and scales, and the mapping of data values to
// layout units and on to window pixels.
#include <array>

namespace tessel {

struct AxisState {
  double x_min = 0, x_max = 0;
  std::array<double, 2> y_min{}, y_max{};
  double x_scale = 0;
  std::array<double, 2> y_scale{};
  int x_log = 0;
  std::array<int, 2> y_log{};
  int x_fixed = 0;
  std::array<int, 2> y_fixed{};
  double fixed_x_min = 0, fixed_x_max = 0;
  std::array<double, 2> fixed_y_min{}, fixed_y_max{};
  int grid_on = 1;
  int round_ticks = 0;  // linear axes in round numbers instead of whole divisions
  int major_divisions = 0;
};

extern AxisState& axes;
void reset_axes();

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

// Data value -> position along the plot. Logarithms of values <= 0 follow
// the math-error rule (log10 gives 1.0 and raises math_error).
double map_x(double x, const PlotOrigin& origin = kWindowOrigin);
double map_y(double y, int axis, const PlotOrigin& origin = kWindowOrigin);
// Integer layout point -> data value (window surface).
double unmap_x(int a);
double unmap_y(int b, int axis);

// Derives the ranges in use from the curve extents and the fixed limits;
// may switch a logarithmic axis to linear with notice 57 or 58.
void autoscale_ranges();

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
