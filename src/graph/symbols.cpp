#include "graph/symbols.h"

#include "data/curve_store.h"

namespace tessel {

int symbol_shape(int symbol) {
  if (symbol >= 8 && symbol <= 14) return symbol - 8;
  return ((symbol % 8) + 8) % 8;
}

namespace {

template <std::size_t N>
void offset_polygon(Surface& s, const SymbolGeometry& g, const std::array<SymbolOffset, N>& table) {
  std::array<SurfacePoint, N> points;
  for (std::size_t i = 0; i < N; ++i) {
    const int column = table[i].dx / 3 + 1;  // -3, 0, 3
    const int row = table[i].dy / 3 + 2;     // -6, -3, 0, 3, 6
    points[i] = {g.xs[column], g.ys[row]};
  }
  s.polygon(points.data(), static_cast<int>(N));
}

void draw_strokes(Surface& s, const std::array<SymbolStroke, 2>& pair) {
  for (const SymbolStroke& k : pair) {
    s.move_to(k.from.x, k.from.y);
    s.line_to(k.to.x, k.to.y);
  }
}

}  // namespace

std::array<SymbolStroke, 2> upright_cross_strokes(const SymbolGeometry& g) {
  const SurfacePoint p = g.p(), q1 = g.q1(), q2 = g.q2();
  return {{{{p.x, q1.y}, {p.x, q2.y + 1}}, {{q1.x, p.y}, {q2.x + 1, p.y}}}};
}

std::array<SymbolStroke, 2> diagonal_cross_strokes(const SymbolGeometry& g) {
  const SurfacePoint q1 = g.q1(), q2 = g.q2();
  return {{{{q1.x, q1.y}, {q2.x + 1, q2.y + 1}}, {{q2.x, q1.y}, {q1.x - 1, q2.y + 1}}}};
}

void draw_symbol(Surface& s, const SymbolGeometry& g, int symbol) {
  switch (symbol_shape(symbol)) {
    case 0: offset_polygon(s, g, symbol_square); break;
    case 1: offset_polygon(s, g, symbol_triangle_down); break;
    case 2: draw_strokes(s, diagonal_cross_strokes(g)); break;
    case 3: s.ellipse(g.q1().x, g.q1().y, g.q2().x, g.q2().y); break;
    case 4: offset_polygon(s, g, symbol_diamond); break;
    case 5: draw_strokes(s, upright_cross_strokes(g)); break;
    case 6:
      draw_strokes(s, diagonal_cross_strokes(g));
      draw_strokes(s, upright_cross_strokes(g));
      break;
    default: offset_polygon(s, g, symbol_triangle_up); break;
  }
}

void draw_symbol_sample(Surface& surface, const CurveStore& store, int index, int mode, double x, double y,
                        Colour colour) {
  int c = index;
  if (mode == 0) {
    c = 0;
    for (int s = 0; s < index && s < kMaxSets; ++s) c += store.sets[s].member_count;
  }
  if (c < 0 || c > kMaxCurves) return;
  surface.set_background(false, 0x00FFFFFF);
  surface.set_pen({PenSpec::Style::Solid, 1, colour});
  surface.set_brush({BrushSpec::Style::Solid, colour});

  const double cx = mode == 0 ? 18 : x;
  const double cy = mode == 0 ? 14 * index + 7 : y;
  const Curve& curve = store.curves[c];
  if (curve.plot_style == 1 && mode != 2) {
    const int row = static_cast<int>(cy);
    surface.move_to(static_cast<int>(cx), row);
    surface.line_to(mode == 0 ? 24 : 12, row);
    return;
  }
  // One layout unit is one pixel in the side windows.
  const SymbolGeometry g = symbol_geometry(cx, cy, PixelRule{});
  draw_symbol(surface, g, curve.symbol);
}

}  // namespace tessel
