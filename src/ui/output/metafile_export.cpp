#include <QDir>
#include <QFile>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "ui/data/file_dialogs.h"
#include "output/metafile_name.h"
#include "output/page_picture.h"
#include "ui/output/output_commands.h"
#include "adapters/page_render.h"
#include "ui/legend_window.h"

namespace tessel {

namespace {

// The save dialog creates a new file at once under the name typed. When the
// picture goes elsewhere (the adjusted name) or nowhere, that empty file is
// removed again, so that an export leaves no file behind but its target.
void remove_dialog_file_unless(const ChosenFile& file, const std::string& written) {
  if (file.existed || file.name == written) return;
  QFile created(QDir::current().filePath(QString::fromLocal8Bit(file.name.c_str())));
  if (created.size() == 0) created.remove();
}

}  // namespace

bool export_metafile(const GraphSession& graph, const std::string& chosen_name) {
  const QString path = QDir::current().filePath(QString::fromLocal8Bit(metafile_name(chosen_name).c_str()));
  frontend().begin_busy();
  const bool saved = save_file_atomically(path, export_metafile_bytes(graph));
  frontend().end_busy();
  show_notice(saved ? 50 : 131);
  return saved;
}

void export_metafile_command(App& app) {
  if (!require_curves(app.session.store)) return;
  const std::optional<ChosenFile> file = choose_save_file("*.wmf");
  if (!file) return;
  remove_dialog_file_unless(*file, metafile_name(file->name));
  PageParameters& page = app.session.page;
  page.legend_on_output = legend_window_open() ? 1 : 0;
  export_metafile(app.session, file->name);
  page.legend_on_output = 0;
}

void export_picture_command(App& app) {
  if (!require_curves(app.session.store)) return;
  // A name typed without extension becomes a PDF; any other extension names its format.
  const std::optional<ChosenFile> file = choose_save_file("*.pdf");
  if (!file) return;
  const QString path = QString::fromStdString(file->path());
  if (picture_format(path) == PictureFormat::Unknown) {
    remove_dialog_file_unless(*file, "");
    show_notice(132);
    return;
  }
  PageParameters& page = app.session.page;
  page.legend_on_output = legend_window_open() ? 1 : 0;
  frontend().begin_busy();
  const bool saved = write_page_picture(app.session, path);
  frontend().end_busy();
  page.legend_on_output = 0;
  show_notice(saved ? 50 : 131);
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::windows_metafile, true, &export_metafile_command, Usable::with_curves},
    {Command::export_picture, true, &export_picture_command, Usable::with_curves},
};
}  // namespace

CommandList metafile_export_commands() { return kCommands; }

}  // namespace tessel
