#pragma once
// The program's parts in one place: every area's commands and the start-up
// steps, in the order they run.
#include <span>
#include <vector>

#include "app/command_registry.h"

namespace tessel {

struct App;

// The lists of every area's commands.
std::vector<CommandList> program_command_lists();
// The table dispatch_command looks the program's commands up in.
CommandTable program_command_table();

// Start-up work of an area (installing hooks, creating its windows), run by
// app_main once the main window exists.
using StartupStep = void (*)(App&);
std::span<const StartupStep> program_startup_steps();

}  // namespace tessel
