// The fast curve painting must leave exactly the pixels of drawing every
// point in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "graph/curve_painter.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;

struct CurveData {
  std::vector<double> x, y;
};

enum class Kind { DenseWave, Scatter, RandomWalk, Spikes, Plateaus, LogWithNonPositive };

CurveData make_curve(Kind kind, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0, 1);
  CurveData d;
  auto push = [&](double x, double y) { d.x.push_back(x), d.y.push_back(y); };
  switch (kind) {
    case Kind::DenseWave:
      for (int i = 0; i < 20000; ++i) {
        const double x = -1 + 12.0 * i / 20000;
        push(x, 5 + 6 * std::sin(3 * x) + 0.3 * (unit(rng) - 0.5));
      }
      break;
    case Kind::Scatter:
      for (int i = 0; i < 3000; ++i) push(-2 + 14 * unit(rng), -2 + 14 * unit(rng));
      break;
    case Kind::RandomWalk: {
      double x = 5, y = 5;
      for (int i = 0; i < 5000; ++i) {
        x += unit(rng) - 0.5;
        y += 2 * (unit(rng) - 0.5);
        push(x, y);
      }
      break;
    }
    case Kind::Spikes:
      // Many points in few columns, leaving and re-entering the plot.
      for (int i = 0; i < 8000; ++i) push(std::floor(i / 400.0) * 0.5, -3 + 16 * unit(rng));
      break;
    case Kind::Plateaus:
      // Repeated values: runs whose extremes are reached, left and re-reached.
      for (int i = 0; i < 6000; ++i) push(std::floor(i / 37.0) * 0.06, 1 + std::floor(unit(rng) * 3) * 0.01);
      break;
    case Kind::LogWithNonPositive:
      for (int i = 0; i < 6000; ++i) push(-1 + 101 * unit(rng), unit(rng) < 0.2 ? -unit(rng) : 1000 * unit(rng) * unit(rng));
      break;
  }
  return d;
}

// Draws into a TestSurface without offering raster access, as a printer or a
// vector picture would.
class VectorLikeSurface : public Surface {
 public:
  explicit VectorLikeSurface(TestSurface& target) : t_(target) {}
  void set_pen(const PenSpec& pen) override { t_.set_pen(pen); }
  void set_brush(const BrushSpec& brush) override { t_.set_brush(brush); }
  void set_font(const FontSpec& font) override { t_.set_font(font); }
  void set_text_colour(Colour colour) override { t_.set_text_colour(colour); }
  void set_background(bool opaque, Colour colour) override { t_.set_background(opaque, colour); }
  void move_to(int x, int y) override { t_.move_to(x, y); }
  void line_to(int x, int y) override { t_.line_to(x, y); }
  void polygon(const SurfacePoint* p, int n) override { t_.polygon(p, n); }
  void ellipse(int l, int t, int r, int b) override { t_.ellipse(l, t, r, b); }
  void rectangle(int l, int t, int r, int b) override { t_.rectangle(l, t, r, b); }
  void text_out(int x, int y, std::string_view text) override { t_.text_out(x, y, text); }
  TextSize text_extent(std::string_view text) override { return t_.text_extent(text); }
  void set_pixel(int x, int y, Colour colour) override { t_.set_pixel(x, y, colour); }
  int width() const override { return t_.width(); }
  int height() const override { return t_.height(); }

 private:
  TestSurface& t_;
};

class CurveFastPaint : public GraphFixture {
 protected:
  static std::size_t curve_lines(const TestSurface& s) {
    std::size_t n = 0;
    for (const auto& l : s.lines) n += l.pen.colour == 0x000000FF;
    return n;
  }
};

TEST_F(CurveFastPaint, SamePixelsAsDrawingEveryPoint) {
  const Kind kinds[] = {Kind::DenseWave, Kind::Scatter,  Kind::RandomWalk,
                        Kind::Spikes,    Kind::Plateaus, Kind::LogWithNonPositive};
  const std::pair<int, int> sizes[] = {{640, 480}, {1280, 960}, {650, 490}, {333, 251}, {1000, 700}};
  std::mt19937 rng(12345);
  int checked = 0;
  for (Kind kind : kinds) {
    for (auto [w, h] : sizes) {
      for (int style = 0; style < 3; ++style) {
        SetUp();
        const int symbol = (static_cast<int>(kind) * 3 + style + w) % 8;
        const CurveData a = make_curve(kind, rng), b = make_curve(kind, rng);
        add(a.x, a.y, 0, style, symbol, 0x000000FF);
        add(b.x, b.y, 1, (style + 1) % 3, (symbol + 3) % 8, 0x00FF8000);
        if (kind == Kind::LogWithNonPositive) {
          axes.x_log = 1;
          axes.y_log[0] = axes.y_log[1] = 1;
        } else if (kind != Kind::RandomWalk) {
          // Fixed ranges narrower than the data: points fall outside the plot.
          axes.x_fixed = axes.y_fixed[0] = axes.y_fixed[1] = 1;
          axes.fixed_x_min = axes.fixed_y_min[0] = axes.fixed_y_min[1] = 0;
          axes.fixed_x_max = axes.fixed_y_max[0] = axes.fixed_y_max[1] = 10;
        }
        const PlotLayout layout = window_layout(store, axes);
        TestSurface reference(w, h), fast(w, h), parts(w, h), vector_target(w, h), vector_parts(w, h);
        paint_graph(reference, window_graph(graph), layout, PaintMode::Reference);
        paint_graph(fast, window_graph(graph), layout, PaintMode::Fast, 1);
        // Without raster access: distinct symbols and reduced lines only.
        VectorLikeSurface vector_like(vector_target);
        paint_graph(vector_like, window_graph(graph), layout, PaintMode::Fast, 1);
        // The same split into parts whose joins fall inside column runs.
        paint_graph(parts, window_graph(graph), layout, PaintMode::Fast, 7);
        VectorLikeSurface vector_like_parts(vector_parts);
        paint_graph(vector_like_parts, window_graph(graph), layout, PaintMode::Fast, 7);
        const std::string what = "kind " + std::to_string(static_cast<int>(kind)) + " size " + std::to_string(w) +
                                 " style " + std::to_string(style) + " symbol " + std::to_string(symbol);
        ASSERT_EQ(reference.pixels(), fast.pixels()) << what;
        ASSERT_EQ(reference.pixels(), parts.pixels()) << what << " in parts";
        ASSERT_EQ(reference.pixels(), vector_target.pixels()) << what << " without raster access";
        ASSERT_EQ(reference.pixels(), vector_parts.pixels()) << what << " without raster access, in parts";
        // The fast path must really draw less: few line calls per column.
        if (style != 0 && kind == Kind::DenseWave) {
          EXPECT_LT(curve_lines(fast) * 2, curve_lines(reference)) << what;
          if (style == 1) {
            EXPECT_LT(curve_lines(vector_target) * 2, curve_lines(reference)) << what;
          }
        }
        // Repeated symbols of the dense wave are drawn once.
        if (style != 1 && kind == Kind::DenseWave) {
          EXPECT_LT(vector_target.polygons + vector_target.ellipses + vector_target.lines.size(),
                    reference.polygons + reference.ellipses + reference.lines.size())
              << what;
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 6 * 5 * 3);
}

TEST_F(CurveFastPaint, SetsWithHiddenMembersAndSegments) {
  std::mt19937 rng(99);
  for (int chunks : {1, 3, 11}) {
    for (int style = 0; style < 3; ++style) {
      SetUp();
      const CurveData a = make_curve(Kind::Scatter, rng), b = make_curve(Kind::RandomWalk, rng),
                      c = make_curve(Kind::Spikes, rng);
      const std::size_t n = std::min({a.x.size(), b.x.size(), c.x.size()});
      auto cut = [n](std::vector<double> v) { return std::vector<double>(v.begin(), v.begin() + n); };
      add(cut(a.x), cut(a.y), 0, style, 4, 0x000000FF);
      add(cut(b.x), cut(b.y), 1, 0, 1, 0x0000FF00);
      add(cut(c.x), cut(c.y), 0, 0, 1, 0x00FF0000);
      store.set_count = 1;
      store.sets[0].member_count = 3;
      store.sets[0].segment_count = 4;
      const std::int64_t len = static_cast<std::int64_t>(n) / 4;
      for (int g = 0; g < 4; ++g) store.sets[0].segment_lengths[g] = len;
      store.segment_visible[2] = 0;
      store.member_visible[1] = style == 1 ? 0 : 1;
      const PlotLayout layout = window_layout(store, axes);
      TestSurface reference(800, 600), fast(800, 600), vector_target(800, 600);
      paint_graph(reference, window_graph(graph), layout, PaintMode::Reference);
      paint_graph(fast, window_graph(graph), layout, PaintMode::Fast, chunks);
      VectorLikeSurface vector_like(vector_target);
      paint_graph(vector_like, window_graph(graph), layout, PaintMode::Fast, chunks);
      ASSERT_EQ(reference.pixels(), fast.pixels()) << "chunks " << chunks << " style " << style;
      ASSERT_EQ(reference.pixels(), vector_target.pixels()) << "chunks " << chunks << " style " << style;
    }
  }
}

TEST_F(CurveFastPaint, RepeatedPixelsAreLeftOutOnAnySurface) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> step(0, 3);
  for (int style = 0; style < 3; ++style) {
    for (std::size_t n : {std::size_t{300}, std::size_t{9000}}) {
      SetUp();
      // Runs of equal and nearly equal points: many land on the same pixel.
      std::vector<double> x, y;
      double px = 0, py = 5;
      for (std::size_t i = 0; i < n; ++i) {
        if (step(rng) == 0) px += 0.05;
        if (step(rng) == 0) py += (step(rng) - 1.5) * 0.02;
        x.push_back(px + (step(rng) == 0 ? 1e-4 : 0));
        y.push_back(py);
      }
      add(x, y, 0, style, style * 2 + 1, 0x00AA00AA);
      const PlotLayout layout = window_layout(store, axes);
      TestSurface reference(640, 480), automatic(640, 480), vector_target(640, 480);
      paint_graph(reference, window_graph(graph), layout, PaintMode::Reference);
      paint_graph(automatic, window_graph(graph), layout, PaintMode::Auto);
      VectorLikeSurface vector_like(vector_target);
      paint_graph(vector_like, window_graph(graph), layout, PaintMode::Auto);
      ASSERT_EQ(reference.pixels(), automatic.pixels()) << "style " << style << " n " << n;
      ASSERT_EQ(reference.pixels(), vector_target.pixels()) << "style " << style << " n " << n;
      // Without raster access only repeated points are left out.
      EXPECT_LT(vector_target.polygons + vector_target.ellipses + vector_target.lines.size(),
                reference.polygons + reference.ellipses + reference.lines.size());
    }
  }
}

}  // namespace
}  // namespace tessel
