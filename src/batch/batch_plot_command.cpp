// tessel-batch plot: its options and help, and how they are read.
#include <cstdlib>

#include "batch/batch_command.h"
#include "batch/batch_fit_options.h"
#include "batch/batch_plot.h"
#include "batch/batch_plot_fit.h"
#include "batch/batch_table_options.h"

namespace tessel {

namespace {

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
}  // namespace

BatchCommand plot_batch_command() {
  return {"plot", "FILE... --output OUT [OPTION...]",
          "Loads the files as Load file does (a session file, known by its first line, replaces the "
          "graph as Open session does) and writes a picture of the graph; with --formula or "
          "--model the last curve is fitted first and the fitted curve \"Fit\" is drawn too.",
          {kPlotOptions, fit_option_table(), table_option_table()},
          "A file that is not loaded, a refused fit or a picture that cannot be written gives "
          "status 1.",
          &plot_command};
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
