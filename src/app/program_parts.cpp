#include "app/program_parts.h"

#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/file_drop.h"
#include "app/shell_commands.h"
#include "app/side_window_follow.h"
#include "app/toolbar_window.h"
#include "ui/annotation_commands.h"
#include "ui/axis_dialogs.h"
#include "ui/data/data_commands.h"
#include "ui/edit_commands.h"
#include "ui/exchange/exchange_about_note.h"
#include "ui/exchange/exchange_dbus.h"
#include "ui/fit/fit_commands.h"
#include "ui/graph/view_controller.h"
#include "ui/legend_window.h"
#include "ui/output/output_commands.h"
#include "ui/session/session_commands.h"

namespace tessel {

std::vector<CommandList> program_command_lists() {
  return {
      shell_commands(),
      coordinates_window_commands(),
      curves_box_commands(),
      load_save_commands(),
      data_editor_commands(),
      import_table_commands(),
      session_commands(),
      metafile_export_commands(),
      print_data_commands(),
      preview_commands(),
      print_graph_commands(),
      view_commands(),
      axis_commands(),
      title_commands(),
      legend_dialog_commands(),
      legend_window_commands(),
      style_commands(),
      font_commands(),
      annotation_commands(),
      curve_axis_commands(),
      model_commands(),
      fit_run_commands(),
      fit_statistics_commands(),
  };
}

CommandTable program_command_table() {
  const std::vector<CommandList> lists = program_command_lists();
  return CommandTable(lists);
}

namespace {

// The toolbar first, then what acts on the windows (axis and annotation
// editing, the mouse, drops, the side windows following the main window);
// the bus name is claimed last.
constexpr StartupStep kStartupSteps[] = {
    &install_toolbar,
    &install_axis_editing,
    &install_annotation_editing,
    &install_view_controller,
    &install_file_drop,
    &install_side_window_follow,
    &start_with_session_bus,
    &install_exchange_about_note,
};

}  // namespace

std::span<const StartupStep> program_startup_steps() { return kStartupSteps; }

}  // namespace tessel
