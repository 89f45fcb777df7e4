#pragma once
// tessel-batch plot: loads data files as Load file does and writes a picture
// of the graph. Each kind of picture ("--surface NAME") is a writer that
// registers itself, so that further surfaces live in their own files.
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_command.h"
#include "adapters/window_picture.h"  // render_window_picture

namespace tessel {

struct PlotOptions {
  std::vector<std::string> files;
  std::string surface = "window";
  int width = 640;
  int height = 480;
  std::string output;
  bool round_ticks = false;  // --round-ticks: linear axes in round numbers
  // --formula/--model and the other fit options (batch/batch_plot_fit.h).
  std::vector<std::pair<std::string, std::string>> fit_options;
};

// Takes FILE... --surface NAME --size WxH --output OUT and the fit options
// from the command line; false with a reason.
bool plot_options_from(const BatchArgs& args, PlotOptions& options, std::string& error);

// Writes the picture of the loaded curves; false with a reason.
using PlotSurfaceWriter = bool (*)(const PlotOptions& options, std::string& error);
struct PlotSurfaceRegistration {
  PlotSurfaceRegistration(const char* name, PlotSurfaceWriter writer);
};
PlotSurfaceWriter plot_surface_writer(const std::string& name);

}  // namespace tessel
