#pragma once
// What the widget-free core asks of the windows. The program installs these;
// the core and its tests run without them (an empty hook does nothing).
#include <functional>

namespace tessel {

struct UiHooks {
  std::function<void()> redraw_graph;             // full redraw of the graph
  std::function<void()> erase_window;             // white window with the toolbar
  std::function<void()> refresh_menu_state;
  std::function<void()> close_coordinates_window; // also unchecks its menu item
  std::function<void()> close_legend_window;      // also unchecks its menu item
  std::function<void()> close_curves_box_wanted;  // close it, reopen at next drawing
  std::function<void()> refresh_curves_box;       // the graph drawing shows the box afresh when wanted
  std::function<void()> legend_changed;           // legend box size and window refresh
  std::function<void()> show_wait_cursor;
  std::function<void()> show_arrow_cursor;
};

UiHooks& ui_hooks();

// Calls the hook when it is installed.
inline void call_hook(const std::function<void()>& hook) {
  if (hook) hook();
}

}  // namespace tessel
