#pragma once
// A software raster Surface for the graph tests: pixels in memory, the line
// rule of every raster surface, a simple polygon and ellipse fill, and a
// record of every text and line drawn. Text is recorded, not rasterised;
// its measured size is (characters x font width, font height).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph/line_raster.h"
#include "graph/raster_access.h"
#include "graph/surface.h"

namespace tessel::testing {

struct TextCall {
  int x, y;
  std::string text;
  Colour colour;
  FontSpec font;
};

struct LineCall {
  SurfacePoint from, to;
  PenSpec pen;
};

class TestSurface : public Surface, public RasterAccess {
 public:
  TestSurface(int width, int height) : w_(width), h_(height), pixels_(static_cast<std::size_t>(width) * height, kWhite) {}

  static constexpr Colour kWhite = 0x00FFFFFF;

  void set_pen(const PenSpec& pen) override { pen_ = pen; }
  void set_brush(const BrushSpec& brush) override { brush_ = brush; }
  void set_font(const FontSpec& font) override { font_ = font; }
  void set_text_colour(Colour colour) override { text_colour_ = colour; }
  void set_background(bool opaque, Colour) override { opaque_ = opaque; }
  void move_to(int x, int y) override { current_ = {x, y}; }
  void line_to(int x, int y) override {
    lines.push_back({current_, {x, y}, pen_});
    if (pen_.style != PenSpec::Style::None) raster_line(current_.x, current_.y, x, y, [&](int px, int py) { put(px, py, pen_.colour); });
    current_ = {x, y};
  }
  void polygon(const SurfacePoint* p, int n) override {
    ++polygons;
    polygon_calls.emplace_back(p, p + n);
    if (brush_.style == BrushSpec::Style::Solid) {
      // Pixel centres inside the polygon (even-odd), rows by rows.
      int top = p[0].y, bottom = p[0].y;
      for (int i = 0; i < n; ++i) top = std::min(top, p[i].y), bottom = std::max(bottom, p[i].y);
      for (int y = top; y <= bottom; ++y) {
        const double cy = y + 0.5;
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) {
          const SurfacePoint a = p[i], b = p[(i + 1) % n];
          if ((a.y <= cy) != (b.y <= cy)) xs.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
          for (int x = int(std::ceil(xs[k] - 0.5)); x + 0.5 <= xs[k + 1]; ++x) put(x, y, brush_.colour);
      }
    }
    const SurfacePoint keep = current_;
    for (int i = 0; i < n; ++i) {
      const SurfacePoint a = p[i], b = p[(i + 1) % n];
      raster_line(a.x, a.y, b.x, b.y, [&](int px, int py) { put(px, py, pen_.colour); });
    }
    current_ = keep;
  }
  void ellipse(int l, int t, int r, int b) override {
    ++ellipses;
    ellipse_calls.push_back({l, t, r, b});
    const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
    const double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) put(x, y, brush_.colour);
      }
  }
  void rectangle(int l, int t, int r, int b) override {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) {
        const bool edge = x == l || y == t || x == r - 1 || y == b - 1;
        put(x, y, edge ? pen_.colour : brush_.colour);
      }
  }
  void text_out(int x, int y, std::string_view text) override {
    texts.push_back({x, y, std::string(text), text_colour_, font_});
  }
  TextSize text_extent(std::string_view text) override {
    return {static_cast<int>(text.size()) * font_.width, font_.height};
  }
  void set_pixel(int x, int y, Colour colour) override { put(x, y, colour); }
  int width() const override { return w_; }
  int height() const override { return h_; }

  void fill_mask(const std::uint8_t* mask, int left, int top, int width, int height, Colour colour) override {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (mask[static_cast<std::size_t>(y) * width + x]) put(left + x, top + y, colour);
  }
  std::unique_ptr<Surface> make_scratch(int width, int height) override {
    return std::make_unique<TestSurface>(width, height);
  }
  Colour pixel(int x, int y) override {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return kWhite;
    return pixels_[static_cast<std::size_t>(y) * w_ + x];
  }
  const std::vector<Colour>& pixels() const { return pixels_; }
  // Pixels of the given colour, as (x, y) pairs in row order.
  std::vector<SurfacePoint> pixels_of(Colour colour) const {
    std::vector<SurfacePoint> out;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if (pixels_[static_cast<std::size_t>(y) * w_ + x] == colour) out.push_back({x, y});
    return out;
  }

  std::vector<TextCall> texts;
  std::vector<LineCall> lines;
  int polygons = 0;
  int ellipses = 0;
  std::vector<std::vector<SurfacePoint>> polygon_calls;
  std::vector<std::array<int, 4>> ellipse_calls;

 private:
  void put(int x, int y, Colour c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[static_cast<std::size_t>(y) * w_ + x] = c;
  }
  int w_, h_;
  std::vector<Colour> pixels_;
  PenSpec pen_;
  BrushSpec brush_;
  FontSpec font_;
  Colour text_colour_ = 0;
  bool opaque_ = true;
  SurfacePoint current_;
};

// The texts drawn with their top at `row` (the X labels at 394), and all the others.
inline std::vector<std::string> texts_at_row(const TestSurface& s, int row) {
  std::vector<std::string> out;
  for (const auto& t : s.texts)
    if (t.y == row) out.push_back(t.text);
  return out;
}
inline std::vector<std::string> texts_off_row(const TestSurface& s, int row) {
  std::vector<std::string> out;
  for (const auto& t : s.texts)
    if (t.y != row) out.push_back(t.text);
  return out;
}

}  // namespace tessel::testing
