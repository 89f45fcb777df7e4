#pragma once
// What the widget-free core asks of the program's windows, as one interface:
// the program implements it and installs it, as it installs its
// MessageBackend. Without one (the core's tests, tessel-batch) every request
// does nothing.
#include <string>

namespace tessel {

class Frontend {
 public:
  virtual ~Frontend() = default;

  // The graph.
  virtual void redraw_graph() {}
  virtual void erase_window() {}  // white window with the toolbar
  virtual void refresh_menu_state() {}
  virtual void show_wait_cursor() {}
  virtual void show_arrow_cursor() {}

  // The side windows.
  virtual bool coordinates_window_open() const { return false; }
  virtual void close_coordinates_window() {}  // also unchecks its menu item
  // The pointer is at layout point (x, y) of the plot.
  virtual void show_coordinates(int x, int y) {
    (void)x;
    (void)y;
  }
  virtual void close_legend_window() {}       // also unchecks its menu item
  virtual void legend_changed() {}            // legend box size and window refresh
  virtual void refresh_legend_window() {}     // close and reopen it when open
  virtual void close_curves_box_wanted() {}   // close it, reopen at the next drawing
  virtual void refresh_curves_box() {}        // shown afresh when wanted

  // The toolbar.
  virtual void draw_button(int index, bool pressed) {
    (void)index;
    (void)pressed;
  }
  // On: capture the mouse and show the cursor "help"; off: release it, arrow.
  virtual void help_cursor(bool on) { (void)on; }
  virtual void show_button_help(const std::string& text) { (void)text; }  // box "Help", information icon
  virtual void run_command(int command) { (void)command; }
  virtual void open_axis_setup(int x, int y) {  // layout point
    (void)x;
    (void)y;
  }

  // Annotations.
  // An annotation is pending: capture the mouse and show the "TEXT" cursor.
  virtual void start_annotation_placement() {}
  // Placement is over: release the mouse, arrow cursor.
  virtual void end_annotation_placement() {}
  // Draw every annotation over the current picture (no full redraw).
  virtual void draw_annotations() {}
  // Draw annotation `slot` once more, in white, where it is drawn.
  virtual void erase_annotation(int slot) { (void)slot; }
  // The annotation to delete: 1..count, 0 when no line was selected, -1 when
  // cancelled.
  virtual int choose_annotation() { return -1; }
};

// Installs the front end in use (nullptr: the one that does nothing) and
// returns the one it replaces.
Frontend* set_frontend(Frontend* frontend);
Frontend& frontend();

}  // namespace tessel
