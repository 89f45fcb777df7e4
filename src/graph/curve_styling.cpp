#include "graph/curve_styling.h"

#include <algorithm>

#include "base/frontend.h"
#include "graph/axis_editing.h"
#include "graph/curve_chooser.h"

namespace tessel {

CurveRange chosen_set_curves(const CurveStore& store) {
  const int first = store.selected_curve;
  if (first < 0 || first >= store.curve_count) return {first, 0};
  int members = 1;
  if (store.selected_set >= 0 && store.selected_set < kMaxSets)
    members = std::max(1, store.sets[store.selected_set].member_count);
  return {first, std::min(members, store.curve_count - first)};
}

void set_chosen_curve_colour(CurveStore& store, int k) {
  if (k < 0 || k >= kPaletteSize) return;
  const int c = store.selected_curve;
  if (c < 0 || c >= store.curve_count) return;
  store.curves[c].colour = kCurvePalette[k];
}

void set_chosen_set_symbol(CurveStore& store, int k) {
  if (k < 0 || k >= kSymbolShapes) return;
  const CurveRange r = chosen_set_curves(store);
  for (int c = r.first; c < r.first + r.count; ++c) store.curves[c].symbol = k;
}

void set_plot_style(CurveStore& store, int style) {
  if (!curves_loaded_or_notice(store)) return;
  if (!choose_curve(store, 2)) return;
  const CurveRange r = chosen_set_curves(store);
  for (int c = r.first; c < r.first + r.count; ++c) store.curves[c].plot_style = style;
  frontend().redraw_graph();
}

}  // namespace tessel
