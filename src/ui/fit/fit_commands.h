#pragma once
// The commands of the Regression menu, each list next to its handlers, and
// the fit's start-up step.
#include "app/command_registry.h"

namespace tessel {

struct App;

CommandList fit_run_commands();         // run fits, step, Keep fit values, fit information, resolution
CommandList model_commands();           // choose and clear the fit model
CommandList fit_statistics_commands();  // fit statistics and residuals

// The singular-matrix box of the windowed program (start-up).
void install_singular_matrix_box(App&);

}  // namespace tessel
