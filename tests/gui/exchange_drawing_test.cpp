// A set pushed over the bus is drawn in the graph window: each member in the
// colour of its slot, members hidden with member_visible left out.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>

#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"
#include "ui/exchange/exchange_dbus.h"
#include "edit_gui_support.h"

using namespace tessel;
using namespace tessel::edit_gui;

namespace {

QString test_service() {
  return QString("org.tessel.CorvaneDrawing.p%1").arg(QCoreApplication::applicationPid());
}

bool call(QDBusConnection bus, const QString& method, const QVariantList& args) {
  QDBusMessage m = QDBusMessage::createMethodCall(test_service(), kExchangePath, kExchangeInterface, method);
  m.setArguments(args);
  QDBusPendingCall pending = bus.asyncCall(m, 5000);
  QElapsedTimer clock;
  clock.start();
  while (!pending.isFinished() && clock.elapsed() < 6000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  const QDBusMessage reply = pending.reply();
  return reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool();
}

bool push(QDBusConnection bus, const OutgoingSet& set) {
  auto bytes = [](const std::vector<float>& f) {
    const std::vector<std::uint8_t> b = make_float_block(f);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
  };
  return call(bus, "initiate", {QString("Corvane")}) &&
         call(bus, "data", {QString("datos"), bytes(set_layout_floats(set))}) &&
         call(bus, "data", {QString("ejex"), bytes(set_x_floats(set))}) &&
         call(bus, "data", {QString("ejey"), bytes(set_y_floats(set))}) && call(bus, "terminate", {});
}

int pixels_of(Colour c) {
  const QImage& image = graph_window()->backing_image();
  const QRgb want = qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF)) ++n;
  return n;
}

}  // namespace

class ExchangeDrawing : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;

 private slots:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(),
             "no session bus: run the tests through scripts/test-env (dbus-run-session)");
    start_program();
    QString why;
    QVERIFY2(start_data_exchange(QDBusConnection::sessionBus(), test_app().exchange, test_app().session, &why, test_service()), qPrintable(why));
  }
  void init() { reset_program_state(); }
  void cleanupTestCase() { stop_data_exchange(); }

  void membersAreDrawnInTheirSlotColours() {
    OutgoingSet set;
    for (int j = 0; j < 3; ++j) {
      OutgoingMember m;
      for (int i = 0; i < 100; ++i) {
        m.x.push_back(i);
        m.y.push_back(10.0 * j + (i % 10));
      }
      m.plot_style = 1;  // the first member's style counts for the set: lines
      set.members.push_back(m);
    }
    set.kind = 1;
    set.segment_lengths = {50, 50};
    set.name = "drawn";

    // The toolbar's faces use some of these colours too: count against the
    // window as it is before the set arrives.
    const Colour slot0 = store.curves[0].colour, slot1 = store.curves[1].colour;
    redraw_graph();
    const int toolbar0 = pixels_of(slot0), toolbar1 = pixels_of(slot1);
    redraws() = 0;
    QDBusConnection sender = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "drawing-sender");
    QVERIFY(push(sender, set));
    QCOMPARE(redraws(), 1);
    QCOMPARE(store.curve_count, 3);
    QVERIFY(pixels_of(slot0) > toolbar0 + 100);
    QVERIFY(pixels_of(slot1) > toolbar1 + 100);

    // The second member hidden: its colour is gone, the others stay.
    store.member_visible[1] = 0;
    redraw_graph();
    QCOMPARE(pixels_of(slot1), toolbar1);
    QVERIFY(pixels_of(slot0) > toolbar0 + 100);
    store.member_visible[1] = 1;

    sender = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("drawing-sender");
  }
};

QTEST_MAIN(ExchangeDrawing)
#include "exchange_drawing_test.moc"
