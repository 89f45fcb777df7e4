// The receiver on a real session bus: this process hosts it on its session
// connection and plays the sending program on further connections.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/dialog_builder.h"
#include "app/message_dialogs.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"
#include "ui/exchange/exchange_dbus.h"
#include "test_app.h"

using namespace tessel;

namespace {

// Parallel test runs share one bus, so each run owns a name of its own.
QString test_service() {
  return QString("org.tessel.CorvaneTest.p%1").arg(QCoreApplication::applicationPid());
}

QByteArray bytes(const std::vector<float>& floats) {
  const std::vector<std::uint8_t> block = make_float_block(floats);
  return QByteArray(reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size()));
}

// Calls the receiver and lets this process's event loop serve it meanwhile.
QVariant call(QDBusConnection bus, const QString& method, const QVariantList& args = {},
              const QString& service = test_service()) {
  QDBusMessage m = QDBusMessage::createMethodCall(service, kExchangePath, kExchangeInterface, method);
  m.setArguments(args);
  QDBusPendingCall pending = bus.asyncCall(m, 5000);
  QElapsedTimer clock;
  clock.start();
  while (!pending.isFinished() && clock.elapsed() < 6000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const QDBusMessage reply = pending.reply();
  if (reply.type() != QDBusMessage::ReplyMessage) return QVariant();
  return reply.arguments().value(0);
}

OutgoingSet ramp_set(int members, int points, const std::string& name) {
  OutgoingSet set;
  for (int j = 0; j < members; ++j) {
    OutgoingMember m;
    for (int i = 0; i < points; ++i) {
      m.x.push_back(0.5 * i);
      m.y.push_back(j * 10.0 + 0.25 * i);
    }
    set.members.push_back(m);
  }
  set.kind = 1;
  set.segment_lengths = {points};
  set.name = name;
  return set;
}

// The three items in order; the three replies.
QList<QVariant> push_items(QDBusConnection bus, const OutgoingSet& set) {
  return {call(bus, "data", {QString("datos"), bytes(set_layout_floats(set))}),
          call(bus, "data", {QString("ejex"), bytes(set_x_floats(set))}),
          call(bus, "data", {QString("ejey"), bytes(set_y_floats(set))})};
}

void load_plain_curve() {
  CurveStore& store = test_app().session.store;
  QVERIFY(reserve_points(store, 2));
  const std::int64_t f = store.next_free_index();
  store.x_values[f] = 1;
  store.x_values[f + 1] = 2;
  add_curve(store, 2);
}

// The notice boxes on screen, by their text.
QStringList open_notices() {
  QStringList texts;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<TemplateDialog*>(w); dialog && dialog->isVisible())
      if (auto* label = dialog_control<QLabel>(dialog, 1000)) texts << label->text();
  return texts;
}

void accept_open_notices() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<TemplateDialog*>(w); dialog && dialog->isVisible())
      if (auto* accept = dialog_control<QPushButton>(dialog, 1)) accept->click();
}

void wait_ms(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const QList<QVariant> kAllTrue = {true, true, true};
const QList<QVariant> kAllFalse = {false, false, false};

}  // namespace

class ExchangeDbusTest : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

  DataExchange exchange_;  // what the receiver works on
  QDBusConnection sender_ = QDBusConnection(QString());
  QDBusConnection stranger_ = QDBusConnection(QString());

  // A connection closes only when no QDBusConnection refers to it any more.
  // (Not a slot: QtTest would run it as a test of its own.)
  void drop_sender() {
    sender_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("sender");
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run the tests through scripts/test-env (dbus-run-session)");
    QString why;
    QVERIFY2(start_data_exchange(QDBusConnection::sessionBus(), exchange_, test_app().session, &why, test_service()), qPrintable(why));
  }

  void init() {
    reset_app_curves();
    reset_exchange(exchange_);
    notice_log().clear();
    sender_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "sender");
    stranger_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
    QVERIFY(sender_.isConnected());
    QVERIFY(stranger_.isConnected());
  }

  void cleanup() {
    drop_sender();
    stranger_ = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("other");
    QTRY_COMPARE(exchange_.transfer_state, kTransferIdle);
  }

  void cleanupTestCase() { stop_data_exchange(); }

  // With windows: every refusal replies at once, one notice box opens from
  // the event loop, and the refusals after it are counted into it.
  void refusalsShareOneCountedNotice() {
    set_message_backend(&test_app().messages);
    const QByteArray short_layout(4, '\0');
    for (int k = 0; k < 6; ++k) {
      QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
      QCOMPARE(call(sender_, "data", {QString("datos"), short_layout}), QVariant(true));
      QCOMPARE(call(sender_, "terminate"), QVariant(true));
    }
    QTRY_COMPARE(open_notices(), QStringList{"Received data refused (6 times)"});
    QVERIFY(data_exchange_receiver()->notices().is_open());
    // Another kind of notice waits until the open one is closed.
    for (int k = 0; k < kMaxCurves; ++k) load_plain_curve();
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(push_items(sender_, ramp_set(1, 10, "late")), kAllTrue);
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(false));
    QCOMPARE(call(sender_, "terminate"), QVariant(true));
    wait_ms(50);
    QCOMPARE(open_notices(), QStringList{"Received data refused (6 times)"});
    accept_open_notices();
    QTRY_COMPARE(open_notices(), QStringList{"There is no place for more curves"});
    accept_open_notices();
    QTRY_COMPARE(open_notices(), QStringList{"A data transfer is already running"});
    accept_open_notices();
    QTRY_VERIFY(!data_exchange_receiver()->notices().is_open());
    QVERIFY(open_notices().isEmpty());
    set_message_backend(nullptr);
  }

  // A partner silent in the middle of a set loses it and the exchange;
  // between sets it may wait as long as it likes.
  void aStalledPartnerLosesTheExchange() {
    QString why;
    QVERIFY2(start_data_exchange(QDBusConnection::sessionBus(), exchange_, test_app().session, &why, test_service(), std::chrono::milliseconds(300)),
             qPrintable(why));
    const OutgoingSet set = ramp_set(1, 10, "slow");
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    wait_ms(600);
    QCOMPARE(call(sender_, "state"), QVariant(kTransferInitiated));
    QCOMPARE(push_items(sender_, set), kAllTrue);
    wait_ms(600);
    QCOMPARE(call(sender_, "state"), QVariant(kTransferComplete));
    // Items that keep coming restart the clock.
    QCOMPARE(call(sender_, "data", {QString("datos"), bytes(set_layout_floats(set))}), QVariant(true));
    wait_ms(200);
    QCOMPARE(call(sender_, "data", {QString("ejex"), bytes(set_x_floats(set))}), QVariant(true));
    wait_ms(200);
    QCOMPARE(call(sender_, "state"), QVariant(kTransferXValues));
    wait_ms(600);
    QCOMPARE(exchange_.transfer_state, kTransferIdle);
    QCOMPARE(call(sender_, "data", {QString("ejey"), bytes(set_y_floats(set))}), QVariant(false));
    QCOMPARE(store.curve_count, 1);
    // A refused set holds the exchange no longer either.
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(call(sender_, "data", {QString("datos"), QByteArray(4, '\0')}), QVariant(true));
    QCOMPARE(call(sender_, "state"), QVariant(kTransferRefused));
    wait_ms(600);
    QCOMPARE(exchange_.transfer_state, kTransferIdle);
    QCOMPARE(call(stranger_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(push_items(stranger_, set), kAllTrue);
    QCOMPARE(call(stranger_, "terminate"), QVariant(true));
    QCOMPARE(store.curve_count, 2);
    QVERIFY2(start_data_exchange(QDBusConnection::sessionBus(), exchange_, test_app().session, &why, test_service()), qPrintable(why));
  }

  void threeMembersArriveAsOneSet() {
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(exchange_.transfer_partner, sender_.baseService().toStdString());
    QCOMPARE(push_items(sender_, ramp_set(3, 100, "Bus run")), kAllTrue);
    QCOMPARE(call(sender_, "state"), QVariant(kTransferComplete));
    QCOMPARE(call(sender_, "terminate"), QVariant(true));
    QCOMPARE(exchange_.transfer_state, kTransferIdle);

    QCOMPARE(store.curve_count, 3);
    QCOMPARE(store.set_count, 1);
    QCOMPARE(store.sets[0].set_name, std::string("Bus run"));
    QCOMPARE(store.sets[0].member_count, 3);
    QCOMPARE(store.next_free_index(), std::int64_t(300));
    for (int i = 0; i < 300; ++i) {
      QCOMPARE(store.x_values[i], 0.5 * (i % 100));
      QCOMPARE(store.y_values[i], (i / 100) * 10.0 + 0.25 * (i % 100));
    }
    QVERIFY(notice_log().empty());
  }

  void fullStoreRefusesButAcknowledges() {
    for (int k = 0; k < kMaxCurves; ++k) load_plain_curve();
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(push_items(sender_, ramp_set(1, 10, "late")), kAllTrue);
    QCOMPARE(call(sender_, "state"), QVariant(kTransferRefused));
    QCOMPARE(call(sender_, "terminate"), QVariant(true));
    QCOMPARE(store.curve_count, kMaxCurves);
    QCOMPARE(store.next_free_index(), std::int64_t(2 * kMaxCurves));
    QCOMPARE(notice_log().size(), std::size_t(1));
    QCOMPARE(notice_log()[0].number, 115);
  }

  void otherServiceNamesAreIgnored() {
    for (const char* name : {"Excel", "corvane", "xxxCorvane"}) {
      QCOMPARE(call(sender_, "initiate", {QString(name)}), QVariant(false));
      QCOMPARE(exchange_.transfer_state, kTransferIdle);
    }
    QCOMPARE(push_items(sender_, ramp_set(1, 10, "x")), kAllFalse);
    QCOMPARE(call(sender_, "terminate"), QVariant(false));
    QCOMPARE(store.curve_count, 0);
    QVERIFY(notice_log().empty());
  }

  void aStrangersItemsAreIgnored() {
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    // A second program asking meanwhile gets no acknowledgement and notice 85.
    QCOMPARE(call(stranger_, "initiate", {QString("Corvane")}), QVariant(false));
    QCOMPARE(push_items(stranger_, ramp_set(2, 10, "stranger")), kAllFalse);
    QCOMPARE(call(stranger_, "terminate"), QVariant(false));
    QCOMPARE(exchange_.transfer_state, kTransferInitiated);
    QCOMPARE(store.curve_count, 0);
    QCOMPARE(push_items(sender_, ramp_set(1, 5, "partner")), kAllTrue);
    QCOMPARE(store.curve_count, 1);
    QCOMPARE(store.sets[0].set_name, std::string("partner"));
    QCOMPARE(notice_log().size(), std::size_t(1));
    QCOMPARE(notice_log()[0].number, 85);
  }

  void hostileBlocksAreRefused_data() {
    QTest::addColumn<int>("which");  // the item spoiled: 0 datos, 1 ejex, 2 ejey
    QTest::addColumn<int>("keep");   // bytes kept of it; -1 a NaN instead, -2 padded past 16 MiB
    QTest::newRow("empty datos") << 0 << 0;
    QTest::newRow("datos cut inside a float") << 0 << 6;
    QTest::newRow("datos cut before the name") << 0 << 100;
    QTest::newRow("ejex cut") << 1 << 396;
    QTest::newRow("ejey one byte short") << 2 << 399;
    QTest::newRow("ejey holding NaN") << 2 << -1;
    QTest::newRow("ejex over 16 MiB") << 1 << -2;
  }

  void hostileBlocksAreRefused() {
    QFETCH(int, which);
    QFETCH(int, keep);
    load_plain_curve();
    const OutgoingSet set = ramp_set(2, 50, "hostile");
    std::vector<QByteArray> items = {bytes(set_layout_floats(set)), bytes(set_x_floats(set)),
                                     bytes(set_y_floats(set))};
    if (keep >= 0) {
      items[which].truncate(keep);
    } else if (keep == -2) {
      items[which].resize(static_cast<qsizetype>(kMaxExchangeBlock) + 4, '\0');
    } else {
      std::vector<float> y = set_y_floats(set);
      y[60] = std::numeric_limits<float>::quiet_NaN();
      items[which] = bytes(y);
    }
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    const char* names[] = {"datos", "ejex", "ejey"};
    for (int k = 0; k < 3; ++k) QCOMPARE(call(sender_, "data", {QString(names[k]), items[k]}), QVariant(true));
    QCOMPARE(call(sender_, "state"), QVariant(kTransferRefused));
    QCOMPARE(store.curve_count, 1);
    QCOMPARE(store.set_count, 1);
    QCOMPARE(store.next_free_index(), std::int64_t(2));
    QCOMPARE(notice_log().size(), std::size_t(1));
    QCOMPARE(notice_log()[0].number, 111);
    QCOMPARE(call(sender_, "terminate"), QVariant(true));
  }

  void aVanishedPartnerEndsTheExchange() {
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    const OutgoingSet set = ramp_set(2, 20, "gone");
    QCOMPARE(call(sender_, "data", {QString("datos"), bytes(set_layout_floats(set))}), QVariant(true));
    QCOMPARE(call(sender_, "data", {QString("ejex"), bytes(set_x_floats(set))}), QVariant(true));
    drop_sender();
    QTRY_COMPARE(exchange_.transfer_state, kTransferIdle);
    QCOMPARE(store.curve_count, 0);
    QCOMPARE(call(stranger_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(push_items(stranger_, set), kAllTrue);
    QCOMPARE(store.curve_count, 2);
  }

  void aNameAlreadyHeldIsReported() {
    QDBusConnection third = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "third");
    QVERIFY(third.isConnected());
    QVERIFY(third.interface()->registerService(test_service() + "b").value() ==
            QDBusConnectionInterface::ServiceRegistered);
    // Another program holds the name: starting on it fails and says so.
    QString why;
    QVERIFY(!start_data_exchange(QDBusConnection::sessionBus(), exchange_, test_app().session, &why, test_service() + "b"));
    QVERIFY2(why.contains("held by another program"), qPrintable(why));
    third = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("third");
    QVERIFY(!start_data_exchange(QDBusConnection(QString("no such connection")), exchange_, test_app().session, &why));
    QVERIFY(!why.isEmpty());
    // Started again on its own name, the receiver answers as before.
    QVERIFY2(start_data_exchange(QDBusConnection::sessionBus(), exchange_, test_app().session, &why, test_service()), qPrintable(why));
    QCOMPARE(call(sender_, "initiate", {QString("Corvane")}), QVariant(true));
    QCOMPARE(call(sender_, "terminate"), QVariant(true));
  }
};

QTEST_MAIN(ExchangeDbusTest)
#include "exchange_dbus_test.moc"
