#include "app/coordinates_window.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "graph/side_windows.h"
#include "ui/graph/graph_window.h"

namespace tessel {

namespace {

constexpr int kViewCoordinates = number(Command::view_coordinates);
constexpr int kXText = 1000;
constexpr int kYText = 1001;

QPointer<TemplateDialog> window;

void give_activation_back() {
  if (QMainWindow* main = main_window()) main->activateWindow();
}

// Closing from the window's own close box or with Escape.
void closed_by_user() {
  set_menu_check(kViewCoordinates, false);
  if (window) window->deleteLater();
  window = nullptr;
}

void open_window() {
  window = build_dialog("SHOWXY", main_window()).release();  // the main window owns it
  if (!window) return;
  window->setModal(false);
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  QObject::connect(window, &QDialog::finished, window, [] { closed_by_user(); });
  window->show();
  give_activation_back();
}

constexpr CommandEntry kCommands[] = {
    {Command::view_coordinates, true, &toggle_coordinates_window, Usable::with_curves},
};

}  // namespace

CommandList coordinates_window_commands() { return kCommands; }

QDialog* coordinates_window() { return window; }

void show_coordinates_in_window(const CurveStore& store, int x, int y) {
  if (!window) return;
  const PointerCoordinates p = pointer_coordinates_at(graph_window()->drawn_layout(), store.current_axis, x, y);
  if (QLabel* label = dialog_control<QLabel>(window, kXText)) label->setText(QString::fromStdString(p.x));
  if (QLabel* label = dialog_control<QLabel>(window, kYText)) label->setText(QString::fromStdString(p.y));
}

void close_coordinates_window() {
  set_menu_check(kViewCoordinates, false);
  if (!window) return;
  QDialog* w = window;
  window = nullptr;
  w->disconnect();
  w->hide();
  w->deleteLater();
}

void toggle_coordinates_window(App& app) {
  if (window) {
    close_coordinates_window();
    return;
  }
  check_current_axis(app.session.store, app.session.annotations);
  set_menu_check(kViewCoordinates, true);
  open_window();
}

}  // namespace tessel
