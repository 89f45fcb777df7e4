#include "graph/curve_painter.h"

#include <algorithm>
#include <memory>

#include "base/math_rule.h"
#include "base/ui_hooks.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axes.h"
#include "graph/graph_text_painter.h"
#include "graph/polyline_reducer.h"
#include "graph/raster_access.h"
#include "graph/symbol_stamps.h"
#include "graph/toolbar_faces.h"

namespace tessel {

PaintHooks& paint_hooks() {
  static PaintHooks hooks;
  return hooks;
}

CurvePlacement CurvePlacement::for_window(int width, int height) {
  CurvePlacement p;
  p.pixels = PixelRule::for_window(width, height);
  return p;
}

namespace {

constexpr std::int64_t kFastPathPoints = 2000;

// One index range of a member's points that is drawn.
struct PointRange {
  std::int64_t first, last;  // inclusive
};

// The ranges of member c of set s, in order; hidden segments are left out
// (their points still count for the position of the next segment).
std::vector<PointRange> member_ranges(int s, int c) {
  const CurveSet& set = store.sets[s];
  const Curve& curve = store.curves[c];
  std::vector<PointRange> ranges;
  if (set.member_count <= 1) {
    ranges.push_back({curve.first_index, curve.last_index});
    return ranges;
  }
  // Segments follow each other without gaps: a segment of n points covers
  // n indexes, and a member never reaches past its own last point.
  std::int64_t start = curve.first_index;
  const int count = std::min(set.segment_count, kMaxSegments);
  for (int g = 0; g < count; ++g) {
    const std::int64_t end = std::min(start + set.segment_lengths[g] - 1, curve.last_index);
    if (store.segment_visible[g] != 0 && end >= start) ranges.push_back({start, end});
    start = std::max(start, end + 1);
  }
  return ranges;
}

// Maps data points of one Y axis to positions, as map_x and map_y do.
struct PointMapper {
  bool x_log, y_log;
  double x_min, x_scale, y_min, y_scale, left, bottom;
  double log_x_min = 0, log_y_min = 0;
  bool base_error = false;

  PointMapper(int axis, const PlotOrigin& origin)
      : x_log(axes.x_log != 0), y_log(axes.y_log[axis] != 0), x_min(axes.x_min), x_scale(axes.x_scale),
        y_min(axes.y_min[axis]), y_scale(axes.y_scale[axis]), left(origin.left), bottom(origin.bottom) {
    math_error = 0;
    if (x_log) log_x_min = checked::log10(x_min);
    if (y_log) log_y_min = checked::log10(y_min);
    base_error = math_error != 0;
  }

  // False when the point cannot be mapped (math error).
  bool map(double x, double y, double& u, double& v) const {
    math_error = 0;
    u = x_log ? (checked::log10(x) - log_x_min) * x_scale + left : (x - x_min) * x_scale + left;
    v = y_log ? bottom - (checked::log10(y) - log_y_min) * y_scale : bottom - (y - y_min) * y_scale;
    return math_error == 0 && !base_error;
  }
};

struct MemberStyle {
  int plot_style;
  int symbol;
  Colour colour;
  int axis;
};

bool inside(const CurvePlacement& pl, double u, double v) {
  return u >= pl.min_u && u <= pl.max_u && v >= pl.min_v && v <= pl.max_v;
}

void draw_member_reference(Surface& s, const CurvePlacement& pl, const MemberStyle& st,
                           const std::vector<PointRange>& ranges) {
  const PointMapper mapper(st.axis, pl.origin);
  bool started = false;
  for (const PointRange& r : ranges) {
    for (std::int64_t i = r.first; i <= r.last; ++i) {
      double u, v;
      if (!mapper.map(store.x_values[i], store.y_values[i], u, v) || !inside(pl, u, v)) continue;
      const SymbolGeometry g = symbol_geometry(u, v, pl.pixels);
      const SurfacePoint p = g.p();
      if (st.plot_style != 0) {
        if (!started) {
          s.move_to(p.x, p.y);
          started = true;
        } else {
          s.line_to(p.x, p.y);
        }
      }
      if (st.plot_style == 0 || st.plot_style == 2) {
        s.move_to(p.x, p.y);
        draw_symbol(s, g, st.symbol);
        s.move_to(p.x, p.y);
      }
    }
  }
}

bool same_geometry(const SymbolGeometry& a, const SymbolGeometry& b) { return a.xs == b.xs && a.ys == b.ys; }

// Any surface: a point whose symbol and pixel equal those of the point drawn
// just before it changes nothing (the line to it has no length, the symbol
// covers itself) and is left out.
void draw_member_deduplicated(Surface& s, const CurvePlacement& pl, const MemberStyle& st,
                              const std::vector<PointRange>& ranges) {
  const PointMapper mapper(st.axis, pl.origin);
  bool started = false;
  SymbolGeometry previous;
  for (const PointRange& r : ranges) {
    for (std::int64_t i = r.first; i <= r.last; ++i) {
      double u, v;
      if (!mapper.map(store.x_values[i], store.y_values[i], u, v) || !inside(pl, u, v)) continue;
      const SymbolGeometry g = symbol_geometry(u, v, pl.pixels);
      if (started && same_geometry(g, previous)) continue;
      previous = g;
      const SurfacePoint p = g.p();
      if (st.plot_style != 0) {
        if (!started) s.move_to(p.x, p.y);
        else s.line_to(p.x, p.y);
      }
      started = true;
      if (st.plot_style == 0 || st.plot_style == 2) {
        s.move_to(p.x, p.y);
        draw_symbol(s, g, st.symbol);
        s.move_to(p.x, p.y);
      }
    }
  }
}

// Raster surfaces: lines through the column reduction, symbols through
// stamps. Everything of a member has one colour, so drawing order is free.
void draw_member_fast(Surface& s, RasterAccess& raster, const CurvePlacement& pl, const MemberStyle& st,
                      const std::vector<PointRange>& ranges) {
  const PointMapper mapper(st.axis, pl.origin);
  const bool lines = st.plot_style != 0;
  const bool symbols = st.plot_style == 0 || st.plot_style == 2;
  PolylineReducer reducer(s);
  std::unique_ptr<SymbolStamps> stamps;
  if (symbols) stamps = std::make_unique<SymbolStamps>(raster, s.width(), s.height(), st.symbol);
  std::vector<SymbolGeometry> direct;  // shapes too large for a stamp
  for (const PointRange& r : ranges) {
    const double* xs = store.x_values.data();
    const double* ys = store.y_values.data();
    for (std::int64_t i = r.first; i <= r.last; ++i) {
      double u, v;
      if (!mapper.map(xs[i], ys[i], u, v) || !inside(pl, u, v)) continue;
      const SymbolGeometry g = symbol_geometry(u, v, pl.pixels);
      if (lines) {
        const SurfacePoint p = g.p();
        reducer.add(p.x, p.y);
      }
      if (symbols && !stamps->add(g)) direct.push_back(g);
    }
  }
  if (lines) reducer.finish();
  for (const SymbolGeometry& g : direct) draw_symbol(s, g, st.symbol);
  if (symbols) stamps->flush(st.colour);
}

}  // namespace

void draw_curves(Surface& s, const CurvePlacement& pl, PaintMode mode) {
  RasterAccess* raster = mode == PaintMode::Reference ? nullptr : dynamic_cast<RasterAccess*>(&s);
  int base = 0;
  const int set_count = std::min(store.set_count, kMaxSets);
  for (int set = 0; set < set_count; ++set) {
    const int members = store.sets[set].member_count;
    for (int j = 0; j < members; ++j) {
      const int c = base + j;
      if (c >= store.curve_count || c >= kMaxCurves) break;
      const Colour colour = pl.single_colour ? pl.colour : store.curves[c].colour;
      s.set_pen({PenSpec::Style::Solid, 1, colour});
      s.set_brush({BrushSpec::Style::Solid, colour});
      if (members > 1 && store.member_visible[j] == 0) continue;
      const int axis = store.curves[c].y_axis;
      if (axis != 0 && axis != 1) continue;  // such a curve has no Y range to be drawn in
      const MemberStyle style{store.curves[base].plot_style, store.curves[base].symbol, colour, axis};
      const std::vector<PointRange> ranges = member_ranges(set, c);
      std::int64_t points = 0;
      for (const PointRange& r : ranges) points += r.last - r.first + 1;
      if (mode == PaintMode::Reference) {
        draw_member_reference(s, pl, style, ranges);
      } else if (raster && (mode == PaintMode::Fast || points >= kFastPathPoints)) {
        draw_member_fast(s, *raster, pl, style, ranges);
      } else {
        draw_member_deduplicated(s, pl, style, ranges);
      }
    }
    base += members;
  }
}

void paint_graph(Surface& s, PaintMode mode) {
  call_hook(ui_hooks().show_wait_cursor);
  autoscale_ranges();
  bool on_axis[2] = {false, false};
  for (int c = 0; c < store.curve_count; ++c) {
    const int k = store.curves[c].y_axis;
    if (k == 0 || k == 1) on_axis[k] = true;
  }
  if (on_axis[0]) draw_axes(s, 0);
  if (on_axis[1]) draw_axes(s, 1);
  s.set_background(false, 0x00FFFFFF);
  call_hook(paint_hooks().refresh_legend_window);
  call_hook(ui_hooks().refresh_curves_box);
  draw_curves(s, CurvePlacement::for_window(s.width(), s.height()), mode);
  draw_window_titles(s);
  if (annotations.annotation_count > 0) draw_annotations(s);
  call_hook(ui_hooks().show_arrow_cursor);
}

void erase_window(Surface& s, int screen_width, int screen_height) {
  s.set_pen({PenSpec::Style::Solid, 1, 0});
  s.set_brush({BrushSpec::Style::Solid, 0x00FFFFFF});
  s.rectangle(0, 0, screen_width, screen_height);
  draw_toolbar(s);
}

}  // namespace tessel
