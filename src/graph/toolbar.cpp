#include "graph/toolbar.h"

#include <array>

#include "base/command_ids.h"
#include "base/frontend.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "graph/annotation_editing.h"
#include "graph/side_windows.h"

namespace tessel {

namespace {

struct ButtonEntry {
  int command;  // 0: no command
  const char* help;
};

// Buttons 8 and 9 open the axis setup themselves; 11 is the help button.
constexpr std::array<ButtonEntry, kButtonCount> kButtons{{
    {number(Command::load_file), "Loads a set of data from an ASCII file."},
    {number(Command::save_file), "Saves a given set of data."},
    {number(Command::print_graph), "Prints the current graph."},
    {number(Command::fit_information), "Shows information about the current fitting session."},
    {number(Command::select_color), "Selects the default colors for curves in the current graph."},
    {number(Command::select_symbol), "Selects the default symbols for curves on the current graph."},
    {number(Command::font), "Selects font attributes."},
    {number(Command::grid), "Activates/deactivates the grid."},
    {0, "Changes X-axis configuration."},
    {0, "Changes Y-axis configuration."},
    {number(Command::delete_graph), "Deletes the current graph."},
    {0, ""},
}};

constexpr int kNoCurvesLoaded = 30;

constexpr int kLastButtonRow = 31;  // exclusive: the faces are drawn on rows 3 .. 30

bool in_button_rows(PointerPixel p) { return 1 < p.y && p.y < kLastButtonRow; }

// Clears button_busy however the action ends.
struct BusyGuard {
  explicit BusyGuard(ToolbarState& state) : state_(state) { state_.button_busy = true; }
  ~BusyGuard() { state_.button_busy = false; }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  ToolbarState& state_;
};

void axis_button(const CurveStore& store, int x, int y) {
  if (store.curve_count > 0) {
    frontend().set_up_axis_at(x, y);
  } else {
    show_notice(kNoCurvesLoaded);
  }
}

}  // namespace

LayoutScale layout_scale(int client_width, int client_height) {
  LayoutScale s = PixelScale::for_client(client_width, client_height);
  if (s.w < 1) s.w = 1;
  if (s.h < 1) s.h = 1;
  return s;
}

LayoutPoint layout_point(int pixel_x, int pixel_y, LayoutScale scale) {
  return {pixel_x * 32 / scale.w, pixel_y * 24 / scale.h};
}

bool on_button(int index, PointerPixel p) {
  return kButtonPitch * index < p.x && p.x < kButtonPitch * (index + 1) && in_button_rows(p);
}

int button_at(PointerPixel p) {
  for (int i = 0; i < kButtonCount; ++i) {
    if (on_button(i, p)) return i;
  }
  return -1;
}

bool in_toolbar_strip(PointerPixel p) { return p.x < kButtonCount * kButtonPitch && in_button_rows(p); }

bool in_toolbar_band(LayoutPoint p, LayoutScale scale) {
  // 864 = 27 * 32 and 744 = 31 * 24: the button pitch and the last row in layout units.
  return p.x < kButtonCount * (864 / scale.w) && 1 < p.y && p.y < 744 / scale.h;
}

std::string button_help_text(int index) {
  if (index < 0 || index >= kButtonCount) return "";
  return kButtons[index].help;
}

int button_command(int index) {
  if (index < 0 || index >= kButtonCount) return 0;
  return kButtons[index].command;
}

void switch_help_mode_off(ToolbarState& toolbar) {
  if (!toolbar.help_mode) return;
  toolbar.help_mode = false;
  frontend().show_help_mode(false);
}

bool toolbar_left_down(ToolbarState& toolbar, const GraphParts& graph, PointerPixel p) {
  if (in_toolbar_strip(p)) {
    cancel_annotation(graph.annotations);
    const int i = button_at(p);
    if (i >= 0) {
      toolbar.button_state = 1;
      toolbar.held_button = i;
      frontend().draw_button(i, true);
    }
    // A press on the strip between two buttons does nothing else; in
    // particular it leaves the help mode on.
    return true;
  }
  if (toolbar.help_mode) {
    switch_help_mode_off(toolbar);
    return true;
  }
  return false;
}

bool toolbar_pointer_move(ToolbarState& toolbar, const GraphParts& graph, PointerPixel p, LayoutScale scale) {
  const bool on_held = on_button(toolbar.held_button, p);
  if (toolbar.button_state == -1) {
    if (on_held) {
      toolbar.button_state = 1;
      frontend().draw_button(toolbar.held_button, true);
    }
    return true;
  }
  if (toolbar.button_state == 1) {
    if (!on_held) {
      toolbar.button_state = -1;
      frontend().draw_button(toolbar.held_button, false);
    }
    return true;
  }
  const LayoutPoint layout = layout_point(p.x, p.y, scale);
  show_pointer_coordinates(graph.store, graph.annotations, layout.x, layout.y);
  return false;
}

bool toolbar_left_up(ToolbarState& toolbar, const GraphParts& graph, PointerPixel p, LayoutScale scale) {
  if (toolbar.button_state != 0) toolbar_pointer_move(toolbar, graph, p, scale);
  if (toolbar.button_state == 1) {
    toolbar.button_state = 0;
    frontend().draw_button(toolbar.held_button, false);
    press_button_action(toolbar, graph.store, toolbar.held_button);
    return true;
  }
  if (toolbar.button_state == -1) {
    toolbar.button_state = 0;
    return true;
  }
  return false;
}

void press_button_action(ToolbarState& toolbar, const CurveStore& store, int index) {
  if (index < 0 || index >= kButtonCount) return;
  if (toolbar.button_busy) return;
  BusyGuard busy(toolbar);

  if (index == kHelpButton) {
    if (toolbar.help_mode) {
      switch_help_mode_off(toolbar);
    } else {
      frontend().show_help_mode(true);
      toolbar.help_mode = true;
    }
    return;
  }
  if (toolbar.help_mode) {
    switch_help_mode_off(toolbar);
    frontend().explain_button(button_help_text(index));
    return;
  }
  switch (index) {
    case 8:
      axis_button(store, 80, 388);  // on the X axis
      break;
    case 9:
      axis_button(store, 55, 80);   // on the Y axis
      break;
    default:
      frontend().run_command(kButtons[index].command);
      break;
  }
}

}  // namespace tessel
