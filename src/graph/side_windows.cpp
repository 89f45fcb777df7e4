#include "graph/side_windows.h"

#include "base/messages.h"
#include "base/numbers.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/toolbar.h"

namespace tessel {

SideWindows side_windows;

void reset_side_windows() {
  auto hook = std::move(side_windows.update_coordinates);
  side_windows = SideWindows{};
  side_windows.update_coordinates = std::move(hook);
}

void check_current_axis() {
  for (int c = 0; c < store.curve_count; ++c) {
    if (store.curves[c].y_axis == store.current_axis) return;
  }
  if (annotations.annotation_pending || side_windows.coordinates_window_open) {
    store.current_axis = store.current_axis == 0 ? 1 : 0;
  }
}

bool show_pointer_coordinates(int x, int y) {
  if (toolbar.button_state != 0) return false;
  if (store.curve_count <= 0 || !side_windows.coordinates_window_open) return false;
  if (!(54 < x && x < 504 && 74 < y && y < 388)) return false;
  message_text = format_number(x, 3) + " " + format_number(y, 3);
  check_current_axis();
  if (side_windows.update_coordinates) side_windows.update_coordinates();
  return true;
}

PointerCoordinates pointer_coordinates_from_message(const PlotLayout& drawn) {
  double a = 0;
  double b = 0;
  std::size_t used = 0;
  const std::string_view text = message_text;
  if (parse_leading_number(text, a, used)) b = read_number(text.substr(used));
  const int lx = static_cast<int>(a);
  const int ly = static_cast<int>(b);
  return {format_number(drawn.unmap_x(lx), 7), format_number(drawn.unmap_y(ly, store.current_axis), 7)};
}

}  // namespace tessel
