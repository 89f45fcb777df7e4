#pragma once
// An optional capability of a Surface that draws into a pixel raster. The
// curve painter uses it to paint large curves quickly: symbols of one colour
// are gathered into a coverage mask and written in one go, which leaves the
// same pixels as drawing them one by one.
#include <cstdint>
#include <memory>

#include "graph/surface.h"

namespace tessel {

class RasterAccess {
 public:
  virtual ~RasterAccess() = default;
  // Sets every pixel of the rectangle (left, top, width x height) whose mask
  // byte is non-zero to `colour`; the mask is row-major, `width` bytes a row.
  // Pixels outside the surface are ignored.
  virtual void fill_mask(const std::uint8_t* mask, int left, int top, int width, int height,
                         Colour colour) = 0;
  // A white surface of the given size that rasterises exactly as this one
  // (same pens, fills and line rule); it also offers RasterAccess.
  virtual std::unique_ptr<Surface> make_scratch(int width, int height) = 0;
  virtual Colour pixel(int x, int y) = 0;
};

}  // namespace tessel
