#pragma once
// The running program: what app_main sets up once and every command handler
// is given.
#include "session/graph_session.h"

namespace tessel {

struct App {
  GraphSession& session;
};

}  // namespace tessel
