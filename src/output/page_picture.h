#pragma once
// The page picture: the graph drawn for the printer, the preview and the
// exported pictures. The layout is the window's moved 40 layout units to the
// right, without the window's top offset, scaled to the page's device units
// by sx = device_ext_x / 640 and sy = device_ext_y / 480, and drawn in black
// and white with inward ticks, centred X labels, rotated Y titles and a
// framed legend box.
#include <string>

#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axes_round_numbers.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "graph/plot_layout.h"
#include "graph/surface.h"

namespace tessel {

struct PageParameters {
  int device_ext_x = 640;
  int device_ext_y = 480;
  float device_aspect = 1.0f;     // vertical over horizontal pixel density
  int metafile_output = 0;        // 1: no extent settings are recorded
  int legend_on_output = 0;       // 1: the legend box is drawn
  // The preview's background covers the whole screen it is played on.
  int screen_width = 640;
  int screen_height = 480;

  // Device units per layout unit.
  float scale_x() const { return static_cast<float>(device_ext_x) / 640.0f; }
  float scale_y() const { return static_cast<float>(device_ext_y) / 480.0f; }
};

constexpr int kPageLeftOffset = 40;

// Page sizes of the three uses.
constexpr int kPreviewWidth = 640, kPreviewHeight = 450;
constexpr int kExportWidth = 5906, kExportHeight = 4429;
// A printer page: the full width, three quarters of it high corrected by the
// pixel aspect and rounded up (single-precision operands).
PageParameters printer_page(PageParameters page, int horizontal_resolution, float aspect);

// What the page picture draws, and the page it is drawn on.
struct PageGraph {
  const CurveStore& store;
  const AxisState& axes;
  const GraphTexts& texts;
  const Legend& legend;
  const Annotations& annotations;
  const PageParameters& page;
};

// The page's plot for the page's scale factors.
PlotFrame page_frame(const PageParameters& page);

// The whole picture: the frame, then the graph laid out on the page.
void draw_page_picture(Surface& out, const PageGraph& graph, PaintMode mode = PaintMode::Auto);

void draw_page_frame(Surface& out, const PageParameters& page);
// The graph laid out on page_frame(). `mode` as for the window: Reference
// draws every point in turn.
void paint_graph_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout,
                         PaintMode mode = PaintMode::Auto);
void draw_axes_on_page(Surface& out, const PageGraph& graph, const ScalePass& pass, bool grid);
void draw_legend_symbol_on_page(Surface& out, const PageGraph& graph, int set, double x, double y);
void draw_annotations_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout);
// A graph title of kind 0 (X), 3 (Y axis 0, rotated), 5 (Y axis 1, rotated)
// or 7 (graph title) in black, centred on the anchor along its direction.
void draw_page_title(Surface& out, const PageGraph& graph, int kind, int x, int y);

// Font of page labels for an item size: height size * sx, width
// (size / 2) * sy / aspect, both truncated.
FontSpec page_font(const PageGraph& graph, int size, bool ansi);
// On a metafile surface, records window and viewport extents of the page
// (unless metafile_output is 1); other surfaces need no such settings.
void record_page_extents(Surface& out, const PageParameters& page);

}  // namespace tessel
