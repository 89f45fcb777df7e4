#pragma once
// The coordinates window "Coordinates:" (template SHOWXY): the data
// coordinates of the pointer while it moves over the plot, in statics 1000
// (x) and 1001 (y). Command 351 opens and closes it.
#include "app/command_registry.h"

class QDialog;

namespace tessel {

struct App;
struct CurveStore;

void toggle_coordinates_window(App&);
// Shows the data coordinates of layout point (x, y), on the current Y axis of
// `store`, while the window is open.
void show_coordinates_in_window(const CurveStore& store, int x, int y);
void close_coordinates_window();  // also unchecks 351
// The open window, nullptr while it is closed.
QDialog* coordinates_window();
// Command 351.
CommandList coordinates_window_commands();

}  // namespace tessel
