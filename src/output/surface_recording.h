#pragma once
// A recording of drawing calls that can be played onto any surface later:
// the page picture is drawn once and then played onto the printer or into
// the window for the preview. Text is measured while recording by a
// measuring surface (the window's), which receives the same fonts.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "graph/surface.h"

namespace tessel {

class SurfaceRecording : public Surface {
 public:
  // `measure` answers text_extent; without one, a cell of font.width per
  // character by font.height.
  SurfaceRecording(int width, int height, Surface* measure = nullptr);

  void set_pen(const PenSpec& pen) override;
  void set_brush(const BrushSpec& brush) override;
  void set_font(const FontSpec& font) override;
  void set_text_colour(Colour colour) override;
  void set_background(bool opaque, Colour colour) override;
  void move_to(int x, int y) override;
  void line_to(int x, int y) override;
  void polygon(const SurfacePoint* points, int count) override;
  void ellipse(int left, int top, int right, int bottom) override;
  void rectangle(int left, int top, int right, int bottom) override;
  void text_out(int x, int y, std::string_view text) override;
  TextSize text_extent(std::string_view text) override;
  void set_pixel(int x, int y, Colour colour) override;
  int width() const override { return width_; }
  int height() const override { return height_; }

  // Replays every call in order, offset by (dx, dy).
  void play(Surface& target, int dx = 0, int dy = 0) const;
  std::size_t size() const { return ops_.size(); }

 private:
  struct Op {
    enum Kind : std::uint8_t { Pen, Brush, Font, TextColour, Background, Move, Line, Polygon, Ellipse, Rect, Text, Pixel };
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0;  // coordinates, colours, flags
    std::size_t index = 0;           // into the pens, brushes, fonts, texts or points
  };
  int width_, height_;
  Surface* measure_;
  FontSpec font_;
  std::vector<Op> ops_;
  std::vector<PenSpec> pens_;
  std::vector<BrushSpec> brushes_;
  std::vector<FontSpec> fonts_;
  std::vector<std::string> texts_;
  std::vector<std::vector<SurfacePoint>> polygons_;
};

}  // namespace tessel
