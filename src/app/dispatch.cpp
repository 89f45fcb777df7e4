#include "app/dispatch.h"

#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"

namespace tessel {

void dispatch_command(App& app, int id) {
  const CommandEntry* entry = app.commands.find(id);
  if (!entry || !entry->handler) return;
  if (entry->guard && !require_curves(app.session.store)) return;
  entry->handler(app);
}

}  // namespace tessel
