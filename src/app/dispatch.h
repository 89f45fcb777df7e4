#pragma once
// Menu and toolbar commands arrive here by number.
namespace tessel {

struct App;

// Runs the handler registered for `id` (after `require_curves` when the
// command needs curves). A number without a handler does nothing.
void dispatch_command(App& app, int id);

}  // namespace tessel
