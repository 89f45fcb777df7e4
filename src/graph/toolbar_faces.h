#pragma once
// Drawing of the toolbar and of the empty graph frame under it. The button
// faces are the program's own: a raised (released) or sunken (pressed) bevel
// with the button's picture, drawn through the Surface like everything else.
#include "graph/surface.h"

namespace tessel {

constexpr int kButtonFaceWidth = 27;
constexpr int kButtonFaceHeight = 28;
constexpr int kButtonTop = 3;

// The grey strip with its white and black lines and the twelve released buttons,
// in device pixels of the surface.
void draw_toolbar(Surface& surface);
// Button `index` at (27 * index, 3), released or pressed.
void draw_button(Surface& surface, int index, bool pressed);
// The face alone with its top-left corner at (left, top).
void draw_button_face(Surface& surface, int index, bool pressed, int left, int top);

// White window, the white plot rectangle with the black X and Y axis lines,
// then the toolbar. Shows the wait cursor meanwhile and closes the Curves box
// (it reopens with the next drawing of the graph).
void draw_empty_frame(Surface& surface);

}  // namespace tessel
