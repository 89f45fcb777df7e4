#pragma once
// The eight curve symbols and the small samples of a curve's look shown in
// the side windows.
#include <array>
#include <cstdint>

#include "graph/surface.h"

namespace tessel {

struct CurveStore;

constexpr int kSymbolHalfSize = 3;

struct SymbolOffset {
  std::int16_t dx, dy;
};
constexpr std::array<SymbolOffset, 4> symbol_square{{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}};
constexpr std::array<SymbolOffset, 3> symbol_triangle_down{{{-3, -3}, {3, -3}, {0, 3}}};
constexpr std::array<SymbolOffset, 3> symbol_triangle_up{{{-3, 3}, {3, 3}, {0, -3}}};
constexpr std::array<SymbolOffset, 4> symbol_diamond{{{-3, 0}, {0, -6}, {3, 0}, {0, 6}}};

// How positions of a picture become pixels: pixel = trunc(position * factor),
// and a symbol offset of one unit is `unit` positions long.
struct PixelRule {
  double factor_x = 1.0, factor_y = 1.0;
  double unit_x = 1.0, unit_y = 1.0;
  int px(double u) const { return static_cast<int>(u * factor_x); }
  int py(double v) const { return static_cast<int>(v * factor_y); }
  // The window surface: W / 32 and H / 24 pixels per layout unit.
  static PixelRule for_window(int width, int height) {
    return {(width / 20) / 32.0, (height / 20) / 24.0, 1.0, 1.0};
  }
};

// The pixels a symbol at position (u, v) is built from: columns of the
// offsets -3, 0, 3 and rows of the offsets -6, -3, 0, 3, 6.
struct SymbolGeometry {
  std::array<int, 3> xs{};
  std::array<int, 5> ys{};
  SurfacePoint p() const { return {xs[1], ys[2]}; }
  SurfacePoint q1() const { return {xs[0], ys[1]}; }
  SurfacePoint q2() const { return {xs[2], ys[3]}; }
};

inline SymbolGeometry symbol_geometry(double u, double v, const PixelRule& rule) {
  SymbolGeometry g;
  g.xs = {rule.px(u - 3 * rule.unit_x), rule.px(u), rule.px(u + 3 * rule.unit_x)};
  g.ys = {rule.py(v - 6 * rule.unit_y), rule.py(v - 3 * rule.unit_y), rule.py(v),
          rule.py(v + 3 * rule.unit_y), rule.py(v + 6 * rule.unit_y)};
  return g;
}

// The shape a symbol number draws: 0..7, 8..14 repeat 0..6; other numbers
// are taken modulo 8.
int symbol_shape(int symbol);

// The two strokes of an upright cross, each from `from` up to but not
// including `to`: the vertical one first.
struct SymbolStroke {
  SurfacePoint from, to;
};
std::array<SymbolStroke, 2> upright_cross_strokes(const SymbolGeometry& g);
// The two strokes of a diagonal cross, down to the right first.
std::array<SymbolStroke, 2> diagonal_cross_strokes(const SymbolGeometry& g);

// Draws the symbol with the current pen and brush. Moves the current
// position (the crosses are lines).
void draw_symbol(Surface& surface, const SymbolGeometry& g, int symbol);

// Sample of a curve's look in a side window. mode 0: `index` is a set, the
// sample sits in the set's row of the Curves box; modes 2 (symbol dialog) and
// 3 (legend window): `index` is a curve and (x, y) the centre pixel.
void draw_symbol_sample(Surface& surface, const CurveStore& store, int index, int mode, double x, double y,
                        Colour colour);

}  // namespace tessel
