#pragma once
// The program object the window tests create the window with and run their
// commands in, as app_main does for the program.
#include "../core/recording_frontend.h"
#include "app/app.h"

namespace tessel {

inline App& test_app() {
  static App app;
  return app;
}

// The test App's curves emptied, with room for `capacity` points.
inline void reset_app_curves(std::int64_t capacity = kDefaultPointCapacity) {
  test_app().session.store = make_curve_store(capacity);
}
// The test App's axis settings as at start-up.
inline void reset_app_axes() { test_app().session.axes = AxisState{}; }

// The program's front end with the drawing of the graph (the empty frame and
// the graph) replaced by a count.
class PaintCounter : public WindowFrontend {
 public:
  using WindowFrontend::WindowFrontend;
  int paints = 0;
  void draw_empty_frame() override {}
  void paint_graph() override { ++paints; }
};

using test_support::FrontendScope;

}  // namespace tessel
