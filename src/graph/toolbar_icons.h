#pragma once
// The pictures on the twelve toolbar buttons, as pixel art: one character a
// pixel, '.' for a pixel that shows the button face.
#include <array>

#include "graph/surface.h"

namespace tessel {

constexpr int kIconSize = 18;

using IconArt = std::array<const char*, kIconSize>;

// The picture of button `index` (0..11).
const IconArt& toolbar_icon(int index);
// The colour of a pixel-art character; false for '.' and unknown characters.
bool icon_colour(char code, Colour& colour);

}  // namespace tessel
