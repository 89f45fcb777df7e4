#include <utility>

#include "adapters/session_io.h"
#include "app/app.h"
#include "app/command_registry.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "fit/models.h"
#include "session/install_session.h"
#include "ui/data/file_dialogs.h"
#include "ui/session/session_commands.h"

namespace tessel {

namespace {
constexpr const char* kSessionPattern = "*.tessel";
}  // namespace

void save_session_command(App& app) {
  const std::optional<ChosenFile> file = choose_save_file(kSessionPattern);
  if (!file) return;
  frontend().begin_busy();
  const SaveResult result = save_session_file(file->path(), app.session);
  frontend().end_busy();
  if (result != SaveResult::saved) show_save_failure(result);
}

void open_session_command(App& app) {
  const std::optional<ChosenFile> file = open_file_dialog(kSessionPattern);
  if (!file) return;
  GraphSession& graph = app.session;
  frontend().begin_busy();
  std::optional<GraphSession> session = read_session_or_notice(file->path(), graph.store.point_capacity);
  frontend().end_busy();
  if (!session) return;
  if (graph.store.curve_count > 0 && !ask_yes_no(kReplaceCurvesQuestion)) return;
  // As Delete graph: the window forgets the views of the old graph.
  frontend().show_empty_graph();
  install_session(std::move(*session), graph);
  frontend().legend_changed();
  frontend().refresh_curve_list();
  frontend().redraw_graph();
  frontend().refresh_command_state();
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::save_session, false, &save_session_command},
    {Command::open_session, false, &open_session_command},
};
}  // namespace

CommandList session_commands() { return kCommands; }

}  // namespace tessel
