// Preferences > Y axis of curve: the chooser picks a set, CURVEAXIS puts it
// on Y axis 1 or 2.
#include <QLabel>
#include <QRadioButton>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/frontend.h"
#include "data/curve_axis.h"
#include "data/curve_store.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"
#include "graph/curve_chooser.h"
#include "graph/coordinates.h"

namespace tessel {

namespace {

constexpr int kAxis1 = 1000, kAxis2 = 1001, kSetName = 1002;

void curve_axis_command(App& app) {
  CurveStore& store = app.session.store;
  if (!choose_curve(store, 2)) return;
  const int set = store.selected_set;
  const int axis = set_axis(store, set);
  if (axis < 0) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("CURVEAXIS"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  if (auto* name = dialog_control<QLabel>(dialog.get(), kSetName))
    name->setText(QString::number(set + 1) + "  " + from_graph_text(store.sets[set].set_name));
  if (auto* radio = dialog_control<QRadioButton>(dialog.get(), axis == 1 ? kAxis2 : kAxis1)) radio->setChecked(true);
  if (dialog->exec() != QDialog::Accepted) return;
  auto* second = dialog_control<QRadioButton>(dialog.get(), kAxis2);
  const int chosen = second && second->isChecked() ? 1 : 0;
  if (chosen == axis) return;
  move_set_to_axis(store, set, chosen);
  settle_log_axes(app.session.axes, store);
  frontend().redraw_graph();
}

constexpr CommandEntry kCommands[] = {
    {Command::curve_axis, true, &curve_axis_command, Usable::with_curves},
};

}  // namespace

CommandList curve_axis_commands() { return kCommands; }

}  // namespace tessel
