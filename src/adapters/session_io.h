#pragma once
// Saving and opening sessions of the program's graph: the file is written
// atomically, and a file is read and checked whole before the graph changes.
#include <cstdint>
#include <optional>
#include <string>

#include "adapters/atomic_save.h"
#include "session/graph_session.h"
#include "session/session_file.h"

namespace tessel {

SaveResult save_session_file(const std::string& path, const GraphSession& graph);

// The session in the file; a refused file shows its notice and gives nothing.
std::optional<GraphSession> read_session_or_notice(const std::string& path, std::int64_t point_capacity);

// Reads the file and, when it is a good session, replaces the graph with it.
// A refused file shows its notice and leaves the graph as it was.
bool open_session_file(const std::string& path, GraphSession& graph);

}  // namespace tessel
