#include "app/side_window_follow.h"

#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>

#include "app/app.h"
#include "app/coordinates_window.h"
#include "app/curves_box.h"
#include "app/main_window.h"
#include "data/curve_store.h"
#include "graph/curves_box_paint.h"
#include "graph/legend.h"
#include "graph/side_windows.h"
#include "ui/legend_window.h"

namespace tessel {

namespace {

// Moves an open side window by `shift` and keeps it inside `area`.
void follow(QWidget* w, QPoint shift, const QRect& area) {
  if (!w || !w->isVisible()) return;
  const QRect frame = w->frameGeometry();
  const QPoint corner = keep_inside(frame.topLeft() + shift, frame.size(), area);
  if (corner != frame.topLeft()) w->move(corner);
}

// The same for the remembered place of a closed box.
void follow_place(int& x, int& y, QSize size, QPoint shift, const QRect& area) {
  const QPoint corner = keep_inside(QPoint(x, y) + shift, size, area);
  x = corner.x();
  y = corner.y();
}

class MainWindowWatcher : public QObject {
 public:
  MainWindowWatcher(QMainWindow* main, App& app) : QObject(main), main_(main), app_(app) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize) return false;
    const QRect now = main_->geometry();
    // Places before the window is first shown are not followed: the boxes
    // open where they are described to open.
    if (!main_->isVisible() || main_->isMinimized() || !seen_.isValid()) {
      if (main_->isVisible()) seen_ = now;
      return false;
    }
    const QPoint shift = now.topLeft() - seen_.topLeft();
    seen_ = now;
    if (shift.isNull() && type == QEvent::Move) return false;
    QWidget* box = curves_box(app_);
    follow(box, shift, now);
    if (!box)
      follow_place(app_.curves_box.x, app_.curves_box.y,
                   QSize(kCurvesBoxWidth, std::max(1, curves_box_height(app_.session.store))), shift, now);
    Legend& legend = app_.session.legend;
    QWidget* legend_box = legend_window();
    follow(legend_box, shift, now);
    if (!legend_box)
      follow_place(legend.legend_box_left, legend.legend_box_top,
                   QSize(std::max(1, legend.legend_box_width), legend.legend_count * 14 + 24), shift, now);
    follow(coordinates_window(), shift, now);
    return false;
  }

 private:
  QMainWindow* main_;
  App& app_;
  QRect seen_;
};

}  // namespace

QPoint keep_inside(QPoint corner, QSize size, const QRect& area) {
  const int x = std::max(area.left(), std::min(corner.x(), area.left() + area.width() - size.width()));
  const int y = std::max(area.top(), std::min(corner.y(), area.top() + area.height() - size.height()));
  return {x, y};
}

void install_side_window_follow(App& app) {
  QMainWindow* main = main_window();
  if (!main || main->property("tessel_side_window_follow").toBool()) return;
  main->setProperty("tessel_side_window_follow", true);
  main->installEventFilter(new MainWindowWatcher(main, app));
}

}  // namespace tessel
