#pragma once
// Deleting curves from the graph, with what the graph holds for them.
#include "graph/graph_parts.h"

namespace tessel {

// Deletes the chosen set (the store's selection) and its legend entries;
// entries of later sets follow their set's new number, and the annotations of
// a Y axis left without curves go. With curves left the graph is rescaled and
// redrawn; without, the axes turn linear and the window is erased.
void delete_chosen_set(const GraphParts& graph);

// Empties the graph: curves, legend, annotations, the graph title, the X and
// first Y axis titles and the axis settings; the side windows close.
void clear_graph(const GraphParts& graph);

// Delete curve: asks which curve and deletes its set; the last one clears
// the graph. Without curves, notice 30.
void delete_curve_command(const GraphParts& graph);
// Delete graph: clears the graph once "Delete graph?" is answered Yes.
void delete_graph_command(const GraphParts& graph);

}  // namespace tessel
