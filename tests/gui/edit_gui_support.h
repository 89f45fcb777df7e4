#pragma once
// Shared set-up of the graph-editing window tests: the main window with the
// graph window at 640 x 480 pixels (one layout unit per pixel), a scripted
// message backend, curves from values, and a driver for modal dialogs.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/dialog_builder.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "app/toolbar_window.h"
#include "base/messages.h"
#include "../core/scripted_backend.h"
#include "../core/store_test_support.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/annotations.h"
#include "graph/coordinates.h"
#include "graph/curve_painter.h"
#include "graph/graph_texts.h"
#include "graph/legend.h"
#include "ui/graph/graph_window.h"
#include "app/curves_box.h"
#include "ui/annotation_commands.h"
#include "ui/axis_dialogs.h"
#include "ui/legend_window.h"
#include "test_app.h"

namespace tessel::edit_gui {

using ScriptedBackend = tessel::test_support::ScriptedBackend;

inline ScriptedBackend& backend() {
  static ScriptedBackend b;
  return b;
}

inline int& redraws() {
  static int n = 0;
  return n;
}

// The program's front end, counting the redraws of the graph.
class RedrawCountingFrontend : public WindowFrontend {
 public:
  using WindowFrontend::WindowFrontend;
  void redraw_graph() override {
    ++redraws();
    WindowFrontend::redraw_graph();
  }
};

// Draws the graph as loading draws it, not counted among the redraws.
inline void draw_graph_uncounted() { test_app().frontend.redraw_graph(); }

// The program's windows and hooks, as start-up installs them.
inline void start_program() {
  QMainWindow* window = create_main_window(test_app());
  install_toolbar(test_app());
  install_axis_editing(test_app());
  install_annotation_editing(test_app());
  static RedrawCountingFrontend counting(test_app());
  set_frontend(&counting);
  set_message_backend(&backend());
  window->resize(800, 600);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  GraphWindow* graph = graph_window();
  window->resize(window->size() + (QSize(640, 480) - graph->size()));
  QTRY_COMPARE(graph->size(), QSize(640, 480));
  // Let the first paint of the empty window happen before any test counts redraws.
  QTest::qWait(50);
}

inline void reset_program_state() {
  close_legend_box();
  reset_app_curves(100000);
  allocate_point_buffers(test_app().session.store);
  reset_app_axes();
  test_app().session.texts = GraphTexts{};
  test_app().session.legend = Legend{};
  test_app().session.annotations = Annotations{};
  test_app().curves_box = CurvesBoxState{};
  notice_log().clear();
  backend() = ScriptedBackend{};
  redraws() = 0;
  test_app().settings.sound_on = true;
}

// Adds a curve on Y axis `axis` (the current axis while it is added).
inline void add_values(const std::vector<double>& x, const std::vector<double>& y, int axis = 0) {
  QVERIFY(test_support::put_test_curve(test_app().session.store, x, y, axis));
}

using test_support::notice_numbers;

// Runs `command`; when a modal dialog named `name` shows and is the active
// window (before that its focus widget has no focus yet), `act` works on it
// (and should close it). Returns how many times `act` ran (0 when no such
// dialog appeared). A dialog left open is rejected after a few seconds so a
// faulty test fails instead of hanging.
inline int with_dialog(const QString& name, const std::function<void(QDialog*)>& act,
                       const std::function<void()>& command) {
  int runs = 0;
  QPointer<QDialog> inactive;
  QElapsedTimer inactive_for;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || dialog->objectName() != name || dialog->property("edit_test_seen").toBool()) return;
    if (!dialog->isActiveWindow()) {
      if (inactive != dialog) inactive = dialog, inactive_for.start();
      if (inactive_for.elapsed() < 10000) return;  // then act anyway, and let the checks tell
    }
    dialog->setProperty("edit_test_seen", true);
    ++runs;
    QPointer<QDialog> guard(dialog);
    act(dialog);
    QTimer::singleShot(3000, [guard] {
      if (guard && guard->isVisible()) {
        qWarning("dialog left open by the test");
        guard->done(QDialog::Rejected);
      }
    });
  });
  poll.start();
  command();
  poll.stop();
  return runs;
}

template <class T>
T* control(QDialog* dialog, int id) {
  T* c = dialog_control<T>(dialog, id);
  if (!c) qWarning("control %d missing", id);
  return c;
}

}  // namespace tessel::edit_gui
