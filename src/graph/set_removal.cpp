#include "graph/set_removal.h"

#include <string>

#include "base/messages.h"
#include "base/frontend.h"
#include "graph/curve_chooser.h"

namespace tessel {

void delete_chosen_set(const GraphParts& graph) {
  CurveStore& store = graph.store;
  const int set = store.selected_set;
  if (set < 0 || set >= store.set_count || store.selected_curve < 0 || store.selected_curve >= store.curve_count)
    return;

  remove_set_from_legend(graph.legend, set);
  frontend().legend_changed();

  remove_selected_set(store);

  for (int axis = 0; axis < 2; ++axis)
    if (!axis_has_curves(store, axis)) remove_annotations_of_axis(graph.annotations, axis);

  if (store.curve_count > 0) {
    settle_log_axes(graph.axes, store);
    frontend().redraw_graph();
  } else {
    frontend().stop_pointer_coordinates();
    graph.axes.x_log = 0;
    graph.axes.y_log[store.current_axis] = 0;
    frontend().show_empty_graph();
  }
}

void clear_graph(const GraphParts& graph) {
  clear_curves(graph.store);
  graph.legend.legend_count = 0;
  for (std::string& text : graph.legend.legend_text) text.clear();
  graph.texts.graph_title.clear();
  graph.texts.axis_titles[0].clear();  // Y axis 0
  graph.texts.axis_titles[1].clear();  // X axis

  Annotations& notes = graph.annotations;
  for (int j = 0; j <= kMaxAnnotations; ++j) {
    notes.annotation_x[j] = notes.annotation_y[j] = 0;
    notes.annotation_text[j].clear();
  }
  notes.annotation_count = 0;

  graph.axes.y_log = {0, 0};
  graph.axes.y_fixed = {0, 0};
  graph.axes.x_log = 0;
  graph.axes.x_fixed = 0;

  frontend().stop_pointer_coordinates();
  frontend().hide_legend();
  frontend().hide_curve_list();
}

void delete_curve_command(const GraphParts& graph) {
  if (graph.store.curve_count == 0) {
    show_notice(30);
  } else if (choose_curve(graph.store, 2)) {
    delete_chosen_set(graph);
    if (graph.store.curve_count == 0) clear_graph(graph);
  }
  frontend().refresh_command_state();
}

void delete_graph_command(const GraphParts& graph) {
  if (graph.store.curve_count == 0) {
    show_notice(30);
  } else if (ask_yes_no(24)) {
    frontend().show_empty_graph();
    clear_graph(graph);
  }
  frontend().refresh_command_state();
}

}  // namespace tessel
