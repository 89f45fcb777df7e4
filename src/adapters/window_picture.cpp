#include "adapters/window_picture.h"

#include "data/curve_store.h"
#include "graph/curve_painter.h"
#include "adapters/painter_surface.h"
#include "graph/toolbar_faces.h"

namespace tessel {

QImage render_window_picture(const GraphSession& graph, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageSurface surface(&image);
    if (graph.store.curve_count > 0) {
      draw_empty_frame(surface);
      paint_graph(surface, window_graph(graph), window_layout(graph.store, graph.axes));
    } else {
      erase_window(surface, width + 1, height + 1);  // the outline lies beyond the right and bottom edges
    }
    surface.end();
  }
  return image;
}

}  // namespace tessel
