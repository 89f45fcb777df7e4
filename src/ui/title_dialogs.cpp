// Commands for the graph title and the axis titles; the axis title dialog.
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "base/frontend.h"
#include "graph/axis_editing.h"
#include "graph/graph_texts.h"
#include "graph/title_editing.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"

namespace tessel {

namespace {

constexpr int kXTitleField = 500, kYTitleField = 600;

void edit_axis_titles(App& app) {
  GraphTexts& texts = app.session.texts;
  if (!curves_loaded_or_notice(app.session.store)) return;
  if (axis_titles_locked_notice(app.session.store)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("DIALOG_3"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  const auto saved = texts.axis_titles;
  set_field(dialog.get(), kXTitleField, texts.axis_titles[1]);
  set_field(dialog.get(), kYTitleField, texts.axis_titles[0]);
  if (dialog->exec() != QDialog::Accepted) {
    texts.axis_titles = saved;
    return;
  }
  apply_axis_titles(texts, field_bytes(dialog.get(), kXTitleField), field_bytes(dialog.get(), kYTitleField));
  frontend().redraw_graph();
}

void delete_x_title(App& app) { delete_axis_title(app.session.texts, app.session.store, true); }
void delete_y_title(App& app) { delete_axis_title(app.session.texts, app.session.store, false); }

constexpr CommandEntry kCommands[] = {
    {Command::graph_title, true, [](App& app) { enter_graph_title(app.session.texts, app.session.store); },
     Usable::with_curves},
    {Command::delete_graph_title, true, [](App& app) { delete_graph_title(app.session.texts, app.session.store); },
     Usable::with_curves},
    {Command::axis_title, true, &edit_axis_titles, Usable::with_curves},
    {Command::delete_x_axis_title, true, &delete_x_title, Usable::with_curves},
    {Command::delete_y_axis_title, true, &delete_y_title, Usable::with_curves},
};

}  // namespace

CommandList title_commands() { return kCommands; }

}  // namespace tessel
