#pragma once
// Commands that change the graph title and the axis titles. The graph title
// is asked with the one-line question; the axis titles are edited by a dialog
// whose fields are applied here.
#include <string_view>

#include "graph/graph_texts.h"

namespace tessel {

struct CurveStore;

constexpr int kAxisTitleFieldLimit = 78;

// Command 203: prompt 13; a cancelled prompt keeps the title, an empty
// answer empties it.
void enter_graph_title(GraphTexts& texts, const CurveStore& store);
// Command 204.
void delete_graph_title(GraphTexts& texts, const CurveStore& store);

// Axis titles cannot change while the graph holds data received from a
// sibling program: then notice 103 and true.
bool axis_titles_locked_notice(const CurveStore& store);
// OK in the axis title dialog: the X title and the title of Y axis 0, at
// most 78 characters each. The title of Y axis 1 never changes here.
void apply_axis_titles(GraphTexts& texts, std::string_view x_title, std::string_view y0_title);
// Commands 3901 (x_axis true) and 3902: empties the X title or the title of
// Y axis 0, whichever Y axis is current.
void delete_axis_title(GraphTexts& texts, const CurveStore& store, bool x_axis);

}  // namespace tessel
