#pragma once
// Opening a session: the graph read from a session file takes the place of
// the graph on screen.
#include "session/graph_session.h"

namespace tessel {

// Replaces the graph by the one read from a file. The store keeps its point
// capacity and curve limit, the page stays as it was; what belongs to a run
// of the program rather than to the graph (the selection, a pending
// annotation, a fit in progress) starts afresh.
void install_session(GraphSession&& opened, GraphSession& graph);

}  // namespace tessel
