#include "base/math_rule.h"
#include "graph/annotations.h"
#include "graph/graph_text_painter.h"
#include "graph/graph_texts.h"
#include "output/page_picture.h"

namespace tessel {

void draw_page_title(Surface& out, const PageGraph& graph, int kind, int x, int y) {
  const PageParameters& page = graph.page;
  record_page_extents(out, page);
  const TextScale scale{page.scale_x(), page.scale_y(), page.device_aspect};
  draw_graph_text(out, graph.texts, kind, x, y, 0, TextTarget::Page, scale);
}

void draw_annotations_on_page(Surface& out, const PageGraph& graph, const PlotLayout& layout) {
  const Annotations& annotations = graph.annotations;
  record_page_extents(out, graph.page);
  out.set_font(page_font(graph, graph.texts.item_sizes[kAnnotationSize], false));
  out.set_background(false, 0x00FFFFFF);
  out.set_text_colour(0);
  for (int axis = 0; axis < 2; ++axis) {
    for (int j = 0; j < annotations.annotation_count && j < kMaxAnnotations; ++j) {
      if (annotations.annotation_axis[j] != axis) continue;
      // A value a logarithmic axis cannot map lands where the math-error rule puts it.
      const double x = layout.map_x(annotations.annotation_x[j]);
      const double y = layout.map_y(annotations.annotation_y[j], axis);
      out.text_out(static_cast<int>(x), static_cast<int>(y), annotations.annotation_text[j]);
    }
  }
  math_error = 0;
}

}  // namespace tessel
