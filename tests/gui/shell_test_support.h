#pragma once
// Helpers for the shell's window tests: acting on the modal dialog that the
// code under test opens (polled, because it does not exist yet when the
// action is armed), and a message backend of the real dialogs.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "watcher_life.h"

namespace tessel::testing {

// Runs `action` on the first modal dialog that appears (within `limit_ms`),
// once it is the active window, as a user meets it: before that its focus
// widget has no focus yet. Returns a flag that becomes true when the action
// has run and closed the dialog. A dialog the action left open is closed by
// force (so that a failed check does not leave the test waiting), with the
// flag false, unless `close_if_left_open` is false (for boxes that must close
// by themselves).
inline std::shared_ptr<bool> when_modal(std::function<void(QDialog*)> action, int limit_ms = 10000,
                                        bool close_if_left_open = true) {
  auto done = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  auto life = std::make_shared<WatcherLife>(limit_ms);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, action, done, life, close_if_left_open] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A dialog that is up but never became active is acted on at the
    // deadline, so that the test fails on its checks instead of hanging.
    if (life->left_its_test() || (life->expired() && !dialog)) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    if (!dialog || (!dialog->isActiveWindow() && !life->expired())) return;
    timer->stop();
    timer->deleteLater();
    QPointer<QDialog> alive(dialog);
    action(dialog);
    *done = !alive || !alive->isVisible();
    if (close_if_left_open && alive && alive->isVisible()) alive->QDialog::done(QDialog::Rejected);
  });
  timer->start();
  return done;
}

}  // namespace tessel::testing
