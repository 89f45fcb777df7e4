#include "app/shell_commands.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QTimer>
#include <utility>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"
#include "graph/set_removal.h"

namespace tessel {

namespace {

QPointer<QWidget> help_window;

constexpr int kProgramName = 101;  // in ABOUT and WELCOME

// The program name of the welcome and About boxes, larger and bold.
void emphasise_program_name(QWidget* dialog) {
  if (auto* name = dialog_control<QWidget>(dialog, kProgramName)) {
    QFont font = name->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    name->setFont(font);
  }
}

}  // namespace

void release_program_resources(CurveStore& store) {
  store.x_values.clear();
  store.x_values.shrink_to_fit();
  store.y_values.clear();
  store.y_values.shrink_to_fit();
  close_help();
}

void quit_program(App& app) {
  if (!ask_yes_no(38)) return;
  app.quit_confirmed = true;
  release_program_resources(app.session.store);
  // exit, not quit: quit would offer every window a close first, and the main
  // window's close asks "Quit?" again.
  QCoreApplication::exit(0);
}

void show_about(App&) {
  warning_beep();
  const std::unique_ptr<TemplateDialog> owned = build_dialog("ABOUT");
  TemplateDialog* dialog = owned.get();
  if (!dialog) return;
  emphasise_program_name(dialog);
  if (auto* ok = dialog_control<QWidget>(dialog, kOkButton)) ok->setFocus();
  dialog->exec();
}

void show_welcome() {
  QWidget* owner = QApplication::activeWindow() ? QApplication::activeWindow() : main_window();
  const std::unique_ptr<TemplateDialog> owned = build_dialog("WELCOME", owner);
  TemplateDialog* dialog = owned.get();
  if (!dialog) return;
  emphasise_program_name(dialog);
  // Neither Escape, nor the close box, nor a click closes it: only its timer.
  dialog->set_reject_allowed(false);
  dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowCloseButtonHint);
  QTimer::singleShot(kWelcomeMilliseconds, Qt::PreciseTimer, dialog, [dialog] {
    dialog->releaseMouse();
    if (main_window()) main_window()->setEnabled(true);
    frontend().end_busy();
    dialog->accept();
  });
  QTimer::singleShot(0, dialog, [dialog] { dialog->grabMouse(); });
  dialog->exec();
}

void grid_command(App& app) {
  AxisState& axes = app.session.axes;
  axes.grid_on = axes.grid_on ? 0 : 1;
  set_menu_check(Command::grid, axes.grid_on != 0);
  if (app.session.store.curve_count > 0) redraw_graph();
}

// The help pages with a Close button below them; Escape closes too.
QWidget* make_help_window() {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setObjectName("HelpWindow");
  window->setWindowTitle("Tessel Help");
  auto* browser = new QTextBrowser(window);
  browser->setOpenExternalLinks(false);
  auto* close = new QPushButton(QString::fromStdString(string_text(6645)), window);
  close->setObjectName("HelpClose");
  QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
  QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(browser);
  layout->addLayout(buttons);
  window->resize(640, 520);
  return window;
}

void help_command(App&) {
  if (!help_window) help_window = make_help_window();
  if (auto* browser = help_window->findChild<QTextBrowser*>()) browser->setSource(QUrl("qrc:/help/index.html"));
  help_window->show();
  help_window->raise();
  help_window->activateWindow();
}

void close_help() { delete help_window.data(); }

void tool_windows_minimised(App& app) {
  MinimisedToolWindows& closed = app.minimised_tool_windows;
  closed = MinimisedToolWindows{.minimised = true};
  // The check marks of the coordinates and legend windows follow the
  // windows; that of the Curves box follows the wish to see it.
  if (menu_checked(Command::view_coordinates)) {
    closed.coordinates = true;
    frontend().stop_pointer_coordinates();
  }
  if (menu_checked(Command::view_curves_box)) frontend().hide_curve_list();
  if (menu_checked(Command::view_legends)) {
    closed.legend = true;
    frontend().hide_legend();
  }
}

void tool_windows_restored(App& app) {
  const MinimisedToolWindows closed = std::exchange(app.minimised_tool_windows, MinimisedToolWindows{});
  if (!closed.minimised) return;
  // View coordinates and View legends open their window when it is closed;
  // the Curves box comes back with the next drawing.
  if (closed.coordinates && !menu_checked(Command::view_coordinates)) dispatch_command(app, Command::view_coordinates);
  if (closed.legend && !menu_checked(Command::view_legends)) dispatch_command(app, Command::view_legends);
  if (app.session.store.curve_count > 0) redraw_graph();
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::exit, false, &quit_program},
    {Command::about, false, &show_about},
    {Command::grid, false, &grid_command},
    {Command::help, false, &help_command},
    {Command::delete_curve, false, [](App& app) { delete_curve_command(graph_parts(app.session)); }, Usable::with_curves},
    {Command::delete_graph, false, [](App& app) { delete_graph_command(graph_parts(app.session)); }, Usable::with_curves},
};
}  // namespace

CommandList shell_commands() { return kCommands; }

}  // namespace tessel
