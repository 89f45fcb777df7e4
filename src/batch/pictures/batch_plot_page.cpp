// tessel-batch plot FILE... --surface page --output OUT.{wmf,pdf,svg,png}:
// the page picture (as printed and exported) of the loaded curves, in the
// format the output name's extension names.
#include <QString>

#include "batch/pictures/plot_surfaces.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/legend.h"
#include "output/page_picture.h"
#include "adapters/page_render.h"

namespace tessel {

bool write_page_surface(GraphSession& graph, const PlotOptions& options, std::string& error) {
  if (graph.store.curve_count == 0) {
    error = "no curves loaded";
    return false;
  }
  const QString path = QString::fromStdString(options.output);
  if (picture_format(path) == PictureFormat::Unknown) {
    error = "the page surface writes .wmf, .pdf, .svg or .png, not " + options.output;
    return false;
  }
  // Without a legend window, the legend box shows whenever the legend has entries.
  graph.page.legend_on_output = graph.legend.legend_count > 0 ? 1 : 0;
  settle_log_axes(graph.axes, graph.store);
  QString why;
  const bool written = write_page_picture(graph, path, &why);
  graph.page.legend_on_output = 0;
  if (!written) error = "cannot write " + options.output + ": " + why.toStdString();
  return written;
}

}  // namespace tessel
