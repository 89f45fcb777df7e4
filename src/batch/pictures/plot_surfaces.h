#pragma once
// The surfaces tessel-batch plot writes (--surface NAME): each writes the
// picture (or the session) of the loaded curves to --output.
#include <string>

#include "batch/batch_plot.h"
#include "session/graph_session.h"

namespace tessel {

// Writes `graph`; false with a reason.
using PlotSurfaceWriter = bool (*)(GraphSession& graph, const PlotOptions& options, std::string& error);

// The page picture as printed and exported, in the format the name's extension names.
bool write_page_surface(GraphSession& graph, const PlotOptions& options, std::string& error);
// The graph as a session file, as File > Save session writes it.
bool write_session_surface(GraphSession& graph, const PlotOptions& options, std::string& error);

}  // namespace tessel
