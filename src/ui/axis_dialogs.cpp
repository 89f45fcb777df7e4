#include "ui/axis_dialogs.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/side_windows.h"
#include "graph/toolbar.h"
#include "ui/edit_commands.h"
#include "ui/edit_support.h"
#include "ui/graph/graph_window.h"

namespace tessel {

namespace {

// EJE (the setup of one axis) and LIMITS (fixed limits); both label their
// fields with kMinLabel and kMaxLabel.
constexpr int kMinField = 1002, kMaxField = 1003, kLinRadio = 1000, kLogRadio = 1001;
constexpr int kLimitsMin = 1000, kLimitsMax = 1001;
constexpr int kMinLabel = 5000, kMaxLabel = 5001;
// LINLOGDIALOG: the scale of the X axis and of Y axis 0.
constexpr int kXLinRadio = 1000, kXLogRadio = 1001, kYLinRadio = 1002, kYLogRadio = 1003;
constexpr std::size_t kLimitsAnswerLimit = 19;

void check_radio(QDialog* dialog, int id) {
  if (QRadioButton* r = dialog_control<QRadioButton>(dialog, id)) r->setChecked(true);
}

bool radio_checked(QDialog* dialog, int id) {
  QRadioButton* r = dialog_control<QRadioButton>(dialog, id);
  return r && r->isChecked();
}

// The refusals name the fields by their labels.
LimitNames limit_names(QDialog* dialog, const LimitNames& fallback) {
  LimitNames names = fallback;
  if (QLabel* label = dialog_control<QLabel>(dialog, kMinLabel)) names.minimum = to_graph_text(label->text());
  if (QLabel* label = dialog_control<QLabel>(dialog, kMaxLabel)) names.maximum = to_graph_text(label->text());
  return names;
}

void focus_ok(QDialog* dialog) {
  if (QPushButton* ok = dialog_control<QPushButton>(dialog, kOkButton)) ok->setFocus();
}

bool axis_double_click(App& app, const GraphMouseEvent& e) {
  if (e.kind != GraphMouseEvent::Kind::DoubleClick || !(e.buttons & kLeftButton)) return false;
  if (app.session.store.curve_count <= 0) return false;
  GraphWindow* window = graph_window();
  const LayoutPoint p = layout_point(e.x, e.y, layout_scale(window->width(), window->height()));
  const bool on_axis = axis_band_at(p.x, p.y, app.session.store.current_axis).has_value();
  open_axis_setup(app, p.x, p.y);
  return on_axis;
}

void fixed_scale(App& app, int which) {
  AxisState& settings = app.session.axes;
  set_fixed_scale(settings, app.session.store, which,
                  [&settings](int target) { return run_limits_dialog(settings, target); });
}

void fixed_x(App& app) { fixed_scale(app, 1); }
void fixed_y(App& app) { fixed_scale(app, 2); }
void fixed_both(App& app) { fixed_scale(app, 3); }
void automatic_x(App& app) { set_automatic_scale(app.session.axes, app.session.store, 0); }
void automatic_y(App& app) { set_automatic_scale(app.session.axes, app.session.store, 1); }
void automatic_both(App& app) { set_automatic_scale(app.session.axes, app.session.store, 2); }

constexpr CommandEntry kCommands[] = {
    {Command::lin_log_scale, true, &choose_lin_log, Usable::with_curves},
    {Command::automatic_scale_x, true, &automatic_x, Usable::with_curves},
    {Command::automatic_scale_y, true, &automatic_y, Usable::with_curves},
    {Command::automatic_scale_both, true, &automatic_both, Usable::with_curves},
    {Command::fixed_scale_x, true, &fixed_x, Usable::with_curves},
    {Command::fixed_scale_y, true, &fixed_y, Usable::with_curves},
    {Command::fixed_scale_both, true, &fixed_both, Usable::with_curves},
};

}  // namespace

CommandList axis_commands() { return kCommands; }

bool run_axis_setup_dialog(AxisState& settings, const CurveStore& store, AxisRef axis) {
  std::unique_ptr<TemplateDialog> dialog(build_dialog("EJE"));
  if (!dialog) return false;
  label_cancel_button(dialog.get());
  check_radio(dialog.get(), axis_log_flag(settings, axis) == 1 ? kLogRadio : kLinRadio);
  const LimitTexts shown = axis_setup_texts(settings, axis, graph_window()->drawn_layout());
  set_field(dialog.get(), kMinField, shown.minimum);
  set_field(dialog.get(), kMaxField, shown.maximum);

  // The scale type changes as soon as a button is chosen (mouse or keys),
  // whichever button then closes the dialog.
  if (QRadioButton* lin = dialog_control<QRadioButton>(dialog.get(), kLinRadio))
    QObject::connect(lin, &QRadioButton::toggled, [&settings, axis](bool on) {
      if (on) set_axis_log_flag(settings, axis, 0);
    });
  if (QRadioButton* log = dialog_control<QRadioButton>(dialog.get(), kLogRadio))
    QObject::connect(log, &QRadioButton::toggled, [&settings, &store, axis](bool on) {
      if (!on || axis_log_flag(settings, axis) == 1) return;
      set_axis_log_flag(settings, axis, 1);
      tell_log_axis_losses(settings, store, axis);
    });

  bool stored = false;
  TemplateDialog* d = dialog.get();
  const LimitNames names = limit_names(d, kAxisSetupNames);
  // A refused text keeps the dialog open with everything typed.
  rewire_button(d, kOkButton, [d, &settings, axis, names, &stored] {
    const std::string minimum = field_bytes(d, kMinField).substr(0, kAxisSetupFieldLimit);
    const std::string maximum = field_bytes(d, kMaxField).substr(0, kAxisSetupFieldLimit);
    if (limits_kept_open(settings, axis, minimum, maximum, names)) return;
    stored = apply_axis_setup(settings, axis, minimum, maximum, names);
    d->accept();
  });
  focus_ok(d);
  const int result = d->exec();
  return result == QDialog::Accepted && stored;
}

void open_axis_setup(App& app, int x, int y) {
  check_current_axis(app.session.store, app.session.annotations);
  const std::optional<AxisRef> axis = axis_band_at(x, y, app.session.store.current_axis);
  if (!axis) return;
  if (run_axis_setup_dialog(app.session.axes, app.session.store, *axis)) rescale_and_redraw(app.session.axes, app.session.store);
}

std::optional<LimitTexts> run_limits_dialog(const AxisState& settings, int target) {
  std::unique_ptr<TemplateDialog> dialog(build_dialog("LIMITS"));
  if (!dialog) return std::nullopt;
  label_cancel_button(dialog.get());
  const LimitTexts shown = limits_texts(settings, target, graph_window()->drawn_layout());
  set_field(dialog.get(), kLimitsMin, shown.minimum);
  set_field(dialog.get(), kLimitsMax, shown.maximum);
  TemplateDialog* d = dialog.get();
  const LimitNames names = limit_names(d, kLimitsNames);
  LimitTexts answer;
  rewire_button(d, kOkButton, [d, &settings, target, names, &answer] {
    answer = LimitTexts{field_bytes(d, kLimitsMin).substr(0, kLimitsAnswerLimit),
                        field_bytes(d, kLimitsMax).substr(0, kLimitsAnswerLimit)};
    const AxisRef axis = target < 0 ? kXAxisRef : y_axis_ref(target);
    if (limits_kept_open(settings, axis, answer.minimum, answer.maximum, names)) return;
    d->accept();
  });
  if (d->exec() != QDialog::Accepted) return std::nullopt;
  return answer;
}

void choose_lin_log(App& app) {
  AxisState& settings = app.session.axes;
  if (!curves_loaded_or_notice(app.session.store)) return;
  std::unique_ptr<TemplateDialog> dialog(build_dialog("LINLOGDIALOG"));
  if (!dialog) return;
  label_cancel_button(dialog.get());
  check_radio(dialog.get(), settings.x_log == 1 ? kXLogRadio : kXLinRadio);
  check_radio(dialog.get(), settings.y_log[0] == 1 ? kYLogRadio : kYLinRadio);
  focus_ok(dialog.get());
  if (dialog->exec() != QDialog::Accepted) return;
  apply_lin_log(settings, app.session.store, radio_checked(dialog.get(), kXLinRadio) ? 0 : 1,
                radio_checked(dialog.get(), kYLinRadio) ? 0 : 1);
  rescale_and_redraw(settings, app.session.store);
}

void install_axis_editing(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  add_mouse_handler([&app](const GraphMouseEvent& e) { return axis_double_click(app, e); });
}

}  // namespace tessel
