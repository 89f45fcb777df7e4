#include <QPoint>
#include <algorithm>

#include "adapters/page_render.h"
#include "app/app.h"
#include "app/command_registry.h"
#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/side_windows.h"
#include "graph/toolbar_faces.h"
#include "output/page_picture.h"
#include "ui/graph/graph_window.h"
#include "ui/legend_window.h"
#include "ui/output/output_commands.h"
#include "ui/output/printing_box.h"

namespace tessel {

bool render_preview(const GraphSession& graph) {
  if (graph.store.curve_count == 0) {
    show_notice(30);
    return false;
  }
  Surface& window = window_surface();
  // The empty frame and the toolbar, as a redraw starts.
  draw_empty_frame(window);
  show_window_surface();
  // One device pixel per page unit, the page centred in the client area
  // above the box's button; the background covers the whole client area.
  const QPoint at = preview_page_origin(window.width(), window.height());
  const SurfaceRecording picture =
      record_page(graph, kPreviewWidth, kPreviewHeight, 1.0f, window.width(), window.height());
  window.set_pen({PenSpec::Style::Solid, 1, rgb(255, 255, 255)});
  window.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
  window.rectangle(0, 0, window.width(), window.height());
  picture.play(window, at.x(), at.y());
  show_window_surface();
  return true;
}

QPoint preview_page_origin(int width, int height) {
  const int below = preview_box_size().height() + kPreviewBoxGap;
  return QPoint(std::max(0, (width - kPreviewWidth) / 2), std::max(0, (height - kPreviewHeight - below) / 2));
}

void preview_graph(App& app) {
  PageParameters& page = app.session.page;
  const bool curves = app.session.store.curve_count > 0;
  bool coordinates_were_open = false;
  if (curves) {
    page.legend_on_output = 0;
    if (coordinates_window()) {
      coordinates_were_open = true;
      close_coordinates_window();
    }
    if (curves_box(app)) close_curves_box_keeping_wish(app);
    if (legend_window_open()) {
      page.legend_on_output = 1;
      close_legend_box();
    }
  }
  if (!render_preview(app.session) || !curves) return;
  // The box's button sits centred below the page.
  GraphWindow* graph = graph_window();
  const QPoint page_at = preview_page_origin(graph->width(), graph->height());
  const QSize box = preview_box_size();
  run_preview_box(graph->mapToGlobal(
      QPoint(page_at.x() + (kPreviewWidth - box.width()) / 2, page_at.y() + kPreviewHeight + kPreviewBoxGap)));
  redraw_graph();
  if (coordinates_were_open && !coordinates_window()) toggle_coordinates_window(app);
  if (page.legend_on_output == 1 && !legend_window_open()) toggle_legend_box(app);
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::graph_preview, false, &preview_graph, Usable::with_curves},
};
}  // namespace

CommandList preview_commands() { return kCommands; }

}  // namespace tessel
