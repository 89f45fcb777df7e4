// tessel-batch plot FILE... --surface window --size WxH --output OUT.png
#include "batch/batch_plot.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "base/messages.h"
#include "base/numbers.h"
#include "batch/batch_command.h"
#include "batch/batch_fit_options.h"
#include "batch/batch_table_options.h"
#include "batch/batch_plot_fit.h"
#include "data/curve_store.h"
#include "data/load_file.h"
#include "graph/coordinates.h"
#include "adapters/window_picture.h"
#include "adapters/page_render.h"
#include "adapters/session_io.h"

namespace tessel {

namespace {

std::map<std::string, PlotSurfaceWriter>& writers() {
  static std::map<std::string, PlotSurfaceWriter> entries;
  return entries;
}

bool parse_size(const std::string& text, int& width, int& height) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end != text.c_str() + x) return false;
  const long h = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || end == text.c_str() + x + 1) return false;
  if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void print_notices() {
  if (message_backend()) return;
  for (const auto& record : notice_log()) std::fprintf(stderr, "%s\n", record.text.c_str());
  notice_log().clear();
}

// Encoded in memory, then written as the page pictures are: a file that
// cannot be written completely leaves the old one as it was.
bool write_window_picture(const PlotOptions& options, std::string& error) {
  const QImage image = render_window_picture(options.width, options.height);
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

PlotSurfaceRegistration window_writer("window", &write_window_picture);

constexpr BatchOption kPlotOptions[] = {
    {"--output", "OUT", "the picture to write (needed): a PNG for the window surface; .wmf, .pdf, .svg or .png for "
                        "the page"},
    {"--surface", "window|page|session", "window (default): the client area as the program shows it; page: the "
                                         "page picture as printed and exported; session: the graph as a session "
                                         "file (.tessel), as File > Save session writes it"},
    {"--size", "WxH", "size of the window surface in pixels (default 640x480, at most 8192x8192)"},
    {"--round-ticks", "", "linear axes in round numbers (steps of 1, 2 or 5 times a power of ten, fixed limits "
                          "kept), as Scale > Round numbers draws them"},
};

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
  axes.round_ticks = options.round_ticks ? 1 : 0;
  for (const std::string& file : options.files) {
    // A session (known by its first line, whatever its name) replaces the graph.
    const BatchLoad loaded = file_is_session(file)
                                 ? (open_session_file(file, program_session()) ? BatchLoad::loaded : BatchLoad::refused)
                                 : load_batch_file(args, file, error);
    if (loaded == BatchLoad::bad_option) return batch_usage_error("plot", error);
    print_notices();
    if (loaded != BatchLoad::loaded) {
      std::fprintf(stderr, "tessel-batch plot: %s was not loaded\n", file.c_str());
      return 1;
    }
  }
  if (options.round_ticks) axes.round_ticks = 1;
  if (!options.fit_options.empty() && !fit_for_plot(options.fit_options, error)) {
    print_notices();
    std::fprintf(stderr, "tessel-batch plot: %s\n", error.c_str());
    return 1;
  }
  if (!writer(options, error)) {
    std::fprintf(stderr, "tessel-batch plot: %s\n", error.c_str());
    return 1;
  }
  print_notices();
  return 0;
}

BatchRegistration reg({"plot", "FILE... --output OUT [OPTION...]",
                       "Loads the files as Load file does (a session file, known by its first line, replaces the "
                       "graph as Open session does) and writes a picture of the graph; with --formula or "
                       "--model the last curve is fitted first and the fitted curve \"Fit\" is drawn too.",
                       {kPlotOptions, fit_option_table(), table_option_table()},
                       "A file that is not loaded, a refused fit or a picture that cannot be written gives "
                       "status 1.",
                       &plot_command});

}  // namespace

PlotSurfaceRegistration::PlotSurfaceRegistration(const char* name, PlotSurfaceWriter writer) {
  writers()[name] = writer;
}

PlotSurfaceWriter plot_surface_writer(const std::string& name) {
  const auto it = writers().find(name);
  return it == writers().end() ? nullptr : it->second;
}

bool plot_options_from(const BatchArgs& args, PlotOptions& options, std::string& error) {
  options.files = args.operands;
  options.surface = args.value("--surface", options.surface);
  options.output = args.value("--output");
  options.round_ticks = args.has("--round-ticks");
  if (args.has("--size") && !parse_size(args.value("--size"), options.width, options.height)) {
    error = "size \"" + args.value("--size") + "\" is not WIDTHxHEIGHT";
    return false;
  }
  for (const auto& [name, value] : args.options)
    if (is_plot_fit_option(name)) options.fit_options.emplace_back(name, value);
  if (options.output.empty()) {
    error = "--output is missing";
    return false;
  }
  return true;
}

}  // namespace tessel
