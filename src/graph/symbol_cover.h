#pragma once
// Thick clouds of one curve's filled symbols. Where symbols pile up so that
// every spot of a region lies inside some symbol with room to spare, the
// region is drawn as a few filled rectangles and the symbols lying wholly
// inside it, with the same clearance, are left out. The ground painted stays
// exactly the same: the rectangles lie inside the symbols' union, and the
// symbols left out lie inside the rectangles, their outlines included. The
// clearance keeps it so for a renderer's pixels as well, as long as a pixel
// is no larger than the clearance.
#include <cstdint>
#include <span>
#include <vector>

#include "graph/symbol_set.h"

namespace tessel {

// Device units: x in [left, right), y in [top, bottom).
struct CellRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct SymbolCover {
  std::vector<CellRect> cores;  // filled with the symbols' pen and brush
  // hidden[p][i]: key i of part p lies inside the cores; empty when none does.
  std::vector<std::vector<std::uint8_t>> hidden;
};

// True for the polygons (square, triangles, diamond) and, where ellipses are
// filled, the circle; the crosses are lines.
bool symbol_fills(int symbol, bool ellipses_filled);

// The symbols of shape `symbol` (one that fills) given by their keys in parts (a key may come
// more than once); `clearance` in device units, at least 1. Cells of the
// coverage grid are grown beyond one device unit when the symbols spread
// over more than `max_cells` units.
SymbolCover cover_symbols(const std::vector<std::span<const SymbolKey>>& parts, int symbol, int clearance,
                          std::int64_t max_cells = 6'000'000);

}  // namespace tessel
