#include "app/toolbar_window.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QWindow>

#include "app/app.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "graph/annotation_editing.h"
#include "ui/graph/graph_window.h"
#include "graph/side_windows.h"
#include "graph/toolbar.h"
#include "graph/toolbar_faces.h"

namespace tessel {

namespace {

bool help_pointer_on = false;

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

// In help mode the graph window holds the mouse, and a held mouse takes the
// clicks meant for any other window: the "Help" box (or a dialog opened from
// the keyboard) could not be clicked. The hold is let go while a modal window
// blocks the main window and taken again when it closes in help mode.
class HelpHoldKeeper : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (!help_pointer_on || (type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked)) return false;
    GraphWindow* window = graph_window();
    if (!window || watched != window->window()->windowHandle()) return false;
    if (type == QEvent::WindowBlocked)
      window->releaseMouse();
    else if (window->isVisible())
      window->grabMouse();
    return false;
  }
};


}  // namespace

QCursor help_cursor() {
  static const QPixmap picture(":/cursors/help.xpm");
  return QCursor(picture, 0, 0);
}

bool help_cursor_shown() { return help_pointer_on; }

void show_help_box(const std::string& text) {
  QMessageBox box(QMessageBox::Information, "Help", QString::fromStdString(text), QMessageBox::Ok, main_window());
  box.exec();
}

void help_pointer(bool on) {
  GraphWindow* window = graph_window();
  if (on) {
    window->setCursor(help_cursor());
    if (window->isVisible()) window->grabMouse();
  } else {
    window->releaseMouse();
    window->unsetCursor();
  }
  help_pointer_on = on;
}

void install_toolbar(App& app) {
  static bool installed = false;
  if (installed) return;
  installed = true;
  add_mouse_handler(
      [&app](const GraphMouseEvent& e) { return toolbar_mouse(app.toolbar, graph_parts(app.session), e); });
  if (qApp) qApp->installEventFilter(new HelpHoldKeeper(qApp));
}

}  // namespace tessel
