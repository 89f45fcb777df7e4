#pragma once
// The rules of the coordinates window that do not need a window: which Y
// axis is current, and what it shows for a pointer position. Whether it is
// open the Frontend tells.
#include <string>

#include "graph/annotations.h"
#include "graph/plot_layout.h"

namespace tessel {

// Keeps the current Y axis on an axis that has curves while an annotation is
// waiting to be placed or the coordinates window is open.
void check_current_axis(CurveStore& store, const Annotations& annotations);

// The pointer at layout point (x, y) moved with no toolbar button held: while
// curves are loaded, the coordinates window is open and the point lies inside
// the plot (54 < x < 504, 74 < y < 388), the front end is told the point.
// Returns true when it was.
bool show_pointer_coordinates(CurveStore& store, const Annotations& annotations, int x, int y);

// What the coordinates window shows for layout point (x, y): the data
// coordinates on the X axis and on Y axis `y_axis` (the current one) of the
// drawn layout, 7 digits each.
struct PointerCoordinates {
  std::string x;
  std::string y;
};
PointerCoordinates pointer_coordinates_at(const PlotLayout& drawn, int y_axis, int x, int y);

}  // namespace tessel
