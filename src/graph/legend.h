#pragma once
// Legend entries: up to 15 lines, each naming the set whose sample it shows.
// The legend window's position is kept here too, because the page picture
// places the printed legend box from it.
#include <array>
#include <string>

namespace tessel {

constexpr int kMaxLegendEntries = 15;
constexpr int kLegendTextLimit = 19;

struct Legend {
  int legend_count = 0;
  std::array<int, kMaxLegendEntries> legend_set{};
  std::array<std::string, kMaxLegendEntries> legend_text;
  int legend_box_left = 400;
  int legend_box_top = 50;
  int legend_box_width = 0;
  int legend_box_height = 0;
};

// Removes every entry of set `set`, keeping the order of the others; entries
// of later sets follow their set's number down.
void remove_set_from_legend(Legend& legend, int set);

}  // namespace tessel
