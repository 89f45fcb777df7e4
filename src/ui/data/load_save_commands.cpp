#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/file_curves.h"
#include "adapters/data_file_save.h"
#include "ui/data/data_commands.h"
#include "ui/data/file_dialogs.h"
#include "graph/curve_chooser.h"

namespace tessel {

void load_command(App& app) {
  CurveStore& store = app.session.store;
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return;
  const std::optional<ChosenFile> file = open_file_dialog("*.*");
  if (!file) return;
  // load_file_path redraws the graph and refreshes the menu state.
  load_file_path(store, app.session.axes, file->path(), file->name);
}

void write_data_file(CurveStore& store, const ChosenFile& file, bool curve_chosen) {
  if (!curve_chosen && !choose_curve(store, 0)) return;
  if (file.name.empty()) return;
  const std::int64_t first = store.selected_first;
  const std::int64_t last = store.selected_last;
  const SaveResult result = save_points_atomically(file.path(), store, first, last);
  if (result != SaveResult::saved) {
    show_save_failure(result);
    return;
  }
  show_notice(50);
}

void save_command(App& app) {
  CurveStore& store = app.session.store;
  if (!require_curves(store)) return;
  const std::optional<ChosenFile> file = choose_save_file("*.*");
  if (!file) return;
  frontend().begin_busy();
  write_data_file(store, *file, false);
  frontend().end_busy();
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::load_file, false, &load_command},
    {Command::save_file, false, &save_command, Usable::with_curves},
};
}  // namespace

CommandList load_save_commands() { return kCommands; }

}  // namespace tessel
