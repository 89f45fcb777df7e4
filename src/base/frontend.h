#pragma once
// What the widget-free core asks of whatever shows the graph to the user, as
// one interface: the program implements it and installs it, as it installs
// its MessageBackend. Without one (the core's tests, tessel-batch) every
// request does nothing.
#include <string>

namespace tessel {

class Frontend {
 public:
  virtual ~Frontend() = default;

  // The graph.
  virtual void redraw_graph() {}
  // The graph in a new view (zoomed, panned): nothing shown beside it changes.
  virtual void redraw_graph_view() { redraw_graph(); }
  // The graph is gone: the empty picture with the toolbar.
  virtual void show_empty_graph() {}
  // What can be done may have changed (curves came or went).
  virtual void refresh_command_state() {}
  // A long task begins, and has ended.
  virtual void begin_busy() {}
  virtual void end_busy() {}

  // What is shown beside the graph.
  // Whether the pointer's data coordinates are being shown.
  virtual bool shows_pointer_coordinates() const { return false; }
  // The pointer is at layout point (x, y) of the plot: show its data
  // coordinates.
  virtual void show_pointer_position(int x, int y) {
    (void)x;
    (void)y;
  }
  // No pointer coordinates to show any more.
  virtual void stop_pointer_coordinates() {}
  virtual void hide_legend() {}
  // The legend's entries changed: its box takes its new size, and what shows
  // the legend follows.
  virtual void legend_changed() {}
  // The graph is drawn anew: the legend shown is shown afresh.
  virtual void show_legend_afresh() {}
  // Hide the list of the curves until the graph is drawn next.
  virtual void hide_curve_list() {}
  // Refresh what shows the curves.
  virtual void refresh_curve_list() {}

  // The toolbar.
  virtual void draw_button(int index, bool pressed) {
    (void)index;
    (void)pressed;
  }
  // The help mode went on (the pointer "help" takes every click) or off.
  virtual void show_help_mode(bool on) { (void)on; }
  // Tell the user what a button does.
  virtual void explain_button(const std::string& text) { (void)text; }
  virtual void run_command(int command) { (void)command; }
  // The user asked to set up the axis at layout point (x, y).
  virtual void set_up_axis_at(int x, int y) {
    (void)x;
    (void)y;
  }

  // Annotations.
  // An annotation is pending: the next click places it (the pointer "TEXT").
  virtual void start_annotation_placement() {}
  // Placement is over.
  virtual void end_annotation_placement() {}
  // Draw every annotation over the current picture (no full redraw).
  virtual void draw_annotations() {}
  // Draw annotation `slot` once more, in white, where it is drawn.
  virtual void erase_annotation(int slot) { (void)slot; }
  // The annotation to delete: 1..count, 0 when none was picked, -1 when
  // cancelled.
  virtual int choose_annotation() { return -1; }
};

// Installs the front end in use (nullptr: the one that does nothing) and
// returns the one it replaces.
Frontend* set_frontend(Frontend* frontend);
Frontend& frontend();

}  // namespace tessel
