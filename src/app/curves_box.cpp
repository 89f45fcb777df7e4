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

// The rows of the curves of `store`, painted at one pixel per unit of the
// box's logical space.
class CurvesView : public QWidget {
 public:
  CurvesView(QWidget* parent, const CurveStore& store) : QWidget(parent), store_(store) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    OwnedImageSurface picture(std::max(1, width()), std::max(1, height()));
    paint_curves_box(picture, store_, colour_of(palette().color(QPalette::Window).rgb()));
    picture.end();
    QPainter p(this);
    p.drawImage(0, 0, picture.owned_image());
  }

 private:
  const CurveStore& store_;
};

// Follows the box's moves: the new corner is remembered and the main window
// gets the activation back.
class MoveWatcher : public QObject {
 public:
  MoveWatcher(QObject* parent, CurvesBoxState& state) : QObject(parent), state_(state) {}
  bool placing = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move && !placing) {
      auto* w = static_cast<QWidget*>(watched);
      state_.x = w->x();
      state_.y = w->y();
      if (QMainWindow* main = main_window()) main->activateWindow();
    }
    return false;
  }

 private:
  CurvesBoxState& state_;
};

// One window serves every opening. A full redraw closes the box and opens it
// again at once; hiding it only when the event loop next runs, and only if it
// is still closed then, keeps the window on the screen without flicker and
// without the window manager placing it anew. The box is a child of the main
// window and serves the App that window was made for.
QPointer<TemplateDialog> box;
QPointer<CurvesView> rows;
MoveWatcher* watcher = nullptr;
bool hide_pending = false;

void hide_if_still_closed(const CurvesBoxState& state) {
  hide_pending = false;
  if (box && !state.open) box->hide();
}

void mark_closed(CurvesBoxState& state) {
  state.open = false;
  if (box && box->isVisible() && !hide_pending) {
    hide_pending = true;
    QTimer::singleShot(0, box, [&state] { hide_if_still_closed(state); });
  }
}

// The close box of the window (or Escape): closed until 1251 is chosen again.
void closed_by_user(CurvesBoxState& state) {
  set_menu_check(kViewCurvesBox, false);
  state.wanted = false;
  mark_closed(state);
}

bool create_box(CurvesBoxState& state, const CurveStore& store) {
  box = build_dialog("FILES", main_window()).release();  // the main window owns it
  if (!box) return false;
  box->setModal(false);
  box->setAttribute(Qt::WA_ShowWithoutActivating);
  rows = new CurvesView(box, store);
  rows->setObjectName("curves_rows");
  watcher = new MoveWatcher(box, state);
  box->installEventFilter(watcher);
  QObject::connect(box, &QDialog::finished, box, [&state] { closed_by_user(state); });
  return true;
}

void open_box(CurvesBoxState& state, const CurveStore& store) {
  if (!box && !create_box(state, store)) return;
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

QWidget* curves_box(const App& app) { return app.curves_box.open ? box.data() : nullptr; }

void toggle_curves_box(App& app) {
  CurvesBoxState& state = app.curves_box;
  const CurveStore& store = app.session.store;
  if (store.curve_count <= 0) {
    show_notice(kNoCurvesLoaded);
    return;
  }
  if (state.open) {
    if (!state.wanted) set_menu_check(kViewCurvesBox, false);
    mark_closed(state);
    return;
  }
  set_menu_check(kViewCurvesBox, true);
  open_box(state, store);
}

void view_curves_box_command(App& app) {
  app.curves_box.wanted = !app.curves_box.wanted;
  toggle_curves_box(app);
}

void close_curves_box_keeping_wish(App& app) { mark_closed(app.curves_box); }

void refresh_curves_box(App& app) {
  if (app.curves_box.open || app.curves_box.wanted) toggle_curves_box(app);
}

}  // namespace tessel
