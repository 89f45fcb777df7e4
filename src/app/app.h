#pragma once
// The running program: what app_main sets up once and every command handler
// is given.
#include "app/app_settings.h"
#include "app/curves_box.h"
#include "app/message_dialogs.h"
#include "app/program_parts.h"
#include "app/shell_commands.h"
#include "app/window_frontend.h"
#include "data/exchange.h"
#include "graph/toolbar.h"
#include "ui/output/kept_printer_setup.h"
#include "session/graph_session.h"

namespace tessel {

struct App {
  GraphSession session{};  // the graph the window shows and every command works on
  CommandTable commands = program_command_table();  // what dispatch_command runs
  // What the core asks of the windows; create_main_window installs it.
  WindowFrontend frontend{*this};
  ToolbarState toolbar{};    // the buttons' press and help mode
  CurvesBoxState curves_box{};
  // The graph window's own pointers, each shown with the mouse captured.
  bool help_pointer_shown = false;       // help mode
  bool placement_pointer_shown = false;  // a text waiting to be placed
  DataExchange exchange{};   // with a sibling program, through the bus layer
  AppSettings settings{};
  KeptPrinterSetup kept_printer_setup{};
  MinimisedToolWindows minimised_tool_windows{};
  bool quit_confirmed = false;  // the main window then closes without asking
  QtMessageBackend messages{settings, session.store};  // the notices and questions; app_main installs it
};

}  // namespace tessel
