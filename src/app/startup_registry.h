#pragma once
// Start-up work of each area (installing hooks, creating its windows), run by
// app_main after the main window exists, in ascending order.
namespace tessel {

using StartupFunction = void (*)();

struct StartupRegistration {
  StartupRegistration(int order, StartupFunction function);
};

void run_startup_functions();

}  // namespace tessel
