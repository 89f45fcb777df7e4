#pragma once
// The Curves box "Curves" (template FILES): a small window beside the graph
// listing the loaded sets with their numbers, samples and names. It is shown
// afresh with every drawing of the graph while it is wanted (command 1251).
#include "app/command_registry.h"

class QWidget;

namespace tessel {

struct App;

// What the box remembers for the run; the App holds it.
struct CurvesBoxState {
  bool wanted = true;  // show the box whenever the graph is drawn
  int x = 406;         // screen position of the box's top-left corner
  int y = 276;
  bool open = false;
};

// Opens the box when it is closed, closes it when it is open ("No curves
// loaded" without curves).
void toggle_curves_box(App&);
// Command 1251: inverts the wish to see the box, then opens or closes it.
void view_curves_box_command(App&);
// Closes an open box but keeps the wish, so that the next drawing reopens it.
void close_curves_box_keeping_wish(App&);
// What the graph drawing calls: an open box, or a closed one that is wanted,
// goes through the toggle.
void refresh_curves_box(App&);
// The open box, nullptr while it is closed.
QWidget* curves_box(const App&);
// The Curves box on and off.
CommandList curves_box_commands();

}  // namespace tessel
