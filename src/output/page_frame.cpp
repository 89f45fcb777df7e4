#include "output/page_picture.h"

#include <cmath>

#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axes.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "output/page_curves.h"
#include "output/wmf_writer.h"

namespace tessel {

PageParameters printer_page(PageParameters page, int horizontal_resolution, float aspect) {
  page.device_ext_x = horizontal_resolution;
  page.device_aspect = aspect;
  const float height = static_cast<float>(horizontal_resolution) * 3.0f / 4.0f * aspect;
  page.device_ext_y = static_cast<int>(std::ceil(height));
  return page;
}

PlotFrame page_frame(const PageParameters& page) { return PlotFrame::page(page.scale_x(), page.scale_y()); }

FontSpec page_font(const PageGraph& graph, int size, bool ansi) {
  const PageParameters& page = graph.page;
  FontSpec f;
  f.face = graph.texts.font_face;
  f.height = static_cast<int>(size * page.scale_x());
  f.width = static_cast<int>((size / 2) * page.scale_y() / page.device_aspect);
  f.weight = graph.texts.font_weight;
  f.italic = graph.texts.font_italic != 0;
  f.escapement = 0;
  f.ansi_charset = ansi;
  return f;
}

void record_page_extents(Surface& out, const PageParameters& page) {
  if (page.metafile_output == 1) return;
  if (auto* wmf = dynamic_cast<WmfSurface*>(&out)) {
    wmf->set_window(0, 0, page.device_ext_x, page.device_ext_y);
    wmf->set_viewport(0, 0, page.device_ext_x, page.device_ext_y);
  }
}

void draw_page_frame(Surface& out, const PageParameters& page) {
  const float sx = page.scale_x(), sy = page.scale_y();
  record_page_extents(out, page);

  out.set_pen({PenSpec::Style::Solid, 2, rgb(255, 255, 255)});
  out.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
  if (page.device_ext_x == kPreviewWidth)
    out.rectangle(0, 0, page.screen_width, page.screen_height);
  else
    out.rectangle(0, 0, page.device_ext_x, page.device_ext_y);

  out.set_pen({PenSpec::Style::Solid, 2, 0});
  out.rectangle(static_cast<int>(95 * sx), static_cast<int>(40 * sy), static_cast<int>(544 * sx),
                static_cast<int>(353 * sy));
  out.set_pen(PenSpec{});
}

namespace {

// The legend box at the legend window's position, taken as layout units.
void draw_legend_box(Surface& out, const PageGraph& graph) {
  const Legend& legend = graph.legend;
  const float sx = graph.page.scale_x(), sy = graph.page.scale_y();
  out.set_background(true, rgb(255, 255, 255));
  int cw = 0, ch = 0;
  for (int i = 0; i < legend.legend_count; ++i) {
    // One character more than the text, as the box has always been measured.
    const TextSize size = out.text_extent(legend.legend_text[i] + " ");
    cw = std::max(cw, size.width);
    ch = std::max(ch, size.height);
  }
  out.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
  const int p1x = static_cast<int>((legend.legend_box_left + 40) * sx);
  const int p1y = static_cast<int>((legend.legend_box_top - 30) * sy);
  const int p2x = static_cast<int>(p1x + 45 * sx) + cw;
  const int p2y = p1y + (legend.legend_count + 1) * ch;
  out.rectangle(p1x, p1y, p2x, p2y);

  const int text_x = static_cast<int>(p1x + 15 * sx);
  int text_y = p1y + ch / 2;
  const int symbol_x = static_cast<int>(text_x - 5 * sx);
  int symbol_y = text_y + ch / 2;
  const FontSpec font = page_font(graph, graph.texts.item_sizes[kLegendSize], true);
  for (int i = 0; i < legend.legend_count; ++i) {
    draw_legend_symbol_on_page(out, graph, legend.legend_set[i], symbol_x, symbol_y);
    out.set_pen({PenSpec::Style::Solid, 2, 0});
    out.set_font(font);
    out.set_text_colour(0);
    out.set_background(true, rgb(255, 255, 255));
    out.text_out(text_x, text_y, legend.legend_text[i]);
    text_y += ch;
    symbol_y = text_y + ch / 2;
  }
}

}  // namespace

void draw_page_picture(Surface& out, const PageGraph& graph, PaintMode mode) {
  draw_page_frame(out, graph.page);
  paint_graph_on_page(out, graph, layout_plot(graph.store, graph.axes, page_frame(graph.page)), mode);
}

void paint_graph_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout, PaintMode mode) {
  const GraphTexts& texts = graph.texts;
  const float sx = graph.page.scale_x(), sy = graph.page.scale_y();
  record_page_extents(out, graph.page);
  for (const ScalePass& pass : layout.passes) draw_axes_on_page(out, graph, pass, layout.grid);

  out.set_pen(PenSpec{});
  out.set_brush({BrushSpec::Style::Solid, 0});
  draw_curves_on_page(out, graph, layout, mode);
  out.set_brush(BrushSpec{});

  if (!texts.axis_titles[0].empty())
    draw_page_title(out, graph, 3, static_cast<int>((40 - 10 - texts.item_sizes[kAxisTitleSize]) * sx),
                    static_cast<int>(196 * sy));
  if (!texts.axis_titles[2].empty())
    draw_page_title(out, graph, 5, static_cast<int>((40 + 564) * sx), static_cast<int>(196 * sy));
  if (!texts.graph_title.empty()) draw_page_title(out, graph, 7, static_cast<int>((40 + 279) * sx), 5);

  out.set_font(page_font(graph, texts.item_sizes[kLegendSize], true));
  out.set_pen({PenSpec::Style::Solid, 2, 0});
  if (graph.page.legend_on_output == 1) draw_legend_box(out, graph);
  out.set_pen(PenSpec{});
  out.set_brush(BrushSpec{});
  out.set_background(false, rgb(255, 255, 255));

  if (!texts.axis_titles[1].empty())
    draw_page_title(out, graph, 0, static_cast<int>((40 + 279) * sx), static_cast<int>(373 * sy));
  if (graph.annotations.annotation_count > 0) draw_annotations_on_page(out, graph, layout);
}

}  // namespace tessel
