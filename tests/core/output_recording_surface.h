#pragma once
// A Surface that records every drawing call with the pen, brush and font in
// force, so that tests can look at what a painter drew where.
#include <string>
#include <vector>

#include "graph/surface.h"

namespace tessel::testing {

struct DrawnOp {
  enum Kind { Line, Polygon, Ellipse, Rectangle, Text } kind;
  std::vector<SurfacePoint> points;  // line: from, to; rectangle/ellipse: corners
  std::string text;
  PenSpec pen;
  BrushSpec brush;
  FontSpec font;
  Colour text_colour = 0;
  bool opaque = true;
};

class RecordingSurface : public Surface {
 public:
  RecordingSurface(int w, int h) : w_(w), h_(h) {}
  std::vector<DrawnOp> ops;

  void set_pen(const PenSpec& p) override { pen_ = p; }
  void set_brush(const BrushSpec& b) override { brush_ = b; }
  void set_font(const FontSpec& f) override { font_ = f; }
  void set_text_colour(Colour c) override { text_colour_ = c; }
  void set_background(bool opaque, Colour) override { opaque_ = opaque; }
  void move_to(int x, int y) override { at_ = {x, y}; }
  void line_to(int x, int y) override {
    add(DrawnOp::Line, {at_, {x, y}});
    at_ = {x, y};
  }
  void polygon(const SurfacePoint* p, int n) override { add(DrawnOp::Polygon, std::vector<SurfacePoint>(p, p + n)); }
  void ellipse(int l, int t, int r, int b) override { add(DrawnOp::Ellipse, {{l, t}, {r, b}}); }
  void rectangle(int l, int t, int r, int b) override { add(DrawnOp::Rectangle, {{l, t}, {r, b}}); }
  void text_out(int x, int y, std::string_view text) override {
    add(DrawnOp::Text, {{x, y}});
    ops.back().text = std::string(text);
  }
  // Every character is as wide as the font's average width.
  TextSize text_extent(std::string_view text) override {
    return {font_.width * static_cast<int>(text.size()), font_.height};
  }
  void set_pixel(int, int, Colour) override {}
  int width() const override { return w_; }
  int height() const override { return h_; }

  std::vector<DrawnOp> of(DrawnOp::Kind k) const {
    std::vector<DrawnOp> out;
    for (const auto& op : ops) if (op.kind == k) out.push_back(op);
    return out;
  }
  const DrawnOp* text(const std::string& t) const {
    for (const auto& op : ops) if (op.kind == DrawnOp::Text && op.text == t) return &op;
    return nullptr;
  }

 private:
  void add(DrawnOp::Kind k, std::vector<SurfacePoint> pts) {
    ops.push_back({k, std::move(pts), {}, pen_, brush_, font_, text_colour_, opaque_});
  }
  int w_, h_;
  PenSpec pen_;
  BrushSpec brush_;
  FontSpec font_;
  Colour text_colour_ = 0;
  bool opaque_ = true;
  SurfacePoint at_;
};

}  // namespace tessel::testing
