#include "app/toolbar_window.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>

#include "app/app.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "graph/annotation_editing.h"
#include "ui/graph/graph_window.h"
#include "ui/graph/mouse_hold_keeper.h"
#include "graph/side_windows.h"
#include "graph/toolbar.h"
#include "graph/toolbar_faces.h"

namespace tessel {

namespace {

bool toolbar_mouse(ToolbarState& toolbar, const GraphParts& graph, const GraphMouseEvent& e) {
  GraphWindow* window = graph_window();
  const LayoutScale scale = layout_scale(window->width(), window->height());
  const PointerPixel p{e.x, e.y};
  switch (e.kind) {
    case GraphMouseEvent::Kind::Press:
      return (e.buttons & kLeftButton) && toolbar_left_down(toolbar, graph, p);
    case GraphMouseEvent::Kind::Move:
      return toolbar_pointer_move(toolbar, graph, p, scale);
    case GraphMouseEvent::Kind::Release:
      return (e.buttons & kLeftButton) && toolbar_left_up(toolbar, graph, p, scale);
    case GraphMouseEvent::Kind::DoubleClick:
    case GraphMouseEvent::Kind::Wheel:
      return false;
  }
  return false;
}

}  // namespace

QCursor help_cursor() {
  static const QPixmap picture(":/cursors/help.xpm");
  return QCursor(picture, 0, 0);
}

void show_help_box(const std::string& text) {
  QMessageBox box(QMessageBox::Information, "Help", QString::fromStdString(text), QMessageBox::Ok, main_window());
  box.exec();
}

void help_pointer(App& app, bool on) {
  GraphWindow* window = graph_window();
  if (on) {
    window->setCursor(help_cursor());
    if (window->isVisible()) window->grabMouse();
  } else {
    window->releaseMouse();
    window->unsetCursor();
  }
  app.help_pointer_shown = on;
}

void install_toolbar(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  add_mouse_handler(
      [&app](const GraphMouseEvent& e) { return toolbar_mouse(app.toolbar, graph_parts(app.session), e); });
  if (qApp)
    qApp->installEventFilter(new MouseHoldKeeper(
        qApp, [&app] { return app.help_pointer_shown; }, [](GraphWindow& window) { window.grabMouse(); }));
}

}  // namespace tessel
