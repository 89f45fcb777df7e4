#pragma once
// The commands of the Regression menu, each list next to its handlers.
#include "app/command_registry.h"

namespace tessel {

CommandList fit_run_commands();         // run fits, step, Keep fit values, fit information, resolution
CommandList model_commands();           // choose and clear the fit model
CommandList fit_statistics_commands();  // fit statistics and residuals

}  // namespace tessel
