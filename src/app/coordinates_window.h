#pragma once
// The coordinates window "Coordinates:" (template SHOWXY): the data
// coordinates of the pointer while it moves over the plot, in statics 1000
// (x) and 1001 (y). Command 351 opens and closes it.
class QDialog;

namespace tessel {

struct App;

// Installs the window's hooks (start-up).
void install_coordinates_window(App&);
void toggle_coordinates_window(App&);
void close_coordinates_window();  // also unchecks 351
// The open window, nullptr while it is closed.
QDialog* coordinates_window();

}  // namespace tessel
