#include "output/page_curves.h"

#include "base/math_rule.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "output/page_picture.h"

namespace tessel {

namespace {

struct Offset {
  int dx, dy;
};
constexpr Offset kSquare[] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
constexpr Offset kTriangleDown[] = {{-3, -3}, {3, -3}, {0, 3}};
constexpr Offset kTriangleUp[] = {{-3, 3}, {3, 3}, {0, -3}};
constexpr Offset kDiamond[] = {{-3, 0}, {0, -6}, {3, 0}, {0, 6}};

template <std::size_t N>
void page_polygon(Surface& out, const Offset (&shape)[N], double x, double y) {
  SurfacePoint pts[N];
  for (std::size_t i = 0; i < N; ++i)
    pts[i] = {static_cast<int>(x + shape[i].dx * page.device_scale_x),
              static_cast<int>(y + shape[i].dy * page.device_scale_y)};
  out.polygon(pts, static_cast<int>(N));
}

int first_curve_of_set(int set) {
  int c = 0;
  for (int s = 0; s < set && s < kMaxSets; ++s) c += store.sets[s].member_count;
  return c;
}

struct LineState {
  bool started = false;
};

void draw_point(Surface& out, int c, int style_curve, std::int64_t i, LineState& line) {
  const float sx = page.device_scale_x, sy = page.device_scale_y;
  const PlotOrigin origin = page_origin();
  math_error = 0;
  const double X = map_x(store.x_values[i], origin);
  const double Y = map_y(store.y_values[i], store.curves[c].y_axis, origin);
  if (math_error != 0) return;
  if (!(X >= 94 * sx && X <= 544 * sx && Y >= 39 * sy && Y <= 353 * sy)) return;
  const int px = static_cast<int>(X), py = static_cast<int>(Y);
  const Curve& style = store.curves[style_curve];
  if (style.plot_style != 0) {
    if (!line.started) {
      out.move_to(px, py);
      line.started = true;
    } else {
      out.line_to(px, py);
    }
  }
  if (style.plot_style == 0 || style.plot_style == 2) {
    out.move_to(px, py);
    draw_page_symbol(out, style.symbol, X, Y);
    out.move_to(px, py);
  }
}

}  // namespace

void draw_page_symbol(Surface& out, int symbol, double x, double y) {
  const float sx = page.device_scale_x, sy = page.device_scale_y;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const int q1x = static_cast<int>(x - 3 * sx), q1y = static_cast<int>(y - 3 * sy);
  const int q2x = static_cast<int>(x + 3 * sx), q2y = static_cast<int>(y + 3 * sy);
  auto diagonal = [&] {
    out.move_to(q1x, q1y);
    out.line_to(q2x + 1, q2y + 1);
    out.move_to(q2x, q1y);
    out.line_to(q1x - 1, q2y + 1);
  };
  auto upright = [&] {
    out.move_to(px, q1y);
    out.line_to(px, q2y + 1);
    out.move_to(q1x, py);
    out.line_to(q2x + 1, py);
  };
  switch (symbol >= 8 ? symbol - 8 : symbol) {
    case 0: page_polygon(out, kSquare, x, y); break;
    case 1: page_polygon(out, kTriangleDown, x, y); break;
    case 2: diagonal(); break;
    case 3: out.ellipse(q1x, q1y, q2x, q2y); break;
    case 4: page_polygon(out, kDiamond, x, y); break;
    case 5: upright(); break;
    case 6: diagonal(); upright(); break;
    case 7: page_polygon(out, kTriangleUp, x, y); break;
    default: break;
  }
}

void draw_curves_on_page(Surface& out) {
  int base = 0;
  for (int s = 0; s < store.set_count && s < kMaxSets; ++s) {
    const CurveSet& set = store.sets[s];
    for (int j = 0; j < set.member_count; ++j) {
      const int c = base + j;
      if (c >= store.curve_count) break;
      const Curve& curve = store.curves[c];
      LineState line;
      if (set.member_count <= 1) {
        for (std::int64_t i = curve.first_index; i <= curve.last_index; ++i) draw_point(out, c, base, i, line);
        continue;
      }
      if (j < kMaxCurves && store.member_visible[j] == 0) continue;
      std::int64_t start = curve.first_index;
      for (int g = 0; g < set.segment_count && g < kMaxSegments; ++g) {
        const std::int64_t end = std::min(start + set.segment_lengths[g], curve.last_index);
        if (store.segment_visible[g] != 0)
          for (std::int64_t i = start; i <= end; ++i) draw_point(out, c, base, i, line);
        start = end + 1;
      }
    }
    base += set.member_count;
  }
}

void draw_legend_symbol_on_page(Surface& out, int set, double x, double y) {
  const int c = first_curve_of_set(set);
  if (c < 0 || c >= store.curve_count) return;
  out.set_pen({PenSpec::Style::Solid, 2, 0});
  out.set_brush({BrushSpec::Style::Solid, 0});
  const Curve& curve = store.curves[c];
  if (curve.plot_style == 1) {
    out.move_to(static_cast<int>(x - 4), static_cast<int>(y));
    out.line_to(static_cast<int>(x + 2), static_cast<int>(y));
  } else {
    draw_page_symbol(out, curve.symbol, x, y);
  }
  out.set_brush({BrushSpec::Style::Solid, rgb(255, 255, 255)});
}

}  // namespace tessel
