#include "output/surface_recording.h"

#include "output/wmf_writer.h"

namespace tessel {

SurfaceRecording::SurfaceRecording(int width, int height, Surface* measure)
    : width_(width), height_(height), measure_(measure) {}

void SurfaceRecording::set_pen(const PenSpec& pen) {
  ops_.push_back({Op::Pen, 0, 0, 0, 0, pens_.size()});
  pens_.push_back(pen);
}

void SurfaceRecording::set_brush(const BrushSpec& brush) {
  ops_.push_back({Op::Brush, 0, 0, 0, 0, brushes_.size()});
  brushes_.push_back(brush);
}

void SurfaceRecording::set_font(const FontSpec& font) {
  font_ = font;
  if (measure_) measure_->set_font(font);
  ops_.push_back({Op::Font, 0, 0, 0, 0, fonts_.size()});
  fonts_.push_back(font);
}

void SurfaceRecording::set_text_colour(Colour colour) {
  ops_.push_back({Op::TextColour, static_cast<int>(colour)});
}

void SurfaceRecording::set_background(bool opaque, Colour colour) {
  ops_.push_back({Op::Background, opaque ? 1 : 0, static_cast<int>(colour)});
}

void SurfaceRecording::move_to(int x, int y) { ops_.push_back({Op::Move, x, y}); }
void SurfaceRecording::line_to(int x, int y) { ops_.push_back({Op::Line, x, y}); }

void SurfaceRecording::polygon(const SurfacePoint* points, int count) {
  if (count <= 0) return;
  ops_.push_back({Op::Polygon, 0, 0, 0, 0, polygons_.size()});
  polygons_.emplace_back(points, points + count);
}

void SurfaceRecording::ellipse(int left, int top, int right, int bottom) {
  ops_.push_back({Op::Ellipse, left, top, right, bottom});
}

void SurfaceRecording::rectangle(int left, int top, int right, int bottom) {
  ops_.push_back({Op::Rect, left, top, right, bottom});
}

void SurfaceRecording::text_out(int x, int y, std::string_view text) {
  ops_.push_back({Op::Text, x, y, 0, 0, texts_.size()});
  texts_.emplace_back(text);
}

TextSize SurfaceRecording::text_extent(std::string_view text) {
  return measure_ ? measure_->text_extent(text) : estimated_text_extent(font_, text);
}

void SurfaceRecording::set_pixel(int x, int y, Colour colour) {
  ops_.push_back({Op::Pixel, x, y, static_cast<int>(colour)});
}

void SurfaceRecording::play(Surface& t, int dx, int dy) const {
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::Pen: t.set_pen(pens_[op.index]); break;
      case Op::Brush: t.set_brush(brushes_[op.index]); break;
      case Op::Font: t.set_font(fonts_[op.index]); break;
      case Op::TextColour: t.set_text_colour(static_cast<Colour>(op.a)); break;
      case Op::Background: t.set_background(op.a != 0, static_cast<Colour>(op.b)); break;
      case Op::Move: t.move_to(op.a + dx, op.b + dy); break;
      case Op::Line: t.line_to(op.a + dx, op.b + dy); break;
      case Op::Polygon: {
        std::vector<SurfacePoint> pts = polygons_[op.index];
        for (SurfacePoint& p : pts) p = {p.x + dx, p.y + dy};
        t.polygon(pts.data(), static_cast<int>(pts.size()));
        break;
      }
      case Op::Ellipse: t.ellipse(op.a + dx, op.b + dy, op.c + dx, op.d + dy); break;
      case Op::Rect: t.rectangle(op.a + dx, op.b + dy, op.c + dx, op.d + dy); break;
      case Op::Text: t.text_out(op.a + dx, op.b + dy, texts_[op.index]); break;
      case Op::Pixel: t.set_pixel(op.a + dx, op.b + dy, static_cast<Colour>(op.c)); break;
    }
  }
}

}  // namespace tessel
