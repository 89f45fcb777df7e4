#include "graph/annotation_editing.h"

#include <string>

#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/axis_editing.h"
#include "graph/coordinates.h"
#include "graph/graph_texts.h"
#include "graph/side_windows.h"

namespace tessel {

namespace {
constexpr int kNoPlaceForAnnotations = 18;
constexpr int kNoAnnotation = 19;
constexpr int kAnnotationPrompt = 72;
}  // namespace

bool in_placement_area(int x, int y) { return 54 < x && x < 504 && 74 < y && y < 388; }

bool begin_annotation(Annotations& annotations, CurveStore& store) {
  if (!curves_loaded_or_notice(store)) return false;
  if (annotations.annotation_count >= kMaxAnnotations) {
    show_notice(kNoPlaceForAnnotations);
    return false;
  }
  const std::optional<std::string> text = ask_text(kAnnotationPrompt);
  if (!text || text->empty()) return false;
  annotations.annotation_text[annotations.annotation_count] = text->substr(0, kAnnotationTextLimit);
  annotations.annotation_pending = 1;
  check_current_axis(store, annotations);
  // The command handler checks once more before it starts the placement.
  check_current_axis(store, annotations);
  frontend().start_annotation_placement();
  return true;
}

bool annotation_press(Annotations& annotations, CurveStore& store, int x, int y, bool in_toolbar,
                      const PlotLayout& drawn) {
  if (!annotations.annotation_pending) return false;
  if (in_toolbar) {
    cancel_annotation(annotations);
    return false;
  }
  if (store.curve_count > 0 && in_placement_area(x, y)) {
    place_annotation(annotations, store, x, y, drawn);
    return true;
  }
  cancel_annotation(annotations);
  return false;
}

void place_annotation(Annotations& annotations, const CurveStore& store, int x, int y, const PlotLayout& drawn) {
  annotations.annotation_pending = 0;
  const int k = store.current_axis;
  const int slot = annotations.annotation_count;
  annotations.annotation_x[slot] = drawn.unmap_x(x);
  annotations.annotation_y[slot] = drawn.unmap_y(y, k);
  annotations.annotation_axis[slot] = k;
  annotations.annotation_count += 1;
  frontend().draw_annotations();
  frontend().end_annotation_placement();
}

void cancel_annotation(Annotations& annotations) {
  const bool was_pending = annotations.annotation_pending != 0;
  annotations.annotation_pending = 0;
  if (annotations.annotation_count <= kMaxAnnotations)
    annotations.annotation_text[annotations.annotation_count].clear();
  if (was_pending) frontend().end_annotation_placement();
}

bool remove_annotation(Annotations& annotations, int n) {
  if (n < 1 || n > annotations.annotation_count) return false;
  for (int j = n - 1; j + 1 < annotations.annotation_count; ++j) {
    annotations.annotation_text[j] = annotations.annotation_text[j + 1];
    annotations.annotation_x[j] = annotations.annotation_x[j + 1];
    annotations.annotation_y[j] = annotations.annotation_y[j + 1];
    annotations.annotation_axis[j] = annotations.annotation_axis[j + 1];
  }
  annotations.annotation_count -= 1;
  const int last = annotations.annotation_count;
  annotations.annotation_text[last].clear();
  annotations.annotation_x[last] = annotations.annotation_y[last] = 0;
  annotations.annotation_axis[last] = 0;
  return true;
}

void erase_annotation_on(Surface& surface, const GraphTexts& texts, const Annotations& annotations, int slot,
                         const PlotLayout& drawn) {
  if (slot < 0 || slot >= annotations.annotation_count) return;
  FontSpec font;
  font.face = texts.font_face;
  font.height = texts.item_sizes[kAnnotationSize];
  font.width = texts.item_sizes[kAnnotationSize] / 2;
  font.weight = texts.font_weight;
  font.italic = texts.font_italic != 0;
  font.ansi_charset = false;
  surface.set_background(false, rgb(255, 255, 255));
  surface.set_font(font);
  surface.set_text_colour(rgb(255, 255, 255));
  const PixelScale ps = PixelScale::for_client(surface.width(), surface.height());
  const int axis = annotations.annotation_axis[slot];
  const double u = drawn.map_x(annotations.annotation_x[slot]);
  const double v = drawn.map_y(annotations.annotation_y[slot], axis);
  surface.text_out(ps.px(u), ps.py(v), annotations.annotation_text[slot]);
}

void delete_annotation(Annotations& annotations, CurveStore& store) {
  check_current_axis(store, annotations);
  if (!curves_loaded_or_notice(store)) return;
  if (annotations.annotation_count == 0) {
    show_notice(kNoAnnotation);
    return;
  }
  int n = 1;
  if (annotations.annotation_count > 1) {
    n = frontend().choose_annotation();
    if (n < 1 || n > annotations.annotation_count) return;
  }
  frontend().erase_annotation(n - 1);
  remove_annotation(annotations, n);
}

}  // namespace tessel
