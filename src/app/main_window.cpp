#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <map>

#include "app/app.h"
#include "app/command_check.h"
#include "app/dispatch.h"
#include "app/menu_loader.h"
#include "app/program_icon.h"
#include "app/shell_commands.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/residuals_curve.h"
#include "graph/coordinates.h"
#include "graph/toolbar.h"
#include "session/graph_session.h"
#include "ui/graph/graph_window.h"

namespace tessel {

namespace {

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(App& app) : app_(app) { setWindowTitle("Tessel 1.8"); }
  const CommandTable& commands() const { return app_.commands; }
  const GraphSession& graph() const { return app_.session; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The close box asks "Quit?" like Exit; the answer decides. Once the
    // quit is confirmed the window closes without asking again.
    if (app_.quit_confirmed) {
      event->accept();
      return;
    }
    event->ignore();
    quit_program(app_);
  }

  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (isMinimized())
      tool_windows_minimised(app_);
    else
      tool_windows_restored(app_);
  }

 private:
  App& app_;
};

MainWindow* the_window = nullptr;
std::map<int, QAction*> actions;

}  // namespace

QMainWindow* main_window() { return the_window; }

QMainWindow* create_main_window(App& app) {
  if (the_window) return the_window;
  the_window = new MainWindow(app);
  the_window->setAttribute(Qt::WA_DeleteOnClose, false);
  the_window->setWindowIcon(program_icon());
  // The client area is the graph window.
  graph_window()->show_curves_of(app.session.store);
  the_window->setCentralWidget(graph_window());
  actions = load_menu("MenuEnglish", the_window->menuBar(), [&app](int id) { dispatch_command(app, id); });
  for (const std::string& problem : command_problems(sent_command_numbers(), app.commands))
    qWarning("%s", problem.c_str());
  set_frontend(&app.frontend);

  set_menu_check(Command::grid, app.session.axes.grid_on != 0);
  set_menu_check(Command::keep_fit_values, true);
  set_menu_check(Command::view_curves_box, true);
  refresh_menu_state();
  return the_window;
}

void destroy_main_window() {
  delete the_window;
  the_window = nullptr;
  actions.clear();
}

QAction* menu_action(int id) {
  auto it = actions.find(id);
  return it == actions.end() ? nullptr : it->second;
}

void set_menu_check(int id, bool on) {
  if (QAction* a = menu_action(id)) {
    a->setCheckable(true);
    a->setChecked(on);
  }
}

void set_menu_enabled(int id, bool on) {
  if (QAction* a = menu_action(id)) a->setEnabled(on);
}

bool menu_checked(int id) {
  QAction* a = menu_action(id);
  return a && a->isChecked();
}

bool menu_enabled(int id) {
  QAction* a = menu_action(id);
  return a && a->isEnabled();
}

void refresh_menu_state() {
  if (!the_window) return;
  MenuState state;
  const GraphSession& graph = the_window->graph();
  state.curves = graph.store.curve_count > 0;
  state.model = graph.fit_model.model_id != -1;
  state.finished_fit = has_finished_fit(graph.fit_run.last, graph.fit_model);
  // Each item greys by the rule its command declares.
  for (const auto& [id, action] : actions)
    if (const CommandEntry* entry = the_window->commands().find(id)) action->setEnabled(usable_in(entry->usable, state));
}

std::vector<int> sent_command_numbers() {
  std::vector<int> numbers;
  for (const auto& [id, action] : actions) numbers.push_back(id);
  for (int i = 0; i < kButtonCount; ++i)
    if (const int command = button_command(i)) numbers.push_back(command);
  return numbers;
}

void redraw_graph() { frontend().redraw_graph(); }

bool require_curves(const CurveStore& store) {
  if (store.curve_count > 0) return true;
  show_notice(30);
  return false;
}

}  // namespace tessel
