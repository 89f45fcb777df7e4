#include "adapters/session_io.h"

#include <QString>

#include "base/messages.h"
#include "session/install_session.h"

namespace tessel {

SaveResult save_session_file(const std::string& path, const GraphSession& graph) {
  const std::string bytes = encode_session(graph);
  return save_atomically(QString::fromStdString(path), [&](const auto& write) { return write(bytes); });
}

std::optional<GraphSession> read_session_or_notice(const std::string& path, std::int64_t point_capacity) {
  DecodedSession decoded = read_session_file(path, point_capacity);
  if (!decoded.session) show_notice(refusal_notice(decoded.refusal));
  return std::move(decoded.session);
}

bool open_session_file(const std::string& path, GraphSession& graph) {
  std::optional<GraphSession> session = read_session_or_notice(path, graph.store.point_capacity);
  if (!session) return false;
  install_session(std::move(*session), graph);
  return true;
}

}  // namespace tessel
