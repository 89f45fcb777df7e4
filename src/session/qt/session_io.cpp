#include "session/qt/session_io.h"

#include <QString>

#include "base/messages.h"
#include "fit/fit_run.h"
#include "fit/fitted_curve.h"
#include "fit/solver.h"

namespace tessel {

GraphObjects program_graph() {
  return {store, axes, texts, legend, annotations, fit_model, fit_run, output_resolution, report_values, solver_state};
}

SaveResult save_session_file(const std::string& path, const SessionParts& parts) {
  const std::string bytes = encode_session(parts);
  return save_atomically(QString::fromStdString(path), [&](const auto& write) { return write(bytes); });
}

bool open_session_file(const std::string& path, const GraphObjects& graph) {
  DecodedSession decoded = read_session_file(path, graph.store.point_capacity);
  if (!decoded.session) {
    show_notice(refusal_notice(decoded.refusal));
    return false;
  }
  install_session(std::move(*decoded.session), graph);
  return true;
}

}  // namespace tessel
