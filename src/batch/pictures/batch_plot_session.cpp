// tessel-batch plot FILE... --surface session --output OUT.tessel: the graph
// that would be drawn, kept as a session file instead of a picture.
#include "batch/pictures/plot_surfaces.h"
#include "adapters/session_io.h"

namespace tessel {

bool write_session_surface(GraphSession& graph, const PlotOptions& options, std::string& error) {
  const SaveResult result = save_session_file(options.output, graph);
  if (result == SaveResult::saved) return true;
  error = "cannot write " + options.output +
          (result == SaveResult::write_failed ? ": the disk is full" : ": the file cannot be created");
  return false;
}

}  // namespace tessel
