#include "graph/title_editing.h"

#include <string>

#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/axis_editing.h"
#include "graph/graph_texts.h"

namespace tessel {

namespace {
constexpr int kGraphTitlePrompt = 13;
constexpr int kAxisTitlesLocked = 103;
}  // namespace

void enter_graph_title(GraphTexts& texts, const CurveStore& store) {
  if (!curves_loaded_or_notice(store)) return;
  const std::optional<std::string> title = ask_text(kGraphTitlePrompt);
  if (!title) return;
  texts.graph_title = title->substr(0, kGraphTitleLimit);
  frontend().redraw_graph();
}

void delete_graph_title(GraphTexts& texts, const CurveStore& store) {
  if (!curves_loaded_or_notice(store)) return;
  texts.graph_title.clear();
  frontend().redraw_graph();
}

bool axis_titles_locked_notice(const CurveStore& store) {
  if (store.received_kind == -1) return false;
  show_notice(kAxisTitlesLocked);
  return true;
}

void apply_axis_titles(GraphTexts& texts, std::string_view x_title, std::string_view y0_title) {
  texts.axis_titles[1] = std::string(x_title.substr(0, kAxisTitleFieldLimit));
  texts.axis_titles[0] = std::string(y0_title.substr(0, kAxisTitleFieldLimit));
}

void delete_axis_title(GraphTexts& texts, const CurveStore& store, bool x_axis) {
  if (!curves_loaded_or_notice(store)) return;
  if (axis_titles_locked_notice(store)) return;
  texts.axis_titles[x_axis ? 1 : 0].clear();
  frontend().redraw_graph();
}

}  // namespace tessel
