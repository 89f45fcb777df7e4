#pragma once
// The program object the window tests create the window with and run their
// commands in, as app_main does for the program.
#include "app/app.h"

namespace tessel {

inline App& test_app() {
  static App app{program_session()};
  return app;
}

}  // namespace tessel
