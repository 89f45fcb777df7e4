#pragma once
// How long a polling dialog watcher may live: until its deadline in real time
// (ticks come late on a busy machine, so counting them is no clock), and never
// past the test function and data row that armed it, so that a watcher whose
// dialog did not come cannot act on the next test's dialog.
#include <QElapsedTimer>
#include <QString>
#include <QTest>

namespace tessel::testing {

class WatcherLife {
 public:
  explicit WatcherLife(int limit_ms) : limit_ms_(limit_ms), test_(current_test()) { since_.start(); }

  bool expired() const { return since_.elapsed() > limit_ms_; }
  bool left_its_test() const { return current_test() != test_; }
  bool over() const { return expired() || left_its_test(); }

 private:
  static QString current_test() {
    return QString::fromLatin1(QTest::currentTestFunction()) + '/' + QString::fromLatin1(QTest::currentDataTag());
  }

  QElapsedTimer since_;
  int limit_ms_;
  QString test_;
};

}  // namespace tessel::testing
