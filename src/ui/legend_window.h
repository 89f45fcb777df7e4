#pragma once
// The floating legend box window "Legend Box": one row per legend entry with
// the sample of the entry's set and its text. It opens where the user last
// left it and is rebuilt (closed and opened) at every full redraw.
class QWidget;

namespace tessel {

struct App;
struct GraphSession;

// Command 1250: "No curves loaded", "There is no annotation" without
// entries; otherwise opens or closes the window.
void toggle_legend_box(App&);
bool legend_window_open();
// The window while it is open, else nullptr.
QWidget* legend_window();
// Closes it when open (unchecking 1250).
void close_legend_box();
// Closes and reopens it when open, so that it takes the new size and rows
// (an emptied list leaves it closed).
void refresh_legend_box(GraphSession& session);

// The legend entries changed: the box takes its new size, and an open
// window is rebuilt.
void legend_entries_changed(GraphSession& session);

}  // namespace tessel
