#pragma once
// The main window for the graph-window tests, built with the program's
// front end, which draws the graph at every redraw.
#include "app/main_window.h"
#include "graph/curve_painter.h"
#include "ui/graph/graph_window.h"
#include "test_app.h"

namespace tessel::testing {

inline void create_main_window_that_draws() {
  create_main_window(test_app());
}

}  // namespace tessel::testing
