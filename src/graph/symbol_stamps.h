#pragma once
// Paints many symbols of one colour on a raster surface at once. A symbol's
// pixels depend only on where its offset points fall relative to its centre
// pixel, so each such shape is drawn once on a scratch surface of the same
// kind ("stamp") and then copied into a coverage mask at every centre; the
// mask is written to the surface in one go. As everything of one curve has
// one colour, the order of drawing does not matter and the result equals
// drawing every symbol in turn.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/raster_access.h"
#include "graph/symbols.h"

namespace tessel {

class SymbolStamps {
 public:
  SymbolStamps(RasterAccess& raster, int width, int height, int symbol);
  // False when the shape is too large for a stamp; draw it directly then.
  bool add(const SymbolGeometry& g);
  // Writes the gathered symbols in `colour` and starts afresh.
  void flush(Colour colour);

 private:
  struct Span {
    int dy, dx0, dx1;  // dx1 exclusive
  };
  struct Stamp {
    std::vector<Span> spans;
    std::vector<std::uint64_t> seen;  // centres already stamped, one bit a pixel
  };
  Stamp& stamp_for(std::uint64_t key, const SymbolGeometry& g);

  RasterAccess& raster_;
  int width_, height_, symbol_;
  std::vector<std::uint8_t> mask_;
  int top_ = 0, bottom_ = -1;  // rows of the mask in use
  std::unordered_map<std::uint64_t, Stamp> stamps_;
  std::uint64_t last_key_ = ~0ull;
  Stamp* last_stamp_ = nullptr;
};

}  // namespace tessel
