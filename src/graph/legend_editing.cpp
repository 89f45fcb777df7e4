#include "graph/legend_editing.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "graph/legend.h"

namespace tessel {

namespace {

std::string entry_text(std::string_view text) { return std::string(text.substr(0, kLegendTextLimit)); }

bool refuse() {
  warning_beep();
  return false;
}

bool valid_set(const CurveStore& store, int set) { return set >= 0 && set < store.set_count; }

}  // namespace

int legend_chosen_set(const CurveStore& store, int selected_line) {
  if (store.set_count == 1) return 0;
  return valid_set(store, selected_line) ? selected_line : -1;
}

bool legend_enter(Legend& legend, const CurveStore& store, int set, std::string_view text) {
  if (!valid_set(store, set) || legend.legend_count >= kMaxLegendEntries) return refuse();
  legend.legend_set[legend.legend_count] = set;
  legend.legend_text[legend.legend_count] = entry_text(text);
  ++legend.legend_count;
  return true;
}

bool legend_insert(Legend& legend, const CurveStore& store, int set, int position, std::string_view text) {
  if (!valid_set(store, set) || position < 0 || position >= legend.legend_count ||
      legend.legend_count >= kMaxLegendEntries)
    return refuse();
  for (int i = legend.legend_count; i > position; --i) {
    legend.legend_set[i] = legend.legend_set[i - 1];
    legend.legend_text[i] = legend.legend_text[i - 1];
  }
  legend.legend_set[position] = set;
  legend.legend_text[position] = entry_text(text);
  ++legend.legend_count;
  return true;
}

bool legend_delete(Legend& legend, int position) {
  if (position < 0 || position >= legend.legend_count) return refuse();
  for (int i = position; i + 1 < legend.legend_count; ++i) {
    legend.legend_set[i] = legend.legend_set[i + 1];
    legend.legend_text[i] = legend.legend_text[i + 1];
  }
  --legend.legend_count;
  legend.legend_text[legend.legend_count].clear();
  legend.legend_set[legend.legend_count] = 0;
  return true;
}

int compute_legend_box_size(Legend& legend) {
  std::size_t longest = 0;
  for (int i = 0; i < legend.legend_count; ++i) longest = std::max(longest, legend.legend_text[i].size());
  legend.legend_box_width = static_cast<int>(std::max<std::size_t>(longest, 10) + 4) * 8;
  legend.legend_box_height = legend.legend_count * 14 + 24;
  return legend.legend_box_width;
}

int first_curve_of_set(const CurveStore& store, int set) {
  int curve = 0;
  for (int s = 0; s < set && s < kMaxSets; ++s) curve += store.sets[s].member_count;
  return curve;
}

Colour legend_sample_colour(const Legend& legend, const CurveStore& store, int entry) {
  const int set = legend.legend_set[entry];
  if (set >= 0 && set < kMaxSets && store.sets[set].member_count == 1)
    return store.curves[std::min(first_curve_of_set(store, set), kMaxCurves)].colour;
  return rgb(0, 0, 127);
}

}  // namespace tessel
