#include "graph/curve_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "base/math_rule.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axes.h"
#include "graph/graph_text_painter.h"
#include "graph/graph_texts.h"
#include "graph/polyline_reducer.h"
#include "graph/raster_access.h"
#include "graph/symbol_cover.h"
#include "graph/symbol_set.h"
#include "graph/symbol_stamps.h"
#include "graph/stroke_cover.h"
#include "graph/stroke_merger.h"
#include "graph/toolbar_faces.h"

namespace tessel {

CurvePlacement CurvePlacement::for_window(int width, int height) {
  CurvePlacement p;
  p.pixels = PixelRule::for_window(width, height);
  return p;
}

namespace {

constexpr std::int64_t kFastPathPoints = 2000;
constexpr std::int64_t kFastPathMaxPixels = 4096LL * 4096;

// One index range of a member's points that is drawn.
struct PointRange {
  std::int64_t first, last;  // inclusive
};

// The ranges of member c of set s, in order; hidden segments are left out
// (their points still count for the position of the next segment).
std::vector<PointRange> member_ranges(const CurveStore& store, int s, int c) {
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

// Maps data points of one Y axis to positions, as PlotLayout::map_x and map_y do.
struct PointMapper {
  bool x_log, y_log;
  double x_min, x_scale, y_min, y_scale, left, bottom;
  double log_x_min = 0, log_y_min = 0;
  bool base_error = false;

  PointMapper(const PlotLayout& layout, int axis)
      : x_log(layout.x.log), y_log(layout.y[axis].log), x_min(layout.x.lo), x_scale(layout.x.scale),
        y_min(layout.y[axis].lo), y_scale(layout.y[axis].scale), left(layout.origin.left),
        bottom(layout.origin.bottom) {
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
  const double* x;  // the store's points
  const double* y;
};

bool inside(const CurvePlacement& pl, double u, double v) {
  return u >= pl.min_u && u <= pl.max_u && v >= pl.min_v && v <= pl.max_v;
}

void draw_member_reference(Surface& s, const PlotLayout& layout, const CurvePlacement& pl, const MemberStyle& st,
                           const std::vector<PointRange>& ranges) {
  const PointMapper mapper(layout, st.axis);
  bool started = false;
  for (const PointRange& r : ranges) {
    for (std::int64_t i = r.first; i <= r.last; ++i) {
      double u, v;
      if (!mapper.map(st.x[i], st.y[i], u, v) || !inside(pl, u, v)) continue;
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

bool same_geometry(const SymbolGeometry& a, const SymbolGeometry& b) {
  return a.xs[0] == b.xs[0] && a.xs[1] == b.xs[1] && a.xs[2] == b.xs[2] && a.ys[0] == b.ys[0] &&
         a.ys[1] == b.ys[1] && a.ys[2] == b.ys[2] && a.ys[3] == b.ys[3] && a.ys[4] == b.ys[4];
}

// Any surface: a point whose symbol and pixel equal those of the point drawn
// just before it changes nothing (the line to it has no length, the symbol
// covers itself) and is left out.
void draw_member_deduplicated(Surface& s, const PlotLayout& layout, const CurvePlacement& pl, const MemberStyle& st,
                              const std::vector<PointRange>& ranges) {
  const PointMapper mapper(layout, st.axis);
  bool started = false;
  SymbolGeometry previous;
  for (const PointRange& r : ranges) {
    for (std::int64_t i = r.first; i <= r.last; ++i) {
      double u, v;
      if (!mapper.map(st.x[i], st.y[i], u, v) || !inside(pl, u, v)) continue;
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

// What one part of a member's points gives: the reduced polyline, and the
// symbols: on a raster surface their centres per shape, on a vector surface
// the part's distinct ones; and those that cannot be handled so (too large
// for a stamp or a key), to be drawn one by one.
struct ChunkWork {
  std::vector<SurfacePoint> polyline;
  std::unique_ptr<SymbolCentres> centres;
  std::vector<SymbolKey> distinct;
  std::vector<SymbolGeometry> direct;
};

// One index interval of the member's drawn ranges, in drawing order.
struct ChunkSpan {
  std::size_t range;       // first range
  std::int64_t first;      // first index in that range
  std::int64_t count;      // points in the chunk
};

// `raster`: symbols go into stamp centres, else into the distinct ones.
void map_chunk(const PointMapper& mapper, const CurvePlacement& pl, const MemberStyle& st,
               const std::vector<PointRange>& ranges, ChunkSpan span, ChunkWork& work, int width, int height,
               bool raster) {
  const bool lines = st.plot_style != 0;
  const bool symbols = st.plot_style == 0 || st.plot_style == 2;
  const bool linear = !mapper.x_log && !mapper.y_log;
  const PixelRule& rule = pl.pixels;
  PolylineReducer reducer(work.polyline);
  if (symbols && raster) work.centres = std::make_unique<SymbolCentres>(width, height);
  SymbolSet seen;
  SymbolGeometry previous;
  bool have_previous = false;
  const double* xs = st.x;
  const double* ys = st.y;
  std::int64_t left = span.count;
  for (std::size_t r = span.range; r < ranges.size() && left > 0; ++r) {
    const std::int64_t from = r == span.range ? span.first : ranges[r].first;
    const std::int64_t to = std::min(ranges[r].last, from + left - 1);
    left -= to - from + 1;
    for (std::int64_t i = from; i <= to; ++i) {
      double u, v;
      if (linear) {
        // Linear mapping cannot fail; the same arithmetic as PointMapper::map.
        u = (xs[i] - mapper.x_min) * mapper.x_scale + mapper.left;
        v = mapper.bottom - (ys[i] - mapper.y_min) * mapper.y_scale;
      } else if (!mapper.map(xs[i], ys[i], u, v)) {
        continue;
      }
      if (!inside(pl, u, v)) continue;
      if (!symbols) {
        reducer.add(rule.px(u), rule.py(v));
        continue;
      }
      const SymbolGeometry g = symbol_geometry(u, v, rule);
      if (lines) {
        const SurfacePoint p = g.p();
        reducer.add(p.x, p.y);
      }
      if (raster) {
        if (!work.centres->add(g)) work.direct.push_back(g);
        continue;
      }
      if (have_previous && same_geometry(g, previous)) continue;
      previous = g;
      have_previous = true;
      SymbolKey key;
      if (!symbol_key(drawn_part(g, st.symbol), key)) work.direct.push_back(g);
      else seen.insert(key);
    }
  }
  reducer.finish();
  work.distinct = seen.take_keys();
}

// Maps a member's points in parts, on several threads for large members;
// the parts follow each other in drawing order.
std::vector<ChunkWork> map_member(const PlotLayout& layout, const CurvePlacement& pl, const MemberStyle& st,
                                  const std::vector<PointRange>& ranges, int width, int height, bool raster) {
  const PointMapper mapper(layout, st.axis);
  std::int64_t total = 0;
  for (const PointRange& r : ranges) total += r.last - r.first + 1;
  int chunks = pl.parts;
  if (chunks <= 0) {
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    chunks = static_cast<int>(std::clamp<std::int64_t>(total / 250'000, 1, std::min(8u, hw)));
  }
  chunks = static_cast<int>(std::clamp<std::int64_t>(chunks, 1, std::max<std::int64_t>(1, total)));

  // Split the member's points into equal parts, in drawing order.
  std::vector<ChunkSpan> spans;
  {
    const std::int64_t per = (total + chunks - 1) / std::max(1, chunks);
    std::size_t r = 0;
    std::int64_t at = ranges.empty() ? 0 : ranges[0].first;
    std::int64_t left = total;
    while (left > 0 && r < ranges.size()) {
      spans.push_back({r, at, std::min(per, left)});
      std::int64_t skip = std::min(per, left);
      left -= skip;
      while (skip > 0 && r < ranges.size()) {
        const std::int64_t here = ranges[r].last - at + 1;
        if (skip < here) {
          at += skip;
          skip = 0;
        } else {
          skip -= here;
          ++r;
          if (r < ranges.size()) at = ranges[r].first;
        }
      }
    }
  }

  std::vector<ChunkWork> work(spans.size());
  if (spans.size() <= 1) {
    if (!spans.empty()) map_chunk(mapper, pl, st, ranges, spans[0], work[0], width, height, raster);
  } else {
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < spans.size(); ++k)
      threads.emplace_back([&, k] { map_chunk(mapper, pl, st, ranges, spans[k], work[k], width, height, raster); });
    map_chunk(mapper, pl, st, ranges, spans[0], work[0], width, height, raster);
    for (std::thread& t : threads) t.join();
  }
  return work;
}

// The parts' polylines joined end to start are the member's polyline; a
// point repeating the one before it adds no line.
void draw_polyline(Surface& s, const std::vector<ChunkWork>& work) {
  bool started = false;
  SurfacePoint last;
  for (const ChunkWork& w : work) {
    for (const SurfacePoint p : w.polyline) {
      if (!started) {
        s.move_to(p.x, p.y);
        started = true;
      } else if (p.x != last.x || p.y != last.y) {
        s.line_to(p.x, p.y);
      }
      last = p;
    }
  }
}

// Raster surfaces: lines through the column reduction, symbols through
// stamps. Everything of a member has one colour, so drawing order is free;
// large members are mapped in parts on several threads.
void draw_member_fast(Surface& s, RasterAccess& raster, const PlotLayout& layout, const CurvePlacement& pl,
                      const MemberStyle& st, const std::vector<PointRange>& ranges) {
  const int width = s.width(), height = s.height();
  const std::vector<ChunkWork> work = map_member(layout, pl, st, ranges, width, height, true);
  draw_polyline(s, work);
  if (st.plot_style == 0 || st.plot_style == 2) {
    SymbolStamps stamps(raster, width, height, st.symbol, pl.parts);
    for (const ChunkWork& w : work) {
      if (w.centres) stamps.add(*w.centres);
      for (const SymbolGeometry& g : w.direct) draw_symbol(s, g, st.symbol);
    }
    stamps.flush(st.colour);
  }
}

// Below this many distinct symbols a member's symbols are drawn as they are.
constexpr std::size_t kCoverSymbols = 1000;

// The member's filled symbols or crosses where they pile up: the clearance
// is one symbol offset unit, so that it stays larger than the pixels of any
// renderer that draws a symbol six pixels wide or more.
SymbolCover cover_member_symbols(const CurvePlacement& pl, const MemberStyle& st,
                                 const std::vector<std::span<const SymbolKey>>& parts, bool ellipses_filled) {
  const int clearance = std::max(2, static_cast<int>(std::ceil(std::max(pl.pixels.unit_x, pl.pixels.unit_y))));
  if (symbol_fills(st.symbol, ellipses_filled)) return cover_symbols(parts, st.symbol, clearance);
  // Upright crosses alone are joined into a few long strokes, which a cover
  // would not make fewer.
  if (symbol_is_cross(st.symbol) && symbol_shape(st.symbol) != 5) return cover_strokes(parts, st.symbol, clearance);
  return {};
}

// The upright crosses' strokes of a member are drawn joined, over the
// extent of its symbols; null for the other shapes.
std::unique_ptr<StrokeMerger> upright_strokes(const MemberStyle& st, const std::vector<ChunkWork>& work) {
  const int shape = symbol_shape(st.symbol);
  if (shape != 5 && shape != 6) return nullptr;
  int left = std::numeric_limits<int>::max(), top = left;
  int right = std::numeric_limits<int>::min(), bottom = right;
  for (const ChunkWork& w : work)
    for (const SymbolKey& key : w.distinct)
      for (const SymbolStroke& k : upright_cross_strokes(symbol_of_key(key))) {
        left = std::min(left, k.from.x), top = std::min(top, k.from.y);
        right = std::max(right, k.to.x + 1), bottom = std::max(bottom, k.to.y + 1);
      }
  if (left >= right) return nullptr;
  return std::make_unique<StrokeMerger>(left, top, right, bottom);
}

// Vector surfaces keep every call: the same column reduction of the lines
// (the runs' points are collinear, so they cover the same ground at any
// resolution), and each distinct symbol once, after the line; where filled
// symbols pile up, the rectangles of their cover stand in for those inside.
void draw_member_vector(Surface& s, const PlotLayout& layout, const CurvePlacement& pl, const MemberStyle& st,
                        const std::vector<PointRange>& ranges) {
  const std::vector<ChunkWork> work = map_member(layout, pl, st, ranges, s.width(), s.height(), false);
  draw_polyline(s, work);
  if (st.plot_style != 0 && st.plot_style != 2) return;
  std::size_t distinct = 0;
  std::vector<std::span<const SymbolKey>> parts;
  for (const ChunkWork& w : work) distinct += w.distinct.size(), parts.emplace_back(w.distinct);
  const SymbolCover cover =
      distinct >= kCoverSymbols ? cover_member_symbols(pl, st, parts, s.fills_ellipses()) : SymbolCover{};
  for (const CellRect& r : cover.cores) {
    const SurfacePoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    s.polygon(corners, 4);
  }
  const PartColumns columns(parts);
  const std::unique_ptr<StrokeMerger> strokes = distinct >= kCoverSymbols ? upright_strokes(st, work) : nullptr;
  const auto draw_one = [&](const SymbolGeometry& g) {
    if (!strokes) {
      draw_symbol(s, g, st.symbol);
      return;
    }
    if (symbol_shape(st.symbol) == 6) draw_symbol(s, g, 2);  // its diagonal strokes
    const auto [vertical, horizontal] = upright_cross_strokes(g);
    strokes->add_column(vertical.from.x, vertical.from.y, vertical.to.y);
    strokes->add_row(horizontal.from.y, horizontal.from.x, horizontal.to.x);
  };
  SymbolSet drawn;
  for (std::size_t p = 0; p < work.size(); ++p) {
    const ChunkWork& w = work[p];
    for (std::size_t i = 0; i < w.distinct.size(); ++i) {
      const SymbolKey& key = w.distinct[i];
      if (!cover.hidden.empty() && cover.hidden[p][i]) continue;
      if (columns.shared(p, key.column()) && !drawn.insert(key)) continue;
      draw_one(symbol_of_key(key));
    }
    for (const SymbolGeometry& g : w.direct) draw_one(g);
  }
  if (strokes) strokes->draw(s);
}

}  // namespace

void draw_curves(Surface& s, const CurveStore& store, const PlotLayout& layout, const CurvePlacement& pl,
                 PaintMode mode) {
  // The fast path keeps a mask and bitmaps the size of the surface; beyond
  // 4096 x 4096 pixels it would cost more memory than it saves time.
  const bool small_enough = static_cast<std::int64_t>(s.width()) * s.height() <= kFastPathMaxPixels;
  RasterAccess* raster =
      mode == PaintMode::Reference || !small_enough ? nullptr : dynamic_cast<RasterAccess*>(&s);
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
      const MemberStyle style{store.curves[base].plot_style, store.curves[base].symbol, colour, axis,
                              store.x_values.data(), store.y_values.data()};
      const std::vector<PointRange> ranges = member_ranges(store, set, c);
      std::int64_t points = 0;
      for (const PointRange& r : ranges) points += r.last - r.first + 1;
      if (mode == PaintMode::Reference) {
        draw_member_reference(s, layout, pl, style, ranges);
      } else if (mode == PaintMode::Fast || points >= kFastPathPoints) {
        if (raster) draw_member_fast(s, *raster, layout, pl, style, ranges);
        else draw_member_vector(s, layout, pl, style, ranges);
      } else {
        draw_member_deduplicated(s, layout, pl, style, ranges);
      }
    }
    base += members;
  }
}

void paint_graph(Surface& s, const WindowGraph& graph, const PlotLayout& layout, PaintMode mode, int parts) {
  for (const ScalePass& pass : layout.passes) draw_axes(s, graph.texts, pass, layout.grid);
  s.set_background(false, 0x00FFFFFF);
  CurvePlacement placement = CurvePlacement::for_window(s.width(), s.height());
  placement.parts = parts;
  draw_curves(s, graph.store, layout, placement, mode);
  draw_window_titles(s, graph.texts, graph.store.current_axis);
  if (graph.annotations.annotation_count > 0) draw_annotations(s, graph.texts, graph.annotations, layout);
}

PlotLayout window_layout(const CurveStore& curves, const AxisState& settings) {
  return layout_plot(curves, settings, PlotFrame::window());
}

void erase_window(Surface& s, int screen_width, int screen_height) {
  s.set_pen({PenSpec::Style::Solid, 1, 0});
  s.set_brush({BrushSpec::Style::Solid, 0x00FFFFFF});
  s.rectangle(0, 0, screen_width, screen_height);
  draw_toolbar(s);
}

}  // namespace tessel
