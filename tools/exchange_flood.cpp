// exchange_flood: a hostile sender for a running Tessel. It pushes refused
// sets as fast as the bus carries them, then checks that Tessel still
// answers and still takes a well-formed set.
//   exchange_flood [--service NAME] [--refusals N] [--big K] [--burst K]
//     --refusals N  N exchanges of initiate, a short "datos", terminate
//     --big K       K exchanges of initiate, a "datos" over the block limit,
//                   a 16 MiB "ejex", terminate, each call waiting for its reply
//     --burst K     K "datos" over the block limit sent without waiting
//     --huge MIB    one "datos" of MIB MiB (the bus takes at most 64)
// Prints "refused N", "state_ms MS" (the slowest of five state() calls) and
// "accepted 1" when the set afterwards arrived; exits 0 only then.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/numbers.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"
#include "ui/exchange/exchange_dbus.h"

using namespace tessel;

namespace {

QString service = kExchangeService;

QDBusMessage method(const char* name, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(service, kExchangePath, kExchangeInterface, name);
  m.setArguments(args);
  return m;
}

// The answer of one call; an invalid QVariant when there was none.
QVariant call(QDBusConnection& bus, const char* name, const QVariantList& args = {}) {
  const QDBusMessage reply = bus.call(method(name, args), QDBus::Block, 10000);
  if (reply.type() != QDBusMessage::ReplyMessage) return QVariant();
  return reply.arguments().value(0);
}

QByteArray bytes(const std::vector<float>& floats) {
  const std::vector<std::uint8_t> b = make_float_block(floats);
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

long long count_after(int& i, int argc, char** argv) {
  if (i + 1 >= argc) return -1;
  char* end = nullptr;
  const long long n = std::strtoll(argv[++i], &end, 10);
  return *end == '\0' && n >= 0 ? n : -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  tessel::keep_c_numeric_locale();
  long long refusals = 0, big = 0, burst = 0, huge = 0;
  for (int i = 1; i < argc; ++i) {
    long long* target = std::strcmp(argv[i], "--refusals") == 0 ? &refusals
                        : std::strcmp(argv[i], "--big") == 0    ? &big
                        : std::strcmp(argv[i], "--burst") == 0  ? &burst
                        : std::strcmp(argv[i], "--huge") == 0   ? &huge
                                                                : nullptr;
    if (std::strcmp(argv[i], "--service") == 0 && i + 1 < argc) {
      service = argv[++i];
    } else if (target && (*target = count_after(i, argc, argv)) >= 0) {
    } else {
      std::fprintf(stderr, "usage: exchange_flood [--service NAME] [--refusals N] [--big K] [--burst K] [--huge MIB]\n");
      return 2;
    }
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service).value()) {
    std::fprintf(stderr, "exchange_flood: nobody owns %s\n", qPrintable(service));
    return 1;
  }

  long long refused = 0;
  const QByteArray short_layout(4, '\0');
  for (long long k = 0; k < refusals; ++k) {
    call(bus, "initiate", {QString("Corvane")});
    call(bus, "data", {QString("datos"), short_layout});
    if (call(bus, "terminate").toBool()) ++refused;
  }
  const QByteArray oversized(static_cast<qsizetype>(kMaxExchangeBlock) + 4, '\0');
  const QByteArray full_block(static_cast<qsizetype>(kMaxExchangeBlock), '\0');
  for (long long k = 0; k < big; ++k) {
    call(bus, "initiate", {QString("Corvane")});
    call(bus, "data", {QString("datos"), oversized});
    call(bus, "data", {QString("ejex"), full_block});
    if (call(bus, "terminate").toBool()) ++refused;
  }
  if (burst > 0) {
    call(bus, "initiate", {QString("Corvane")});
    std::vector<QDBusPendingCall> pending;
    for (long long k = 0; k < burst; ++k)
      pending.push_back(bus.asyncCall(method("data", {QString("datos"), oversized}), 60000));
    for (QDBusPendingCall& p : pending) p.waitForFinished();
    if (call(bus, "terminate").toBool()) ++refused;
  }
  if (huge > 0) {
    call(bus, "initiate", {QString("Corvane")});
    call(bus, "data", {QString("datos"), QByteArray(static_cast<qsizetype>(huge) << 20, '\0')});
    if (call(bus, "terminate").toBool()) ++refused;
  }
  std::printf("refused %lld\n", refused);

  qint64 slowest = -1;
  for (int k = 0; k < 5; ++k) {
    QElapsedTimer clock;
    clock.start();
    const QVariant state = call(bus, "state");
    const qint64 ms = clock.elapsed();
    if (!state.isValid()) {
      std::printf("state_ms none\n");
      return 1;
    }
    slowest = std::max(slowest, ms);
  }
  std::printf("state_ms %lld\n", static_cast<long long>(slowest));

  OutgoingSet set;
  OutgoingMember m;
  for (int i = 0; i < 10; ++i) {
    m.x.push_back(i);
    m.y.push_back(i * i);
  }
  set.members.push_back(m);
  set.kind = 1;
  set.segment_lengths = {10};
  set.name = "after";
  const bool accepted = call(bus, "initiate", {QString("Corvane")}).toBool() &&
                        call(bus, "data", {QString("datos"), bytes(set_layout_floats(set))}).toBool() &&
                        call(bus, "data", {QString("ejex"), bytes(set_x_floats(set))}).toBool() &&
                        call(bus, "data", {QString("ejey"), bytes(set_y_floats(set))}).toBool() &&
                        call(bus, "state").toInt() == 2 && call(bus, "terminate").toBool();
  std::printf("accepted %d\n", accepted ? 1 : 0);
  return accepted ? 0 : 1;
}
