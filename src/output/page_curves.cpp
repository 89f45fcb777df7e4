#include "output/page_curves.h"

#include "data/curve_store.h"
#include "graph/curve_painter.h"
#include "graph/symbols.h"
#include "output/page_picture.h"

namespace tessel {

namespace {

// Page positions are device units already; a symbol offset unit is sx by sy.
PixelRule page_pixels(const PageParameters& page) { return {1.0, 1.0, page.scale_x(), page.scale_y()}; }

int first_curve_of_set(const CurveStore& store, int set) {
  int c = 0;
  for (int s = 0; s < set && s < kMaxSets; ++s) c += store.sets[s].member_count;
  return c;
}

}  // namespace

void draw_page_symbol(Surface& out, const PageParameters& page, int symbol, double x, double y) {
  draw_symbol(out, symbol_geometry(x, y, page_pixels(page)), symbol);
}

void draw_curves_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout, PaintMode mode) {
  const float sx = graph.page.scale_x(), sy = graph.page.scale_y();
  CurvePlacement placement;
  placement.min_u = 94.0 * sx;
  placement.max_u = 544.0 * sx;
  placement.min_v = 39.0 * sy;
  placement.max_v = 353.0 * sy;
  placement.pixels = page_pixels(graph.page);
  placement.single_colour = true;
  placement.colour = 0;
  draw_curves(out, graph.store, layout, placement, mode);
}

void draw_legend_symbol_on_page(Surface& out, const PageGraph& graph, int set, double x, double y) {
  const CurveStore& store = graph.store;
  const int c = first_curve_of_set(store, set);
  if (c < 0 || c >= store.curve_count) return;
  out.set_pen({PenSpec::Style::Solid, 2, 0});
  out.set_brush({BrushSpec::Style::Solid, 0});
  const Curve& curve = store.curves[c];
  if (curve.plot_style == 1) {
    // A fixed stroke in device units, whatever the page size.
    out.move_to(static_cast<int>(x - 4), static_cast<int>(y));
    out.line_to(static_cast<int>(x + 2), static_cast<int>(y));
  } else {
    draw_page_symbol(out, graph.page, curve.symbol, x, y);
  }
  out.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
}

}  // namespace tessel
