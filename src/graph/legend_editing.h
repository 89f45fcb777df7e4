#pragma once
// The legend list as the legend dialog edits it, the size of the legend
// window, and where its samples and texts go. Refusals sound the warning
// beep and change nothing.
#include <string_view>

#include "data/curve_store.h"
#include "graph/legend.h"

namespace tessel {

// The set the legend dialog acts on: the selected line of its set list
// (counted from 0, -1 for none), except that with exactly one set it is set
// 0 whatever is selected. -1 when no set is chosen.
int legend_chosen_set(const CurveStore& store, int selected_line);

// Enter: appends an entry for `set` with the first 19 characters of `text`.
bool legend_enter(Legend& legend, const CurveStore& store, int set, std::string_view text);
// Insert: puts a new entry at `position`, moving the later ones down.
bool legend_insert(Legend& legend, const CurveStore& store, int set, int position, std::string_view text);
// Delete: removes the entry at `position`, moving the later ones up.
bool legend_delete(Legend& legend, int position);

// legend_box_width = (max(longest text, 10) + 4) * 8 pixels; also sets
// legend_box_height = entries * 14 + 24. Returns the width.
int compute_legend_box_size(Legend& legend);

// The curve whose sample stands for a set: its first curve.
int first_curve_of_set(const CurveStore& store, int set);
// The sample colour of entry i: the curve's colour for a one-member set,
// otherwise RGB (0, 0, 127).
Colour legend_sample_colour(const Legend& legend, const CurveStore& store, int entry);

// Legend window rows: sample centre (6, 14 i + 9), text at (24, 14 i).
struct LegendRow {
  int sample_x, sample_y;
  int text_x, text_y;
};
constexpr LegendRow legend_row(int i) { return {6, 14 * i + 9, 24, 14 * i}; }

}  // namespace tessel
