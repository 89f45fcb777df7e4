#include "graph/symbol_cover.h"

#include <algorithm>
#include <cmath>

#include "graph/cover_grid.h"
#include "graph/symbols.h"

namespace tessel {

namespace {

int floor_half(int a, int b) { return static_cast<int>(std::floor((a + b) / 2.0)); }
int ceil_half(int a, int b) { return static_cast<int>(std::ceil((a + b) / 2.0)); }

// The units lying wholly inside the fill of the symbol: a rectangle
// inscribed in the shape.
Box inner_box(const SymbolGeometry& g, int shape) {
  const auto& x = g.xs;
  const auto& y = g.ys;
  switch (shape) {
    case 0: return {x[0], y[1], x[2], y[3]};
    case 1: return {ceil_half(x[0], x[1]), y[1], floor_half(x[1], x[2]), floor_half(y[1], y[3])};
    case 3: {
      // The ellipse of the box [x0, x2) x [y1, y3) lies on x0 .. x2 - 1; a
      // unit less all round, as players round its outline differently.
      const double cx = (x[0] + x[2] - 1) / 2.0, cy = (y[1] + y[3] - 1) / 2.0;
      const double hx = ((x[2] - 1 - x[0]) / 2.0 - 1) / std::sqrt(2.0);
      const double hy = ((y[3] - 1 - y[1]) / 2.0 - 1) / std::sqrt(2.0);
      if (hx <= 0 || hy <= 0) return {0, 0, 0, 0};
      return {static_cast<int>(std::ceil(cx - hx)), static_cast<int>(std::ceil(cy - hy)),
              static_cast<int>(std::floor(cx + hx)), static_cast<int>(std::floor(cy + hy))};
    }
    case 4:
      return {ceil_half(x[0], x[1]), ceil_half(y[0], y[2]), floor_half(x[1], x[2]), floor_half(y[2], y[4])};
    default: return {ceil_half(x[0], x[1]), ceil_half(y[1], y[3]), floor_half(x[1], x[2]), y[3]};
  }
}

}  // namespace

bool symbol_fills(int symbol, bool ellipses_filled) {
  const int shape = symbol_shape(symbol);
  return shape == 0 || shape == 1 || shape == 4 || shape == 7 || (shape == 3 && ellipses_filled);
}

SymbolCover cover_symbols(const std::vector<std::span<const SymbolKey>>& parts, int symbol, int clearance,
                          std::int64_t max_cells) {
  SymbolCover cover;
  const int shape = symbol_shape(symbol);
  if (!symbol_fills(symbol, true)) return cover;
  clearance = std::max(clearance, 1);

  CoverGrid grid(0, 0, 1, 0, 0);
  int reach = 0;
  if (!CoverGrid::fit(parts, shape, clearance, max_cells, grid, reach)) return cover;
  for (const auto& part : parts)
    for (const SymbolKey& key : part) grid.add_box(grid.inner(inner_box(symbol_of_key(key), shape)));
  grid.resolve();
  return cover_from_grid(grid, reach, parts, shape);
}

}  // namespace tessel
