#include "graph/side_windows.h"

#include "base/frontend.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"

namespace tessel {

void check_current_axis(CurveStore& store, const Annotations& annotations) {
  for (int c = 0; c < store.curve_count; ++c) {
    if (store.curves[c].y_axis == store.current_axis) return;
  }
  if (annotations.annotation_pending || frontend().shows_pointer_coordinates()) {
    store.current_axis = store.current_axis == 0 ? 1 : 0;
  }
}

bool show_pointer_coordinates(CurveStore& store, const Annotations& annotations, int x, int y) {
  if (store.curve_count <= 0 || !frontend().shows_pointer_coordinates()) return false;
  if (!(54 < x && x < 504 && 74 < y && y < 388)) return false;
  check_current_axis(store, annotations);
  frontend().show_pointer_position(x, y);
  return true;
}

PointerCoordinates pointer_coordinates_at(const PlotLayout& drawn, int y_axis, int x, int y) {
  return {format_number(drawn.unmap_x(x), 7), format_number(drawn.unmap_y(y, y_axis), 7)};
}

}  // namespace tessel
