#pragma once
// Menu and toolbar commands arrive here by number.
#include "base/command_ids.h"

namespace tessel {

struct App;

// Runs the handler registered for `id` (after `require_curves` when the
// command needs curves). A number without a handler does nothing.
void dispatch_command(App& app, int id);
inline void dispatch_command(App& app, Command id) { dispatch_command(app, number(id)); }

}  // namespace tessel
