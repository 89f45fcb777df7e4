#pragma once
// Start-up work of each area (installing hooks, creating its windows), run by
// app_main after the main window exists, in ascending order.
namespace tessel {

struct App;

using StartupFunction = void (*)(App&);

struct StartupRegistration {
  StartupRegistration(int order, StartupFunction function);
};

void run_startup_functions(App& app);

}  // namespace tessel
