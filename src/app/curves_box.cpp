#include "app/curves_box.h"

#include <QEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "graph/curves_box_paint.h"
#include "adapters/painter_surface.h"

namespace tessel {

namespace {

constexpr int kViewCurvesBox = number(Command::view_curves_box);
constexpr int kNoCurvesLoaded = 30;

CurvesBoxState state;

// The rows, painted at one pixel per unit of the box's logical space.
class CurvesView : public QWidget {
 public:
  explicit CurvesView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    OwnedImageSurface picture(std::max(1, width()), std::max(1, height()));
    paint_curves_box(picture, store, colour_of(palette().color(QPalette::Window).rgb()));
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
      state.x = w->x();
      state.y = w->y();
      if (QMainWindow* main = main_window()) main->activateWindow();
    }
    return false;
  }
};

// One window serves every opening. A full redraw closes the box and opens it
// again at once; hiding it only when the event loop next runs, and only if it
// is still closed then, keeps the window on the screen without flicker and
// without the window manager placing it anew.
QPointer<TemplateDialog> box;
QPointer<CurvesView> rows;
MoveWatcher* watcher = nullptr;
bool hide_pending = false;

void hide_if_still_closed() {
  hide_pending = false;
  if (box && !state.open) box->hide();
}

void mark_closed() {
  state.open = false;
  if (box && box->isVisible() && !hide_pending) {
    hide_pending = true;
    QTimer::singleShot(0, box, &hide_if_still_closed);
  }
}

// The close box of the window (or Escape): closed until 1251 is chosen again.
void closed_by_user() {
  set_menu_check(kViewCurvesBox, false);
  state.wanted = false;
  mark_closed();
}

bool create_box() {
  box = build_dialog("FILES", main_window()).release();  // the main window owns it
  if (!box) return false;
  box->setModal(false);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  rows = new CurvesView(box);
  rows->setObjectName("curves_rows");
  watcher = new MoveWatcher(box);
  box->installEventFilter(watcher);
  QObject::connect(box, &QDialog::finished, box, [] { closed_by_user(); });
  return true;
}

void open_box() {
  if (!box && !create_box()) return;
  const int height = std::max(1, curves_box_height(store));
  box->setFixedSize(kCurvesBoxWidth, height);
  rows->setGeometry(0, 0, kCurvesBoxWidth, height);
  rows->update();
  const QPoint place(state.x, state.y);
  watcher->placing = true;
  if (box->pos() != place) box->move(place);
  state.open = true;
  if (!box->isVisible()) box->show();
  watcher->placing = false;
  if (QMainWindow* main = main_window()) main->activateWindow();
}

constexpr CommandEntry kCommands[] = {
    {Command::view_curves_box, false, &view_curves_box_command, Usable::with_curves},
};

}  // namespace

CommandList curves_box_commands() { return kCommands; }

QWidget* curves_box() { return state.open ? box.data() : nullptr; }

CurvesBoxState& curves_box_state() { return state; }

void reset_curves_box_state() { state = CurvesBoxState{}; }

void toggle_curves_box() {
  if (store.curve_count <= 0) {
    show_notice(kNoCurvesLoaded);
    return;
  }
  if (state.open) {
    if (!state.wanted) set_menu_check(kViewCurvesBox, false);
    mark_closed();
    return;
  }
  set_menu_check(kViewCurvesBox, true);
  open_box();
}

void view_curves_box_command(App&) {
  state.wanted = !state.wanted;
  toggle_curves_box();
}

void close_curves_box_keeping_wish() { mark_closed(); }

void refresh_curves_box() {
  if (state.open || state.wanted) toggle_curves_box();
}

}  // namespace tessel
