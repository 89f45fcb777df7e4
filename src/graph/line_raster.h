#pragma once
// The line rule of every raster surface: the pixels of a line from (x0, y0)
// towards (x1, y1), start pixel included, end pixel left out, stepping along
// the longer direction with the integer midpoint (Bresenham) rule. A line
// whose ends coincide has no pixels.
#include <cstdlib>

namespace tessel {

template <class Plot>
void raster_line(int x0, int y0, int x1, int y1, Plot&& plot) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
  if (dx >= dy) {
    int err = 2 * dy - dx;
    int y = y0;
    for (int i = 0, x = x0; i < dx; ++i, x += sx) {
      plot(x, y);
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    int err = 2 * dx - dy;
    int x = x0;
    for (int i = 0, y = y0; i < dy; ++i, y += sy) {
      plot(x, y);
      if (err > 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

}  // namespace tessel
