#pragma once
// The toolbar on the graph window: mouse events of the graph window go to
// the toolbar's state machine, pressed and released faces are drawn into the
// window's picture, and the help mode shows its own pointer.
#include <QCursor>
#include <string>

namespace tessel {

struct App;

// Connects the toolbar to the graph window and the command table (start-up).
void install_toolbar(App&);
// The help-mode pointer, from the resource cursors/help.xpm.
QCursor help_cursor();
// On: the help pointer with the mouse captured; off: released, arrow.
void help_pointer(App&, bool on);
// The box "Help" with a button's help text.
void show_help_box(const std::string& text);

}  // namespace tessel
