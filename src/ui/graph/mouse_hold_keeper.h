#pragma once
// While the graph window holds the mouse (help mode, a text waiting to be
// placed), a held mouse takes the clicks meant for any other window, so a
// dialog opened meanwhile (the "Help" box, a menu command from the keyboard)
// could not be used with the mouse. Installed on the application, this lets
// the hold go while a modal window blocks the main window and has
// `take_again` take it once that window closes.
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <functional>

#include "ui/graph/graph_window.h"

namespace tessel {

class MouseHoldKeeper : public QObject {
 public:
  MouseHoldKeeper(QObject* parent, std::function<bool()> holding, std::function<void(GraphWindow&)> take_again)
      : QObject(parent), holding_(std::move(holding)), take_again_(std::move(take_again)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WindowBlocked && type != QEvent::WindowUnblocked) || !holding_()) return false;
    GraphWindow* window = graph_window();
    if (!window || watched != window->window()->windowHandle()) return false;
    if (type == QEvent::WindowBlocked)
      window->releaseMouse();
    else if (window->isVisible())
      take_again_(*window);
    return false;
  }

 private:
  std::function<bool()> holding_;
  std::function<void(GraphWindow&)> take_again_;
};

}  // namespace tessel
