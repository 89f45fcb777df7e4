#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <map>

#include "app/dispatch.h"
#include "app/menu_loader.h"
#include "app/program_icon.h"
#include "app/shell_commands.h"
#include "base/messages.h"
#include "base/ui_hooks.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "fit/residuals_curve.h"
#include "graph/coordinates.h"
#include "ui/graph/graph_window.h"

namespace tessel {

namespace {

// Items usable only while curves are loaded (760, Export picture, is ours and
// greys like Windows metafile).
constexpr int kNeedCurves[] = {3000, 3100, 3900, 4000, 3901, 3902, 301, 3300, 3400, 351, 2600, 2700,
                               2701, 2702, 2800, 2801, 2802, 800,  3906, 204,  203,  175, 810,  550,
                               1050, 1251, 1250, 300,  900,  750,  3904, 226,  228,  230, 229, 760,
                               4201, 4202, 4301};
// Items that also need a chosen model.
constexpr int kNeedModel[] = {225, 222, 223};
// Items that need a finished fit of the current model.
constexpr int kNeedFit[] = {4310, 4311};

class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(App& app) : app_(app) { setWindowTitle("Tessel 1.8"); }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The close box asks "Quit?" like Exit; the answer decides. Once the
    // quit is confirmed the window closes without asking again.
    if (quit_was_confirmed()) {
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
      tool_windows_minimised();
    else
      tool_windows_restored(app_);
  }

 private:
  App& app_;
};

MainWindow* the_window = nullptr;
std::map<int, QAction*> actions;

}  // namespace

RedrawSteps& redraw_steps() {
  static RedrawSteps steps;
  return steps;
}

QMainWindow* main_window() { return the_window; }

QMainWindow* create_main_window(App& app) {
  if (the_window) return the_window;
  the_window = new MainWindow(app);
  the_window->setAttribute(Qt::WA_DeleteOnClose, false);
  the_window->setWindowIcon(program_icon());
  // The client area is the graph window.
  the_window->setCentralWidget(graph_window());
  actions = load_menu("MenuEnglish", the_window->menuBar(), [&app](int id) { dispatch_command(app, id); });

  UiHooks& hooks = ui_hooks();
  hooks.redraw_graph = [] { redraw_graph(); };
  hooks.refresh_menu_state = [] { refresh_menu_state(); };
  if (!hooks.show_wait_cursor) hooks.show_wait_cursor = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
  if (!hooks.show_arrow_cursor)
    hooks.show_arrow_cursor = [] {
      while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };

  set_menu_check(3200, axes.grid_on != 0);
  set_menu_check(224, true);
  set_menu_check(1251, true);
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
  const bool curves = store.curve_count > 0;
  const bool model = fit_model.model_id != -1;
  for (int id : kNeedCurves) set_menu_enabled(id, curves);
  for (int id : kNeedModel) set_menu_enabled(id, curves && model);
  for (int id : kNeedFit) set_menu_enabled(id, curves && has_finished_fit(solver_state, fit_model));
}

void redraw_graph() {
  RedrawSteps& steps = redraw_steps();
  if (steps.draw_empty_frame) steps.draw_empty_frame();
  if (steps.paint_graph) steps.paint_graph();
}

bool require_curves() {
  if (store.curve_count > 0) return true;
  show_notice(30);
  return false;
}

}  // namespace tessel
