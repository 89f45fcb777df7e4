#pragma once
// The graph's texts (title, axis titles) and the font settings every graph
// text and axis label is drawn with. Edited by the title and font dialogs,
// read by the painters of the window and of the page.
#include <array>
#include <string>

namespace tessel {

constexpr int kGraphTitleLimit = 39;
constexpr int kAxisTitleLimit = 79;

// Order of item_sizes.
enum ItemSize { kAxisTitleSize = 0, kLegendSize = 1, kAnnotationSize = 2, kAxisScaleSize = 3, kGraphTitleSize = 4 };

struct GraphTexts {
  std::string graph_title;
  std::array<std::string, 3> axis_titles;  // [0] Y axis 0, [1] X axis, [2] Y axis 1

  std::string font_face = "Times New Roman";
  int font_weight = 800;
  int font_italic = 0;
  int font_list_index = 9;
  std::array<int, 5> item_sizes{16, 14, 14, 14, 18};
};

}  // namespace tessel
