#pragma once
// Drawing the graph's titles (with raised runs) and the annotations.
#include "graph/annotations.h"
#include "graph/graph_texts.h"
#include "graph/plot_layout.h"
#include "graph/surface.h"

namespace tessel {

// Title kinds: 0 X axis title; 3, 5 Y axis 0 / 1 titles rotated upwards;
// 4, 6 the same horizontal; 7 the graph title (centred on the window).
constexpr int kTitleX = 0, kTitleY0Rotated = 3, kTitleY0 = 4, kTitleY1Rotated = 5, kTitleY1 = 6,
              kTitleGraph = 7;
constexpr double kRaisedScale = 1.25;
constexpr double kRaisedAdvance = 0.2;

enum class TextTarget { Window = 0, Page = 1 };

// Device scale of the page (1.0 everywhere on the window surface).
struct TextScale {
  double device_scale_x = 1.0;
  double device_scale_y = 1.0;
  double device_aspect = 1.0;
};

// Draws one title with its top-left corner at (x, y) in surface pixels. On
// the page, `measure` (the window's surface) measures the runs; without it
// the page measures itself.
void draw_graph_text(Surface& surface, const GraphTexts& texts, int kind, int x, int y, Colour colour,
                     TextTarget target = TextTarget::Window, const TextScale& scale = {},
                     Surface* measure = nullptr);

// Draws every annotation at the window pixel of its data point, mapped by
// the window's layout, the annotations of Y axis 0 first.
void draw_annotations(Surface& surface, const GraphTexts& texts, const Annotations& annotations,
                      const PlotLayout& layout);

// The titles of the window surface, placed as paint_graph places them; the
// Y title is that of the current axis.
void draw_window_titles(Surface& surface, const GraphTexts& texts, int current_axis);

}  // namespace tessel
