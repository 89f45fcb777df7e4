#pragma once
// The curves of the page picture: every curve black, symbols black-filled,
// mapped to the page's device units.
#include "graph/curve_painter.h"
#include "graph/plot_layout.h"
#include "graph/surface.h"
#include "output/page_picture.h"

namespace tessel {

// The walk over sets, members and segments of the window's graph painter,
// with the page's mapping, point window and symbol offsets.
void draw_curves_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout,
                         PaintMode mode = PaintMode::Auto);
// Symbol `symbol` (0..14) centred on the page position (x, y), with the
// offsets of the symbol tables scaled by sx and sy.
void draw_page_symbol(Surface& out, const PageParameters& page, int symbol, double x, double y);

}  // namespace tessel
