#pragma once
// Saving and opening sessions of the program's graph: the file is written
// atomically, and a file is read and checked whole before the graph changes.
#include <string>

#include "data/qt/atomic_save.h"
#include "session/session_file.h"

namespace tessel {

// The program's own graph objects.
GraphObjects program_graph();

SaveResult save_session_file(const std::string& path, const SessionParts& parts);

// Reads the file and, when it is a good session, replaces the graph with it.
// A refused file shows its notice and leaves the graph as it was.
bool open_session_file(const std::string& path, const GraphObjects& graph);

}  // namespace tessel
