#pragma once
// Thick clouds of one curve's crosses. A cross is a few thin strokes; where
// a curve's crosses pile up, their strokes pass over every spot of a region
// again and again, and the region is drawn as a few filled rectangles in the
// pen's colour while the crosses lying wholly inside it, with the clearance,
// are left out (as for filled symbols, symbol_cover.h).
//
// A thin stroke is drawn by each renderer in its own way (where its ends
// round to, which pixel a slanted step takes), so one stroke passing a spot
// does not make the spot certain. A device point counts as painted when at
// least `layers` distinct strokes trace it, a stroke tracing the points
// nearest its centre line (at most half a unit away across its run) but not
// its two end points; the cores keep the clearance from every point traced
// fewer times.
#include <cstdint>
#include <span>
#include <vector>

#include "graph/symbol_cover.h"
#include "graph/symbol_set.h"

namespace tessel {

// The crosses: diagonal, upright and both.
bool symbol_is_cross(int symbol);

// Traced twice is not enough: libwmf drawing a page at the page's own
// resolution left a point unpainted that two strokes trace. Four leaves a
// margin over the three that sufficed everywhere tried.
constexpr int kStrokeLayers = 4;

// The crosses of shape `symbol` given by their keys in parts, as
// cover_symbols. The keys of one part are distinct (a curve's part gives
// each symbol once); a key met again in another part is counted once.
SymbolCover cover_strokes(const std::vector<std::span<const SymbolKey>>& parts, int symbol, int clearance,
                          int layers = kStrokeLayers, std::int64_t max_cells = 6'000'000);

}  // namespace tessel
