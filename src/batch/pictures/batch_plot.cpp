// tessel-batch plot FILE... --surface window --size WxH --output OUT.png
#include "batch/batch_plot.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "batch/batch_notices.h"
#include "batch/batch_plot_fit.h"
#include "batch/batch_table_options.h"
#include "batch/pictures/plot_surfaces.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "graph/coordinates.h"
#include "adapters/page_render.h"
#include "adapters/session_io.h"
#include "adapters/window_picture.h"

namespace tessel {

namespace {

// Encoded in memory, then written as the page pictures are: a file that
// cannot be written completely leaves the old one as it was.
bool write_window_picture(GraphSession& graph, const PlotOptions& options, std::string& error) {
  if (graph.store.curve_count > 0) settle_log_axes(graph.axes, graph.store);
  const QImage image = render_window_picture(graph, options.width, options.height);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString why = QStringLiteral("the picture could not be encoded");
  if (!image.save(&buffer, "PNG") || !save_file_atomically(QString::fromStdString(options.output), bytes, &why)) {
    error = "cannot write " + options.output + ": " + why.toStdString();
    return false;
  }
  return true;
}

// The surfaces by the name --surface gives them.
struct PlotSurface {
  const char* name;
  PlotSurfaceWriter writer;
};
constexpr PlotSurface kPlotSurfaces[] = {
    {"window", &write_window_picture},
    {"page", &write_page_surface},
    {"session", &write_session_surface},
};

PlotSurfaceWriter plot_surface_writer(const std::string& name) {
  for (const PlotSurface& surface : kPlotSurfaces)
    if (name == surface.name) return surface.writer;
  return nullptr;
}

}  // namespace

int plot_command(const BatchArgs& args) {
  PlotOptions options;
  std::string error;
  if (!plot_options_from(args, options, error)) return batch_usage_error("plot", error);
  if (options.surface == "window" && !QString::fromStdString(options.output).endsWith(".png", Qt::CaseInsensitive)) {
    std::fprintf(stderr,
                 "tessel-batch plot: the window surface is written as a PNG picture; name it *.png "
                 "or use --surface page for .wmf, .pdf and .svg\n");
    return 2;
  }
  PlotSurfaceWriter writer = plot_surface_writer(options.surface);
  if (!writer) {
    std::fprintf(stderr, "tessel-batch plot: unknown surface \"%s\"\n", options.surface.c_str());
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::unique_ptr<QGuiApplication> app;
  if (!QGuiApplication::instance()) {
    static int argc = 1;
    static char name[] = "tessel-batch";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QGuiApplication>(argc, argv);
    keep_c_numeric_locale();
  }
  notice_log().clear();
  GraphSession graph;
  graph.axes.round_ticks = options.round_ticks ? 1 : 0;
  for (const std::string& file : options.files) {
    // A session (known by its first line, whatever its name) replaces the graph.
    const BatchLoad loaded = file_is_session(file)
                                 ? (open_session_file(file, graph) ? BatchLoad::loaded : BatchLoad::refused)
                                 : load_batch_file(graph.store, graph.axes, args, file, error);
    if (loaded == BatchLoad::bad_option) return batch_usage_error("plot", error);
    print_notices();
    if (loaded != BatchLoad::loaded) {
      std::fprintf(stderr, "tessel-batch plot: %s was not loaded\n", file.c_str());
      return 1;
    }
  }
  if (options.round_ticks) graph.axes.round_ticks = 1;
  if (!options.fit_options.empty() && !fit_for_plot(graph, options.fit_options, error)) {
    print_notices();
    std::fprintf(stderr, "tessel-batch plot: %s\n", error.c_str());
    return 1;
  }
  if (!writer(graph, options, error)) {
    std::fprintf(stderr, "tessel-batch plot: %s\n", error.c_str());
    return 1;
  }
  print_notices();
  return 0;
}

}  // namespace tessel
