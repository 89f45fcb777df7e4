#pragma once
// The graph under the hand: a left drag inside the plot zooms to the
// rectangle it draws (a drag of a few pixels stays a click), the wheel zooms
// around the pointer (Ctrl: X only, Shift: Y only), a middle or right drag
// and the arrow keys pan, Backspace goes back through the earlier views and
// Home or Escape returns to automatic scaling (commands 4201 and 4202).
// A change of view redraws the graph but leaves the side windows as they are.
#include "app/command_registry.h"

namespace tessel {

struct App;

constexpr int kRoundNumbersCommand = number(Command::round_numbers);
constexpr int kPreviousViewCommand = number(Command::previous_view);
constexpr int kWholeGraphCommand = number(Command::whole_graph);

// Pixels the pointer may move between press and release and still click.
constexpr int kClickSlop = 4;
// Range factor of one wheel notch towards the user (zoom out); away from the
// user the range shrinks by its inverse.
constexpr double kWheelZoomOut = 1.25;
// Share of the plot an arrow key moves the view by.
constexpr double kArrowShare = 0.1;

// Installs the mouse handler and the arrow keys (start-up).
void install_view_controller(App&);
// Round numbers, Previous view and Whole graph.
CommandList view_commands();

// The commands and keys, also for tests.
void previous_view(App&);
void whole_graph_view(App&);
void pan_view_by_share(App& app, double right, double up);
void round_numbers_command(App&);
// Views remembered for Backspace, and forgetting them.
int remembered_view_count();
void forget_views();

}  // namespace tessel
