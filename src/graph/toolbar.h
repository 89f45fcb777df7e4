#pragma once
// The toolbar along the top of the main window: twelve buttons painted by the
// window itself and hit-tested where they are drawn, the press/move/release
// state machine and the help mode in which a click explains a button instead
// of running it.
//
// This part knows nothing of windows: what a button does to the screen and to
// the rest of the program goes through the Frontend.
#include <string>

#include "graph/graph_parts.h"
#include "graph/coordinates.h"

namespace tessel {

constexpr int kButtonCount = 12;
constexpr int kButtonPitch = 27;     // pixels between the left edges of two buttons
constexpr int kToolbarHeight = 34;   // pixel rows of the grey strip
constexpr int kHelpButton = 11;

// The pixel rule of the client area (W = width / 20, H = height / 20). A client
// area narrower or lower than 20 pixels would give 0; it is taken as 1 so that
// the mouse handling never divides by zero.
using LayoutScale = PixelScale;
LayoutScale layout_scale(int client_width, int client_height);

struct LayoutPoint {
  int x = 0;
  int y = 0;
};
// Pointer pixel -> layout point: x * 32 / W and y * 24 / H, truncated.
LayoutPoint layout_point(int pixel_x, int pixel_y, LayoutScale scale);

// A pointer position in pixels of the client area.
struct PointerPixel {
  int x = 0;
  int y = 0;
};

// The button under the pointer, or -1: button i when 27 i < x < 27 (i + 1)
// and 1 < y < 31, the columns and rows its face is drawn on at every window
// size. (In layout units this is (864 / W) i < x < (864 / W)(i + 1) and
// 1 < y < 744 / H, which names the same pixels only while W = 32 and H = 24;
// at other sizes that formula drifts away from the drawn faces, up to a whole
// button at 1024 pixels, so the toolbar tests the pixels themselves.)
int button_at(PointerPixel p);
bool on_button(int index, PointerPixel p);
// The strip that holds the buttons: x < 324 and 1 < y < 31.
bool in_toolbar_strip(PointerPixel p);
// The same strip in layout units, x < 12 * (864 / W) and 1 < y < 744 / H, for
// callers that only have the layout point (annotation placement).
bool in_toolbar_band(LayoutPoint p, LayoutScale scale);

// The state of the press/move/release machine; the window that shows the
// toolbar owns it.
struct ToolbarState {
  int button_state = 0;  // 0 none held, 1 held and pointer on it, -1 held but pointer off it
  int held_button = 0;
  bool help_mode = false;
  bool button_busy = false;
};

// The help text of button 0..10; "" for the help button.
std::string button_help_text(int index);
// The command a button sends, or 0 for the axis and help buttons.
int button_command(int index);

// Mouse events at a pointer pixel; `scale` converts it to layout units for
// the coordinates display. Each returns true when the toolbar consumed the
// event, false when it belongs to the graph.
// `graph` is the graph the window shows (a press on the strip drops its
// pending annotation; a move shows the pointer's coordinates).
bool toolbar_left_down(ToolbarState& state, const GraphParts& graph, PointerPixel p);
bool toolbar_pointer_move(ToolbarState& state, const GraphParts& graph, PointerPixel p, LayoutScale scale);
// The release point counts as a last move: a release away from the held
// button runs nothing even when no move was reported in between.
bool toolbar_left_up(ToolbarState& state, const GraphParts& graph, PointerPixel p, LayoutScale scale);

// What a release on button `index` runs; the axis buttons need curves in `store`.
void press_button_action(ToolbarState& state, const CurveStore& store, int index);
void switch_help_mode_off(ToolbarState& state);

}  // namespace tessel
