// The scales of the page picture: the window's rounding of the ranges and
// its decade and minor loops, with black pens, inward ticks, labels centred
// under the X ticks (5 digits) and measured Y labels beside the frame.
#include <cmath>
#include <cstdint>

#include "base/math_rule.h"
#include "base/numbers.h"
#include "graph/axes.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/plot_layout.h"
#include "output/page_picture.h"

namespace tessel {

namespace {

constexpr int kPageXDigits = 5;

// One-fifth steps of a decade when few decades show; the step is the
// single-precision 0.2, so a decade runs 1, 1.2, ... 8.8.
double log_minor_step(int divisions, int decades) {
  return divisions < 2 && decades < 2 ? static_cast<double>(0.2f) : 1.0;
}

struct PageAxis {
  Surface& out;
  float sx, sy;
  int k;
  bool grid;

  int ix(double v) const { return static_cast<int>(v); }

  void line(double x1, double y1, double x2, double y2) {
    out.move_to(ix(x1), ix(y1));
    out.line_to(ix(x2), ix(y2));
  }

  // X label centred under its tick, top at 357 sy.
  void x_label(double value, double pos) { x_label_text(format_number(value, kPageXDigits), pos); }
  void x_label_text(const std::string& text, double pos) {
    const TextSize size = out.text_extent(text);
    out.text_out(ix(pos - size.width / 2), ix(357 * sy), text);
  }

  // Y label: right-aligned before the frame on axis 0, after it on axis 1.
  void y_label(double value, double pos, bool log_decade) {
    y_label_text(tick_label(value, AxisKind::Y), pos, log_decade);
  }
  void y_label_text(const std::string& text, double pos, bool log_decade) {
    const TextSize size = out.text_extent(text);
    if (k == 0)
      out.text_out(ix(85 * sx - size.width), ix(pos - size.height / 2), text);
    else if (log_decade)
      out.text_out(ix(547 * sx), ix(pos - 5), text);
    else
      out.text_out(ix(547 * sx), ix(pos - size.height / 2), text);
  }

  void grid_x(double pos) { line(pos, 40 * sy, pos, 352 * sy); }
  void tick_x(double pos) { line(pos, 352 * sy, pos, 349 * sy); }
  void grid_y(double pos) { line(95 * sx, pos, 543 * sx, pos); }
  void tick_y(double pos) {
    if (k == 0)
      line(95 * sx, pos, 98 * sx, pos);
    else
      line(541 * sx, pos, 544 * sx, pos);
  }

  void linear_x(const AxisLayout& x) {
    const LinearTicks& ticks = x.ticks;
    for (double v : ticks.major) {
      const double pos = (v - x.lo) * x.scale + 95 * sx;
      if (79 * sx < pos && pos < 544 * sx) {
        if (ticks.round) x_label_text(round_tick_label(v, *ticks.round), pos);
        else x_label(v, pos);
        if (grid && v != x.lo && v != x.hi) grid_x(pos);
      }
    }
    for (double v : ticks.minor) tick_x((v - x.lo) * x.scale + 95 * sx);
  }

  void log_x(const AxisLayout& x) {
    int decades = 0;
    const double lmin = checked::log10(x.lo), lmax = checked::log10(x.hi);
    const int hi = static_cast<int>(std::ceil(lmax)), lo = static_cast<int>(std::floor(lmin));
    for (int d = lo; d <= hi; ++d) {
      const double pos = (d - lmin) * x.scale + 95 * sx;
      if (94 * sx < pos && pos < 544 * sx) {
        ++decades;
        if (grid) grid_x(pos); else tick_x(pos);
        x_label(std::pow(10.0, d), pos);
      }
    }
    const double step = log_minor_step(decades, hi - lo);
    const bool label = x.hi - x.lo < 10 && decades < 2;
    for (int d = lo - 1; d <= hi + 1; ++d) {
      for (double m = 1; m <= 9; m += step) {
        const double pos = (checked::log10(m) + d - lmin) * x.scale + 95 * sx;
        if (!(94 * sx < pos && pos < 544 * sx)) continue;
        if (grid) grid_x(pos); else tick_x(pos);
        if (label) x_label(std::pow(10.0, d) * m, pos);
      }
    }
  }

  void linear_y(const AxisLayout& y) {
    const LinearTicks& ticks = y.ticks;
    for (double v : ticks.major) {
      const double pos = 352 * sy - (v - y.lo) * y.scale;
      if (38 * sy <= pos && pos <= 353 * sy) {
        if (grid && v != y.lo && v != y.hi) grid_y(pos);
        y_label_text(ticks.label(v, AxisKind::Y), pos, false);
      }
    }
    for (double v : ticks.minor) tick_y(352 * sy - (v - y.lo) * y.scale);
  }

  void log_y(const AxisLayout& y) {
    int decades = 0;
    const double lmin = checked::log10(y.lo), lmax = checked::log10(y.hi);
    const int hi = static_cast<int>(std::ceil(lmax)), lo = static_cast<int>(std::floor(lmin));
    for (int d = lo; d <= hi; ++d) {
      const double pos = 352 * sy - (d - lmin) * y.scale;
      if (!(39 * sy <= pos && pos <= 353 * sy)) continue;
      ++decades;
      if (grid)
        grid_y(pos);
      else if (k == 0)
        tick_y(pos);
      else
        line(95 * sx, pos, 544 * sx, pos);  // axis 1 marks its decades across the plot
      y_label(std::pow(10.0, d), pos, true);
    }
    const double step = log_minor_step(decades, hi - lo);
    const bool label = y.hi - y.lo < 10 && decades < 2;
    for (int d = lo - 1; d <= hi + 1; ++d) {
      for (double m = 1; m <= 9; m += step) {
        const double pos = 352 * sy - (checked::log10(m) + d - lmin) * y.scale;
        if (!(39 * sy <= pos && pos <= 353 * sy)) continue;
        if (grid) grid_y(pos); else tick_y(pos);
        if (label) y_label(std::pow(10.0, d) * m, pos, false);
      }
    }
  }
};

}  // namespace

void draw_axes_on_page(Surface& out, const PageGraph& graph, const ScalePass& pass, bool grid) {
  const int k = pass.y_axis;
  PageAxis axis{out, graph.page.scale_x(), graph.page.scale_y(), k, grid};
  record_page_extents(out, graph.page);
  out.set_font(page_font(graph, graph.texts.item_sizes[kAxisScaleSize], false));
  out.set_background(false, 0x00FFFFFF);
  out.set_text_colour(0);
  out.set_pen({PenSpec::Style::Solid, 1, 0});

  if (pass.x.log) axis.log_x(pass.x);
  else axis.linear_x(pass.x);

  out.set_pen({k == 1 ? PenSpec::Style::Dash : PenSpec::Style::Solid, 1, 0});
  if (pass.y.log) axis.log_y(pass.y);
  else axis.linear_y(pass.y);

  out.set_pen(PenSpec{});
}

}  // namespace tessel
