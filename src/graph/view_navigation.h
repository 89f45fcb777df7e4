#pragma once
// Changing the view of the graph with the mouse and the keys: zooming to a
// rectangle, zooming around a point, panning, the automatic view, and the
// history of views that Backspace walks back. A view is what these change:
// the fixed flags and fixed limits of the X axis and of both Y axes (the
// lin/log choice stays). New views are computed from the ranges the window
// last drew, on each axis in its own space (log10 on a logarithmic axis), and
// are refused when a limit would be infinite, subnormal, not positive on a
// logarithmic axis, or the range too narrow for its magnitude.
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "graph/coordinates.h"
#include "graph/plot_layout.h"

namespace tessel {

struct AxisLimits {
  int fixed = 0;
  double lo = 0, hi = 0;  // fixed limits (kept as they were while not fixed)
  bool operator==(const AxisLimits&) const = default;
};

struct GraphView {
  AxisLimits x;
  std::array<AxisLimits, 2> y;
  bool operator==(const GraphView&) const = default;
};

GraphView current_view(const AxisState& state);
void apply_view(AxisState& state, const GraphView& view);
// Every axis automatic again; the fixed limits stay for a later fixed scale.
GraphView automatic_view(const AxisState& state);

// Which Y axes carry curves: only those change with the mouse.
using AxesWithCurves = std::array<bool, 2>;

// A point of the plot in layout units of the window surface (the plot runs
// from x 55 to 503 and from y 387 up to 75); values between whole units are
// allowed, so that pixels of a large window are not rounded away.
struct LayoutPosition {
  double u = 0, v = 0;
};

// Each change starts from a view `from` and the layout `drawn` the graph was
// drawn with in it; the axes it does not change keep their limits from `from`.
// The rectangle between two corners (clipped to the plot) becomes the fixed
// limits of the X axis and of each Y axis with curves, each through its own
// scale, so that a second Y axis follows in proportion.
std::optional<GraphView> zoom_to_rectangle(const GraphView& from, const PlotLayout& drawn, LayoutPosition a,
                                           LayoutPosition b, AxesWithCurves with_curves);
// Every range shrinks (factor < 1) or grows (factor > 1) around the point,
// which keeps its place; `x` and `y` choose the axes that change.
std::optional<GraphView> zoom_around(const GraphView& from, const PlotLayout& drawn, LayoutPosition at,
                                     double factor, bool x, bool y, AxesWithCurves with_curves);
// The view moves by a share of the plot: right by `right` of its width and
// up by `up` of its height (the curves move the other way).
std::optional<GraphView> pan_by(const GraphView& from, const PlotLayout& drawn, double right, double up,
                                AxesWithCurves with_curves);

// Earlier views, the latest last; the oldest are dropped beyond `limit`.
class ViewHistory {
 public:
  explicit ViewHistory(std::size_t limit = 100) : limit_(limit) {}
  // Remembers `view` unless it equals the latest one.
  void push(const GraphView& view);
  std::optional<GraphView> pop();
  std::size_t size() const { return views_.size(); }
  void clear() { views_.clear(); }

 private:
  std::size_t limit_;
  std::vector<GraphView> views_;
};

}  // namespace tessel
