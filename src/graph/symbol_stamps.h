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
  // Inline for the common case of the same shape as the centre before.
  bool add(const SymbolGeometry& g) {
    const int px = g.xs[1], py = g.ys[2];
    if (last_ && static_cast<unsigned>(px) < static_cast<unsigned>(width_) &&
        static_cast<unsigned>(py) < static_cast<unsigned>(height_) && g.xs[0] - px == last_d_[0] &&
        g.xs[2] - px == last_d_[1] && g.ys[0] - py == last_d_[2] && g.ys[1] - py == last_d_[3] &&
        g.ys[3] - py == last_d_[4] && g.ys[4] - py == last_d_[5]) {
      const std::size_t bit = static_cast<std::size_t>(py) * width_ + px;
      last_->bits[bit >> 6] |= 1ull << (bit & 63);
      return true;
    }
    return add_new_shape(g);
  }

  struct Entry {
    SymbolGeometry sample;
    std::vector<std::uint64_t> bits;  // one bit a pixel, row-major
  };
  const std::unordered_map<std::uint64_t, Entry>& entries() const { return entries_; }

 private:
  bool add_new_shape(const SymbolGeometry& g);

  int width_, height_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  Entry* last_ = nullptr;
  int last_d_[6] = {};  // offsets of the shape of `last_`
};

class SymbolStamps {
 public:
  // `bands`: row bands the mask is stamped in on as many threads (0: one).
  SymbolStamps(RasterAccess& raster, int width, int height, int symbol, int bands = 0);
  // Gathers every centre of `centres`; a centre seen before adds nothing.
  void add(const SymbolCentres& centres);
  // Stamps the gathered centres into the mask (in row bands on several
  // threads when asked) and writes it in `colour`.
  void flush(Colour colour);

 private:
  struct Span {
    int dy, dx0, dx1;  // dx1 exclusive
  };
  // The centres of one shape, with its spans and the rows they reach.
  struct Shape {
    const std::vector<Span>* spans;
    int dy_min, dy_max;
    std::vector<std::uint64_t> bits;
  };
  const std::vector<Span>& spans_for(std::uint64_t key, const SymbolGeometry& sample);
  // Stamps the centres of every shape into the mask rows [y0, y1).
  void stamp_band(int y0, int y1, int& top, int& bottom);

  RasterAccess& raster_;
  int width_, height_, symbol_, bands_;
  std::vector<std::uint8_t> mask_;
  std::unordered_map<std::uint64_t, std::vector<Span>> stamps_;
  std::unordered_map<std::uint64_t, Shape> shapes_;
};

}  // namespace tessel
