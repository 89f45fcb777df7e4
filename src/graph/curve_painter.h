#pragma once
// The graph on the window surface: scales, curves, titles and annotations;
// and the white window shown while no curves are loaded.
#include <functional>

#include "graph/annotations.h"
#include "graph/graph_texts.h"
#include "graph/plot_layout.h"
#include "graph/surface.h"
#include "graph/symbols.h"

namespace tessel {

// How mapped curve points are placed on a surface: the window a point must
// fall in to be drawn, and the pixel rule.
struct CurvePlacement {
  double min_u = 54, max_u = 504, min_v = 74, max_v = 388;
  PixelRule pixels;
  bool single_colour = false;  // every curve in `colour` (the page is black)
  Colour colour = 0;
  // Parts a large curve is split into for the fast painting, and row bands
  // its symbols are stamped in (0: chosen from the number of points and
  // processors).
  int parts = 0;
  static CurvePlacement for_window(int width, int height);
};

// Reference draws every point in turn; Fast reduces the work on raster
// surfaces and leaves the same pixels; Auto takes Fast for large curves.
enum class PaintMode { Auto, Reference, Fast };

// The curves of the store, set by set and member by member, mapped by the layout.
void draw_curves(Surface& surface, const CurveStore& curves, const PlotLayout& layout,
                 const CurvePlacement& placement, PaintMode mode = PaintMode::Auto);

// What the window's picture shows of a graph.
struct WindowGraph {
  const CurveStore& store;
  const GraphTexts& texts;
  const Annotations& annotations;
};

// The scales of the axes that have curves, the curves, the titles and the
// annotations, as the window shows them; `parts` as in CurvePlacement.
void paint_graph(Surface& surface, const WindowGraph& graph, const PlotLayout& layout,
                 PaintMode mode = PaintMode::Auto, int parts = 0);
// The layout of the window surface for the graph's curves and axis settings.
PlotLayout window_layout(const CurveStore& curves, const AxisState& settings);

// White client area: a white rectangle from (0, 0) to the screen size with
// the default black outline, then the toolbar.
void erase_window(Surface& surface, int screen_width, int screen_height);

}  // namespace tessel
