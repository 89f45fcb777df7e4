#pragma once
// The one drawing interface of the program. The window, the printer, the
// preview, PDF/SVG/PNG pictures and the Windows metafile writer all implement
// it, so that every picture of the graph is drawn by the same code.
//
// Coordinates are integer device units of the surface. Lines follow the
// classic raster rule: line_to draws from the current position up to, but not
// including, the end point, which becomes the new current position.
#include <cstdint>
#include <string>
#include <string_view>

namespace tessel {

using Colour = std::uint32_t;  // 0x00BBGGRR

struct SurfacePoint {
  int x = 0;
  int y = 0;
};

struct TextSize {
  int width = 0;
  int height = 0;
};

struct PenSpec {
  enum class Style { Solid, Dash, Dot, None };
  Style style = Style::Solid;
  int width = 1;  // 0 and 1 both mean one device pixel
  Colour colour = 0;
};

struct BrushSpec {
  enum class Style { Solid, Hollow };
  Style style = Style::Solid;
  Colour colour = 0x00FFFFFF;
};

struct FontSpec {
  std::string face = "Times New Roman";
  int height = 16;      // cell height in device units
  int width = 8;        // average character width; half the height by convention
  int weight = 400;     // 400 normal, 700 bold, 800 extra bold
  bool italic = false;
  int escapement = 0;   // tenths of a degree, counter-clockwise; 900 = rotated up
  bool ansi_charset = true;
};

class Surface {
 public:
  virtual ~Surface() = default;

  virtual void set_pen(const PenSpec& pen) = 0;
  virtual void set_brush(const BrushSpec& brush) = 0;
  virtual void set_font(const FontSpec& font) = 0;
  virtual void set_text_colour(Colour colour) = 0;
  // Opaque text fills its cell with the background colour first.
  virtual void set_background(bool opaque, Colour colour) = 0;

  virtual void move_to(int x, int y) = 0;
  virtual void line_to(int x, int y) = 0;
  // Filled with the brush and outlined with the pen.
  virtual void polygon(const SurfacePoint* points, int count) = 0;
  virtual void ellipse(int left, int top, int right, int bottom) = 0;
  virtual void rectangle(int left, int top, int right, int bottom) = 0;
  // (x, y) is the top-left corner of the text cell (before rotation).
  virtual void text_out(int x, int y, std::string_view text) = 0;
  virtual TextSize text_extent(std::string_view text) = 0;
  virtual void set_pixel(int x, int y, Colour colour) = 0;

  // Size of the drawable area in device units.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // False where the readers of what the surface writes may outline an
  // ellipse without filling it (libwmf does so with metafiles): a picture
  // then must not count on an ellipse's inside being painted.
  virtual bool fills_ellipses() const { return true; }
};

}  // namespace tessel
