#include "app/curves_box.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>

#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "app/startup_registry.h"
#include "base/messages.h"
#include "base/ui_hooks.h"
#include "data/curve_store.h"
#include "graph/curves_box_paint.h"
#include "graph/qt/painter_surface.h"
#include "graph/side_windows.h"

namespace tessel {

namespace {

constexpr int kViewCurvesBox = 1251;
constexpr int kNoCurvesLoaded = 30;

// The rows, painted at one pixel per unit of the box's logical space.
class CurvesView : public QWidget {
 public:
  explicit CurvesView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    OwnedImageSurface picture(std::max(1, width()), std::max(1, height()));
    paint_curves_box(picture, colour_of(palette().color(QPalette::Window).rgb()));
    picture.end();
    QPainter p(this);
    p.drawImage(0, 0, picture.owned_image());
  }
};

// Follows the box's moves: the new corner is remembered and the main window
// gets the activation back.
class MoveWatcher : public QObject {
 public:
  using QObject::QObject;
  bool placing = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move && !placing) {
      auto* w = static_cast<QWidget*>(watched);
      side_windows.curves_box_x = w->x();
      side_windows.curves_box_y = w->y();
      if (QMainWindow* main = main_window()) main->activateWindow();
    }
    return false;
  }
};

QPointer<TemplateDialog> box;

void mark_closed() {
  side_windows.curves_box_open = false;
  if (box) {
    QWidget* w = box;
    box = nullptr;
    w->disconnect();
    w->hide();
    w->deleteLater();
  }
}

// The close box of the window (or Escape): closed until 1251 is chosen again.
void closed_by_user() {
  set_menu_check(kViewCurvesBox, false);
  side_windows.curves_box_wanted = 0;
  mark_closed();
}

void open_box() {
  box = build_dialog("FILES", main_window());
  if (!box) return;
  box->setModal(false);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  const int height = std::max(1, curves_box_height());
  box->setFixedSize(kCurvesBoxWidth, height);
  auto* view = new CurvesView(box);
  view->setObjectName("curves_rows");
  view->setGeometry(0, 0, kCurvesBoxWidth, height);

  auto* watcher = new MoveWatcher(box);
  watcher->placing = true;
  box->installEventFilter(watcher);
  box->move(side_windows.curves_box_x, side_windows.curves_box_y);
  QObject::connect(box, &QDialog::finished, box, [] { closed_by_user(); });
  side_windows.curves_box_open = true;
  box->show();
  watcher->placing = false;
  if (QMainWindow* main = main_window()) main->activateWindow();
}

StartupRegistration curves_box_startup(22, &install_curves_box);
CommandRegistration view_curves_box(kViewCurvesBox, /*guard=*/false, &view_curves_box_command);

}  // namespace

QWidget* curves_box() { return box; }

void install_curves_box() {
  ui_hooks().close_curves_box_wanted = &close_curves_box_keeping_wish;
  ui_hooks().refresh_curves_box = &refresh_curves_box;
}

void toggle_curves_box() {
  if (store.curve_count <= 0) {
    show_notice(kNoCurvesLoaded);
    return;
  }
  if (box) {
    if (!side_windows.curves_box_wanted) set_menu_check(kViewCurvesBox, false);
    mark_closed();
    return;
  }
  set_menu_check(kViewCurvesBox, true);
  open_box();
}

void view_curves_box_command() {
  side_windows.curves_box_wanted = side_windows.curves_box_wanted ? 0 : 1;
  toggle_curves_box();
}

void close_curves_box_keeping_wish() { mark_closed(); }

void refresh_curves_box() {
  if (box || side_windows.curves_box_wanted) toggle_curves_box();
}

}  // namespace tessel
