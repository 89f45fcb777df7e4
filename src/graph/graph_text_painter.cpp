#include "graph/graph_text_painter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"

namespace tessel {

namespace {

struct TitleChoice {
  const std::string* text;
  int size_item;
  bool rotated;
};

TitleChoice choose_title(const GraphTexts& texts, int kind) {
  switch (kind) {
    case kTitleX: return {&texts.axis_titles[1], kAxisTitleSize, false};
    case kTitleY0Rotated: return {&texts.axis_titles[0], kAxisTitleSize, true};
    case kTitleY0: return {&texts.axis_titles[0], kAxisTitleSize, false};
    case kTitleY1Rotated: return {&texts.axis_titles[2], kAxisTitleSize, true};
    case kTitleY1: return {&texts.axis_titles[2], kAxisTitleSize, false};
    default: return {&texts.graph_title, kGraphTitleSize, false};
  }
}

FontSpec title_font(const GraphTexts& texts, int size, const TextScale& scale, bool rotated, double factor) {
  FontSpec f;
  f.face = texts.font_face;
  f.height = static_cast<int>(size * scale.device_scale_x * factor);
  f.width = static_cast<int>((size / 2) * scale.device_scale_y / scale.device_aspect * factor);
  f.weight = texts.font_weight;
  f.italic = texts.font_italic != 0;
  f.escapement = rotated ? 900 : 0;
  f.ansi_charset = true;
  return f;
}

}  // namespace

void draw_graph_text(Surface& surface, const GraphTexts& texts, int kind, int x, int y, Colour colour,
                     TextTarget target, const TextScale& given_scale, Surface* measure) {
  const TitleChoice choice = choose_title(texts, kind);
  const std::string& title = *choice.text;
  const bool page = target == TextTarget::Page;
  const TextScale scale = page ? given_scale : TextScale{};
  Surface& meter = page && measure ? *measure : surface;

  const int size = texts.item_sizes[choice.size_item];
  const FontSpec normal = title_font(texts, size, scale, choice.rotated, 1.0);
  const FontSpec raised = title_font(texts, size, scale, choice.rotated, kRaisedScale);

  surface.set_background(false, 0x00FFFFFF);
  surface.set_text_colour(colour);
  surface.set_font(normal);
  if (&meter != &surface) meter.set_font(normal);

  if (page) {
    const int half = meter.text_extent(title).width / 2;
    if (choice.rotated) y += static_cast<int>(half * scale.device_scale_y / scale.device_scale_x);
    else x -= half;
  } else if (kind == kTitleGraph) {
    x -= surface.text_extent(title).width / 2;
  }

  bool in_raised = false;
  std::string run;
  const std::size_t length = title.size();
  for (std::size_t i = 0; i <= length; ++i) {
    const bool at_end = i == length;
    const auto byte = at_end ? 0u : static_cast<unsigned char>(title[i]);
    const bool ends = at_end || (!in_raised && byte >= 0x80) || (in_raised && byte < 0x80);
    if (!ends) {
      run.push_back(static_cast<char>(in_raised ? byte - 63 : byte));
      continue;
    }
    surface.text_out(x, y, run);
    const TextSize extent = meter.text_extent(run);
    const bool was_raised = in_raised;
    in_raised = !in_raised;

    const double advance = page && !was_raised && !at_end ? (1 + kRaisedAdvance) * extent.width : extent.width;
    if (choice.rotated) y -= static_cast<int>(advance * scale.device_scale_y / scale.device_scale_x);
    else x += static_cast<int>(advance);

    const FontSpec& next = in_raised ? raised : normal;
    surface.set_font(next);
    if (&meter != &surface) meter.set_font(next);
    run.clear();

    if (!at_end) {
      // Entering a raised run lifts the text by half the height of the run
      // before it; leaving one lowers it by half the raised run's height.
      const int shift = extent.height / 2;
      const int sign = in_raised ? -1 : 1;
      if (choice.rotated) x += sign * shift;
      else y += sign * shift;
      --i;  // the byte that ended the run starts the next one
    }
  }
}

void draw_annotations(Surface& surface, const GraphTexts& texts, const Annotations& annotations,
                      const PlotLayout& layout) {
  FontSpec f;
  f.face = texts.font_face;
  f.height = texts.item_sizes[kAnnotationSize];
  f.width = texts.item_sizes[kAnnotationSize] / 2;
  f.weight = texts.font_weight;
  f.italic = texts.font_italic != 0;
  f.ansi_charset = false;
  surface.set_background(false, 0x00FFFFFF);
  surface.set_font(f);
  surface.set_text_colour(0);
  const PixelScale ps = PixelScale::for_client(surface.width(), surface.height());
  const int count = std::min(annotations.annotation_count, kMaxAnnotations);
  for (int axis = 0; axis < 2; ++axis) {
    for (int j = 0; j < count; ++j) {
      if (annotations.annotation_axis[j] != axis) continue;
      const double u = layout.map_x(annotations.annotation_x[j]);
      const double v = layout.map_y(annotations.annotation_y[j], axis);
      surface.text_out(ps.px(u), ps.py(v), annotations.annotation_text[j]);
    }
  }
}

void draw_window_titles(Surface& surface, const GraphTexts& texts, int current_axis) {
  const PixelScale ps = PixelScale::for_client(surface.width(), surface.height());
  const int current = current_axis == 1 ? 1 : 0;
  const std::string& y_title = texts.axis_titles[current == 0 ? 0 : 2];
  if (!y_title.empty())
    draw_graph_text(surface, texts, current == 0 ? kTitleY0 : kTitleY1, ps.px(kPlotLeft + kPlotLeftOffset),
                    ps.py(50), 0);
  if (!texts.axis_titles[1].empty()) {
    const int length = static_cast<int>(texts.axis_titles[1].size());
    const int u = 279 + kPlotLeftOffset - length * (texts.item_sizes[kAxisTitleSize] / 4);
    draw_graph_text(surface, texts, kTitleX, ps.px(u), ps.py(408), 0);
  }
  if (!texts.graph_title.empty())
    draw_graph_text(surface, texts, kTitleGraph, ps.px(279 + kPlotLeftOffset), ps.py(40), 0);
}

}  // namespace tessel
