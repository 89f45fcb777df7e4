// Commands of the Regression menu that run fits or change how they run.
#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "fit/fit_run.h"
#include "fit/fitted_curve.h"
#include "ui/fit/fit_commands.h"
#include "ui/fit/fit_run_window.h"

namespace tessel {
namespace {

void one_iteration(App& app) { run_fit_with_windows(app.session, 1); }
void two_iterations(App& app) { run_fit_with_windows(app.session, 2); }
void automatic_fit(App& app) { run_fit_with_windows(app.session, -2); }
void keep_fit_values_command(App& app) {
  toggle_keep_fit_values(app.session.fit_run);
  set_menu_check(Command::keep_fit_values, app.session.fit_run.keep_fit_values == 1);
}

constexpr CommandEntry kCommands[] = {
    {Command::fit_step, false, [](App& app) { set_fit_step(app.session.fit_run); }},
    {Command::one_iteration, true, &one_iteration, Usable::with_model},
    {Command::two_iterations, true, &two_iterations, Usable::with_model},
    {Command::keep_fit_values, false, &keep_fit_values_command},
    {Command::automatic_fit, true, &automatic_fit, Usable::with_model},
    {Command::fit_information, false, &show_fit_information, Usable::with_curves},
    {Command::output_resolution, false, [](App& app) { set_output_resolution(app.session.fit_run.output_resolution); }},
};

}  // namespace

CommandList fit_run_commands() { return kCommands; }
}  // namespace tessel
