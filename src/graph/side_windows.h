#pragma once
// The state of the two small windows beside the graph (the Curves box and the
// coordinates window) that the widget-free code reads, and the rules that do
// not need a window: which Y axis is current, and what the coordinates window
// shows for a pointer position.
#include <string>

#include "graph/plot_layout.h"

namespace tessel {

struct SideWindows {
  int curves_box_wanted = 1;   // show the Curves box whenever the graph is drawn
  int curves_box_x = 406;      // screen position of the box's top-left corner
  int curves_box_y = 276;
  bool curves_box_open = false;
  bool coordinates_window_open = false;
};
extern SideWindows side_windows;
void reset_side_windows();  // start-up values

// Keeps the current Y axis on an axis that has curves while an annotation is
// waiting to be placed or the coordinates window is open.
void check_current_axis();

// The pointer at layout point (x, y) moved: while no toolbar button is held,
// curves are loaded, the coordinates window is open and the point lies inside
// the plot (54 < x < 504, 74 < y < 388), the front end is told the point.
// Returns true when it was.
bool show_pointer_coordinates(int x, int y);

// What the coordinates window shows for layout point (x, y): the data
// coordinates on the X axis and the current Y axis of the drawn layout, 7
// digits each.
struct PointerCoordinates {
  std::string x;
  std::string y;
};
PointerCoordinates pointer_coordinates_at(const PlotLayout& drawn, int x, int y);

}  // namespace tessel
