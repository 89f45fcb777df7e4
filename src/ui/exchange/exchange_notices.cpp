#include "ui/exchange/exchange_notices.h"

#include <QPointer>

#include "base/messages.h"

namespace tessel {

void QueuedNotices::post(int n) {
  if (notices_.post(n)) {
    if (retext_) retext_(notices_.open_text());
    return;
  }
  schedule();
}

void QueuedNotices::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        open_next();
      },
      Qt::QueuedConnection);
}

void QueuedNotices::open_next() {
  const std::optional<int> n = notices_.open_next();
  if (!n) return;
  QPointer<QueuedNotices> self(this);
  auto closed = [self] {
    if (!self) return;
    self->notices_.close_open();
    self->retext_ = {};
    self->schedule();
  };
  auto retext = open_notice(*n, notices_.open_text(), closed);
  // Without windows the notice has closed already.
  if (notices_.is_open()) retext_ = std::move(retext);
}

}  // namespace tessel
