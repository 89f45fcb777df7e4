// Without a session bus the program runs on and its About box says, once,
// that data exchange is unavailable.
#include <QDBusConnection>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "app/dialog_builder.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/exchange.h"
#include "ui/exchange/exchange_about_note.h"
#include "ui/exchange/exchange_dbus.h"
#include "test_app.h"

using namespace tessel;

namespace {

// The program's exchange, which the About box speaks of.
DataExchange& exchange() { return test_app().exchange; }

QStringList about_texts(QDialog* dialog) {
  QStringList texts;
  for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  return texts;
}

}  // namespace

class ExchangeAboutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { install_exchange_about_note(test_app()); }

  void aboutSaysOnceThatExchangeIsUnavailable() {
    const QString unavailable = QString::fromStdString(catalogue_text(129));
    QVERIFY(!unavailable.isEmpty());

    // A bus connection that does not exist stands for a missing session bus.
    start_program_data_exchange(QDBusConnection(QString("no session bus here")), exchange(), test_app().session);
    QVERIFY(exchange().unavailable);
    QVERIFY(!exchange().unavailable_reason.empty());

    std::unique_ptr<TemplateDialog> about(build_dialog("ABOUT", nullptr));
    QVERIFY(about);
    const int plain_height = about->height();
    about->show();
    QCOMPARE(about_texts(about.get()).count(unavailable), 1);
    QVERIFY(about->height() > plain_height);
    // The OK button stays inside the box, below the line.
    auto* ok = dialog_control<QWidget>(about.get(), 1);
    QVERIFY(ok);
    QLabel* note = nullptr;
    for (QLabel* label : about->findChildren<QLabel*>())
      if (label->text() == unavailable) note = label;
    QVERIFY(note);
    QVERIFY(ok->geometry().top() >= note->geometry().bottom());
    QVERIFY(about->rect().contains(ok->geometry()));
    // Shown again, it still says it once.
    about->hide();
    about->show();
    QCOMPARE(about_texts(about.get()).count(unavailable), 1);

    exchange().unavailable = false;
    std::unique_ptr<TemplateDialog> normal(build_dialog("ABOUT", nullptr));
    normal->show();
    QCOMPARE(about_texts(normal.get()).count(unavailable), 0);
    QVERIFY(about_texts(normal.get()).contains("Version 1.8"));
  }

  void aLostBusEndsTheExchangeAndMakesItUnavailable() {
    // A bus daemon of the test's own, so that the test can take it away.
    QProcess daemon;
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    QVERIFY2(daemon.waitForStarted(30000), "dbus-daemon is needed for this test");
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine(), 30000);  // a busy machine starts it late
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    QDBusConnection bus = QDBusConnection::connectToBus(address, "private");
    QVERIFY(bus.isConnected());
    start_program_data_exchange(bus, exchange(), test_app().session);
    QVERIFY(!exchange().unavailable);

    exchange_initiate(exchange(), ":1.42", "Corvane");
    QCOMPARE(exchange().transfer_state, kTransferInitiated);
    daemon.kill();
    daemon.waitForFinished();
    QTRY_VERIFY(exchange().unavailable);
    QCOMPARE(exchange().transfer_state, kTransferIdle);
    QVERIFY(exchange().transfer_partner.empty());
    stop_data_exchange();
    bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("private");
  }
};

QTEST_MAIN(ExchangeAboutTest)
#include "exchange_about_test.moc"
