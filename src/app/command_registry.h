#pragma once
// The table from command numbers (menu items and toolbar buttons) to their
// handlers. Each area registers its own commands from its source file with a
// static `CommandRegistration`; `dispatch_command` looks numbers up here.
namespace tessel {

struct App;

using CommandHandler = void (*)(App&);

struct CommandEntry {
  int id = 0;
  bool guard = false;  // require_curves before the handler runs
  CommandHandler handler = nullptr;
};

void register_command(int id, bool guard, CommandHandler handler);
const CommandEntry* find_command(int id);

struct CommandRegistration {
  CommandRegistration(int id, bool guard, CommandHandler handler) { register_command(id, guard, handler); }
};

}  // namespace tessel
