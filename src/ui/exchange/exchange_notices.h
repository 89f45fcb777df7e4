#pragma once
// The exchange's notices on screen. A bus call only posts its notice here;
// the notice opens from the event loop once the call has returned, one at a
// time, and a notice that comes again while it is open is counted into it.
#include <QObject>
#include <functional>
#include <string>

#include "base/counted_notices.h"

namespace tessel {

class QueuedNotices : public QObject {
  Q_OBJECT

 public:
  explicit QueuedNotices(QObject* parent = nullptr) : QObject(parent) {}
  void post(int n);
  bool is_open() const { return notices_.is_open(); }

 private:
  void schedule();
  void open_next();

  CountedNotices notices_;
  std::function<void(const std::string&)> retext_;
  bool scheduled_ = false;
};

}  // namespace tessel
