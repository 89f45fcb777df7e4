#pragma once
// tessel-batch plot: loads data files as Load file does and writes a picture
// of the graph. The pictures are drawn with Qt, which tessel-batch itself does
// not load (its other commands start several times faster without it): the
// command line is read here, and the command runs in tessel-batch-pictures,
// the same program with the picture writers (src/batch/pictures/).
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_command.h"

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

// Runs the command: in tessel-batch it hands its arguments on to
// tessel-batch-pictures, which draws the picture.
int plot_command(const BatchArgs& args);

}  // namespace tessel
