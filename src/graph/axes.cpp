#include "graph/axes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/math_rule.h"
#include "base/numbers.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/plot_layout.h"

namespace tessel {

namespace {

// The low 16 bits of the whole part of a span, as a signed 16-bit value.
int low_16_bits(double span) {
  if (!std::isfinite(span)) return 0;  // an unbounded span is taken as divisible
  double r = std::fmod(std::trunc(span), 65536.0);
  if (r < 0) r += 65536.0;
  const int v = static_cast<int>(r);
  return v >= 32768 ? v - 65536 : v;
}

int divisions_of(int span) {
  for (int d : {4, 5, 6, 7})
    if (span % d == 0) return d;
  return 0;
}

}  // namespace

int round_range(double& nice_lo, double& nice_hi) {
  nice_lo = std::floor(nice_lo);
  nice_hi = std::ceil(nice_hi);
  // Four consecutive spans always contain one divisible by 4; once the upper
  // end is so large that adding 1 changes nothing, the span can no longer
  // move and 4 divisions are taken as they stand.
  for (int step = 0;; ++step) {
    const int d = divisions_of(low_16_bits(nice_hi - nice_lo));
    if (d) return d;
    const double raised = nice_hi + 1;
    if (raised == nice_hi || step >= 8 || !std::isfinite(raised)) return 4;
    nice_hi = std::ceil(raised);
  }
}

int round_linear_range(double& lo, double& hi) {
  int divisions = 0;
  if (hi - lo < 10) {
    const double t = hi == 0 ? std::fabs(lo) : std::fabs(hi);
    const double e = std::ceil(std::fabs(checked::log10(t))) + 1;
    const double scale = std::pow(10.0, e);
    double nice_hi = scale * hi, nice_lo = scale * lo;
    divisions = round_range(nice_lo, nice_hi);
    hi = nice_hi / scale;
    lo = nice_lo / scale;
  }
  if (hi - lo >= 10) divisions = round_range(lo, hi);
  return divisions;
}

std::string tick_label(double value, AxisKind kind) {
  int digits = 7;
  std::string text = format_number(value, digits);
  if (kind == AxisKind::Y) {
    while (text.size() > 6 && digits > 2) text = format_number(value, --digits);
  }
  return text;
}

namespace {

// A step that no longer moves the value (zero, or lost below its precision)
// would never end the walk along the axis.
bool stalls(double v, double step) { return !(v + step > v); }

// Major positions from lo while v <= hi + a minor step, minor ones while
// v <= hi; each walk ends where the step no longer moves the value.
void whole_division_ticks(LinearTicks& t, double lo, double hi, int divisions) {
  const double major = (hi - lo) / divisions;
  const double minor = major / 5;
  for (double v = lo; v <= hi + minor; v += major) {
    t.major.push_back(v);
    if (stalls(v, major)) break;
  }
  for (double v = lo; v <= hi; v += minor) {
    t.minor.push_back(v);
    if (stalls(v, minor)) break;
  }
}

void round_number_positions(LinearTicks& t, const RoundTicks& r, double lo, double hi) {
  for (double i = r.first; i <= r.last; i += 1) t.major.push_back(r.value(i));
  // Minor ticks run on past the outer major ones to the limits.
  double first = r.first * r.minor_parts, last = r.last * r.minor_parts;
  while (r.minor_value(first - 1) >= lo) first -= 1;
  while (r.minor_value(last + 1) <= hi) last += 1;
  for (double i = first; i <= last; i += 1) t.minor.push_back(r.minor_value(i));
}

}  // namespace

TickRounding tick_rounding(const AxisState& state) {
  return state.round_ticks ? TickRounding::RoundNumbers : TickRounding::WholeDivisions;
}

std::string LinearTicks::label(double value, AxisKind kind) const {
  return round ? round_tick_label(value, *round) : tick_label(value, kind);
}

LinearTicks linear_axis_ticks(double& lo, double& hi, bool fixed, TickRounding rounding) {
  LinearTicks ticks;
  if (rounding == TickRounding::RoundNumbers) ticks.round = round_number_ticks(lo, hi, fixed);
  if (ticks.round) {
    ticks.divisions = static_cast<int>(ticks.round->last - ticks.round->first);
    round_number_positions(ticks, *ticks.round, lo, hi);
  } else {
    ticks.divisions = round_linear_range(lo, hi);
    whole_division_ticks(ticks, lo, hi, ticks.divisions);
  }
  return ticks;
}

namespace {

struct AxisPainter {
  Surface& s;
  PixelScale ps;
  bool grid;

  void line(double u0, double v0, double u1, double v1) {
    s.move_to(ps.px(u0), ps.py(v0));
    s.line_to(ps.px(u1), ps.py(v1));
  }
  void label(double u, double v, const std::string& text) { s.text_out(ps.px(u), ps.py(v), text); }
  int length(const std::string& text) const { return static_cast<int>(text.size()); }

  // One-fifth (or one-whole) steps of a decade: the step is single precision.
  static double minor_step(int divisions, double hi, double lo) {
    return divisions < 2 && hi - lo < 2 ? static_cast<double>(0.2f) : 1.0;
  }

  void linear_x(const AxisLayout& x) {
    const LinearTicks& ticks = x.ticks;
    for (double v : ticks.major) {
      const double pos = (v - x.lo) * x.scale + kPlotLeft;
      if (39 < pos && pos <= 504) {
        const std::string text = ticks.label(v, AxisKind::X);
        label(pos - 2 * length(text), 394, text);
        if (grid && v != x.lo) line(pos, kPlotTop, pos, kPlotBottom);
      }
    }
    for (double v : ticks.minor) {
      const double pos = (v - x.lo) * x.scale + kPlotLeft;
      line(pos, 387, pos, 392);
    }
  }

  void log_x(const AxisLayout& x) {
    int decades = 0;
    const double lmax = checked::log10(x.hi), lmin = checked::log10(x.lo);
    const double hi = std::ceil(lmax), lo = std::floor(lmin);
    for (double d = lo; d <= hi; d += 1) {
      const double pos = (d - lmin) * x.scale + kPlotLeft;
      if (54 < pos && pos <= 504) {
        decades += 1;
        if (grid) line(pos, kPlotTop, pos, kPlotBottom);
        else line(pos, 387, pos, 395);
        const std::string text = tick_label(std::pow(10.0, d), AxisKind::X);
        label(pos - 2 * length(text), 394, text);
      }
    }
    const double step = minor_step(decades, hi, lo);
    const bool labelled = x.hi - x.lo < 10 && decades < 2;
    for (double d = lo - 1; d <= hi + 1; d += 1) {
      for (double m = 1; m <= 9; m += step) {
        const double pos = (checked::log10(m) + d - lmin) * x.scale + kPlotLeft;
        if (!(54 < pos && pos <= 504)) continue;
        if (grid) line(pos, kPlotTop, pos, kPlotBottom);
        else line(pos, 387, pos, 393);
        if (labelled) {
          const std::string text = tick_label(std::pow(10.0, d) * m, AxisKind::X);
          label(pos - 2 * length(text), 394, text);
        }
      }
    }
  }

  void y_grid(int k, double pos, int label_length) {
    if (k == 0) line(kPlotLeft, pos, 503, pos);
    else line(64 + 5 * label_length, pos, 503, pos);
  }

  // Labels of the first Y axis end 20 units left of the axis; a label too
  // long for that starts at the window's edge instead of being cut by it.
  double left_label_x(const std::string& text) { return std::max(0.0, 35.0 - 5 * length(text)); }

  void y_label(int k, double pos, const std::string& text) {
    if (k == 0) label(left_label_x(text), pos - 5, text);
    else label(57, pos - 5, text);
  }

  void linear_y(int k, const AxisLayout& y) {
    const LinearTicks& ticks = y.ticks;
    const double lo = y.lo;
    for (double v : ticks.major) {
      const double pos = 352 - (v - lo) * y.scale + kPlotTopOffset;
      if (73 < pos && pos <= 388) {
        const std::string text = ticks.label(v, AxisKind::Y);
        if (grid && v != lo) y_grid(k, pos, length(text));
        y_label(k, pos, text);
      }
    }
    for (double v : ticks.minor) {
      const double pos = 352 - (v - lo) * y.scale + kPlotTopOffset;
      line(kPlotLeft, pos, 50, pos);
    }
  }

  void log_y(int k, const AxisLayout& y) {
    int decades = 0;
    const double lmax = checked::log10(y.hi), lmin = checked::log10(y.lo);
    const double hi = std::ceil(lmax), lo = std::floor(lmin);
    for (double d = lo; d <= hi; d += 1) {
      const double pos = 352 - (d - lmin) * y.scale + kPlotTopOffset;
      if (!(74 <= pos && pos <= 388)) continue;
      decades += 1;
      const std::string text = tick_label(std::pow(10.0, d), AxisKind::Y);
      if (grid) y_grid(k, pos, length(text));
      else line(54, pos, 46, pos);
      y_label(k, pos, text);
    }
    const double step = minor_step(decades, hi, lo);
    const bool labelled = y.hi - y.lo < 10 && decades < 2;
    for (double d = lo - 1; d <= hi + 1; d += 1) {
      for (double m = 1; m <= 9; m += step) {
        const double pos = 352 - (checked::log10(m) + d - lmin) * y.scale + kPlotTopOffset;
        if (!(74 <= pos && pos <= 388)) continue;
        if (grid) {
          if (k == 0) line(kPlotLeft, pos, 503, pos);
        } else {
          line(54, pos, 49, pos);
        }
        if (labelled) {
          const std::string text = tick_label(std::pow(10.0, d) * m, AxisKind::Y);
          if (k == 0) label(left_label_x(text), pos - 5, text);
          else label(64 + 5 * length(text), pos - 5, text);
        }
      }
    }
  }
};

}  // namespace

void draw_axes(Surface& surface, const GraphTexts& texts, const ScalePass& pass, bool grid) {
  const int k = pass.y_axis;
  FontSpec font;
  font.face = texts.font_face;
  font.height = texts.item_sizes[kAxisScaleSize];
  font.width = texts.item_sizes[kAxisScaleSize] / 2;
  font.weight = texts.font_weight;
  font.italic = texts.font_italic != 0;
  font.ansi_charset = false;
  surface.set_font(font);
  surface.set_background(false, 0x00FFFFFF);
  surface.set_text_colour(0);
  surface.set_pen({PenSpec::Style::Solid, 1, kGridGrey});

  AxisPainter painter{surface, PixelScale::for_client(surface.width(), surface.height()), grid};
  if (pass.x.log) painter.log_x(pass.x);
  else painter.linear_x(pass.x);

  surface.set_pen({k == 1 ? PenSpec::Style::Dash : PenSpec::Style::Solid, 1, kGridGrey});
  if (k == 1) surface.set_text_colour(kAxisOneLabel);
  if (pass.y.log) painter.log_y(k, pass.y);
  else painter.linear_y(k, pass.y);
  surface.set_text_colour(0);
}

}  // namespace tessel
