#pragma once
// Paints many symbols of one colour on a raster surface at once. A symbol's
// pixels depend only on where its offset points fall relative to its centre
// pixel (its "shape key"), so each shape is drawn once on a scratch surface of
// the same kind ("stamp") and copied into a coverage mask at every centre that
// uses it; the mask is written to the surface in one go. As everything of one
// curve has one colour, the order of drawing does not matter and the result
// equals drawing every symbol in turn.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graph/raster_access.h"
#include "graph/symbols.h"

namespace tessel {

// The centres of one part of a curve's points, gathered per shape key (plain
// computation, safe to run on several threads at once).
class SymbolCentres {
 public:
  SymbolCentres(int width, int height) : width_(width), height_(height) {}
  // False when the shape is too large for a stamp (draw it directly then).
  bool add(const SymbolGeometry& g);

  struct Entry {
    SymbolGeometry sample;
    std::vector<std::uint64_t> bits;  // one bit a pixel, row-major
  };
  const std::unordered_map<std::uint64_t, Entry>& entries() const { return entries_; }

 private:
  int width_, height_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::uint64_t last_key_ = ~0ull;
  Entry* last_ = nullptr;
  SymbolGeometry previous_;
  bool have_previous_ = false;
};

class SymbolStamps {
 public:
  SymbolStamps(RasterAccess& raster, int width, int height, int symbol);
  // Stamps every centre of `centres` into the mask.
  void add(const SymbolCentres& centres);
  // Writes the mask in `colour`.
  void flush(Colour colour);

 private:
  struct Span {
    int dy, dx0, dx1;  // dx1 exclusive
  };
  const std::vector<Span>& spans_for(std::uint64_t key, const SymbolGeometry& sample);

  RasterAccess& raster_;
  int width_, height_, symbol_;
  std::vector<std::uint8_t> mask_;
  int top_ = 0, bottom_ = -1;  // rows of the mask in use
  std::unordered_map<std::uint64_t, std::vector<Span>> stamps_;
};

}  // namespace tessel
