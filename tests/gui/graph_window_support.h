#pragma once
// The main window for the graph-window tests: built, with the graph drawing
// of the program installed as the second step of every redraw.
#include "app/main_window.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "test_app.h"

namespace tessel::testing {

inline void create_main_window_that_draws() {
  create_main_window(test_app());
  redraw_steps().paint_graph = [] { paint_graph_on_window(test_app().session); };
}

}  // namespace tessel::testing
