#pragma once
// The shell's own commands: Exit, About, the welcome box, Grid, Help, and
// what happens to the tool windows when the main window is minimised.
#include "app/command_registry.h"

namespace tessel {

struct App;
struct CurveStore;

constexpr int kWelcomeMilliseconds = 3500;

// Command 2 and the close box: asks "Quit?"; only on Yes the program ends
// (App::quit_confirmed, and the event loop is told to end).
void quit_program(App&);
// Releases what the program holds at its end: the point buffers of `store` and
// the help window.
void release_program_resources(CurveStore& store);

void show_about(App&);    // command 3800
void show_welcome();  // the 3.5-second box at start-up; nothing can close it earlier
void grid_command(App&);  // command 3200
void help_command(App&);  // command 205: the help window at its contents page
void close_help();    // the help window is released

// The tool windows a minimised main window closed, to reopen when it is
// brought back.
struct MinimisedToolWindows {
  bool minimised = false;
  bool coordinates = false;
  bool legend = false;
};
// The main window was minimised / brought back: close the open tool windows
// and remember them, then reopen them.
void tool_windows_minimised(App& app);
void tool_windows_restored(App& app);

// Exit, About, Grid, Help, Delete curve and Delete graph.
CommandList shell_commands();

}  // namespace tessel
