#include "ui/exchange/exchange_dbus.h"

#include <QApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTimer>

#include <dbus/dbus.h>

#include <limits>
#include <span>

#include "app/app.h"
#include "data/exchange.h"
#include "data/curve_store.h"
#include "graph/coordinates.h"

namespace tessel {

namespace {

ExchangeReceiver* receiver = nullptr;

std::string text(const QString& s) { return s.toStdString(); }

// libdbus stops reading a connection while the messages it has handed out
// and not yet freed hold more than 63 MiB (or 4096 file descriptors), and
// starts again once they are freed. QtDBus reads on a thread of its own but
// frees the messages of our calls on the main thread, where switching its
// socket notifier back on fails ("Socket notifiers cannot be enabled or
// disabled from another thread"): one message of 63 MiB left the connection
// deaf for good. With limits no message can reach (the bus takes at most
// 128 MiB per message), the reading never stops.
void never_stop_reading(const QDBusConnection& bus) {
  auto* raw = static_cast<DBusConnection*>(bus.internalPointer());
  if (!raw) return;
  dbus_connection_set_max_received_size(raw, std::numeric_limits<long>::max());
  dbus_connection_set_max_received_unix_fds(raw, std::numeric_limits<long>::max());
}

}  // namespace

ExchangeReceiver::ExchangeReceiver(const QDBusConnection& bus, const QString& service, DataExchange& exchange,
                                   GraphSession& graph, std::chrono::milliseconds stall_limit, QObject* parent)
    : QObject(parent), bus_(bus), service_(service), exchange_(exchange), graph_(graph) {
  stall_.setSingleShot(true);
  stall_.setInterval(stall_limit);
  connect(&stall_, &QTimer::timeout, this, &ExchangeReceiver::partner_stalled);
  watcher_.setConnection(bus_);
  watcher_.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
  connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, &ExchangeReceiver::peer_left);
  bus_.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected",
               this, SLOT(bus_disconnected()));
}

// The answer goes out before the item is applied.
void ExchangeReceiver::reply_now(bool answer) {
  setDelayedReply(true);
  connection().send(message().createReply(QVariant(answer)));
}

void ExchangeReceiver::follow_partner() {
  // Every item of a set restarts the clock; between sets it does not run.
  if (exchange_mid_set(exchange_))
    stall_.start();
  else
    stall_.stop();
  const QString partner = QString::fromStdString(exchange_.transfer_partner);
  const QStringList watched = watcher_.watchedServices();
  if (partner.isEmpty()) {
    if (!watched.isEmpty()) watcher_.setWatchedServices({});
    return;
  }
  if (watched == QStringList{partner}) return;
  watcher_.setWatchedServices({partner});
  // A partner that left before the watch was in place would hold the
  // exchange for ever: ask the bus once whether it is still there.
  if (!bus_.interface()->isServiceRegistered(partner).value()) exchange_peer_left(exchange_, exchange_.transfer_partner);
}

bool ExchangeReceiver::initiate(const QString& application) {
  const std::string caller = calledFromDBus() ? text(message().service()) : std::string();
  const std::string name = text(application);
  const bool acknowledged = initiate_answer(exchange_, name) == InitiateAnswer::acknowledged && !caller.empty();
  if (calledFromDBus()) reply_now(acknowledged);
  exchange_initiate(exchange_, caller, name, [this](int n) { notices_.post(n); });
  follow_partner();
  return acknowledged;
}

bool ExchangeReceiver::data(const QString& item, const QByteArray& block) {
  if (!calledFromDBus()) return false;
  const std::string caller = text(message().service());
  const bool acknowledged = is_transfer_partner(exchange_, caller);
  reply_now(acknowledged);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.constData());
  CurveStore& store = graph_.store;
  const int sets_before = store.set_count;
  exchange_data(exchange_, store, caller, text(item),
                std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(block.size())),
                [this](int n) { notices_.post(n); });
  // A received set is a new curve of the graph.
  if (store.set_count != sets_before) settle_log_axes(graph_.axes, store);
  follow_partner();
  return acknowledged;
}

bool ExchangeReceiver::terminate() {
  if (!calledFromDBus()) return false;
  const bool ended = exchange_terminate(exchange_, text(message().service()));
  follow_partner();
  return ended;
}

int ExchangeReceiver::state() { return exchange_.transfer_state; }

void ExchangeReceiver::peer_left(const QString& name) {
  exchange_peer_left(exchange_, text(name));
  follow_partner();
}

void ExchangeReceiver::partner_stalled() {
  if (exchange_mid_set(exchange_)) exchange_peer_left(exchange_, exchange_.transfer_partner);
  follow_partner();
}

void ExchangeReceiver::bus_disconnected() {
  reset_exchange(exchange_);
  follow_partner();
  exchange_.unavailable = true;
  exchange_.unavailable_reason = "the session bus closed the connection";
}

const ExchangeReceiver* data_exchange_receiver() { return receiver; }

bool start_data_exchange(const QDBusConnection& bus, DataExchange& exchange, GraphSession& graph, QString* why,
                         const QString& service, std::chrono::milliseconds stall_limit) {
  auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  stop_data_exchange();
  if (!bus.isConnected()) return fail(bus.lastError().message());
  QDBusConnection connection = bus;
  auto owner = connection.interface()->registerService(service, QDBusConnectionInterface::DontQueueService,
                                                       QDBusConnectionInterface::DontAllowReplacement);
  if (!owner.isValid() || owner.value() != QDBusConnectionInterface::ServiceRegistered)
    return fail(owner.isValid() ? QString("the name %1 is held by another program").arg(service)
                                : owner.error().message());
  auto* object = new ExchangeReceiver(connection, service, exchange, graph, stall_limit);
  if (!connection.registerObject(kExchangePath, object, QDBusConnection::ExportAllSlots)) {
    delete object;
    connection.interface()->unregisterService(service);
    return fail(QString("the object path %1 is taken").arg(kExchangePath));
  }
  never_stop_reading(connection);
  receiver = object;
  reset_exchange(exchange);
  return true;
}

void stop_data_exchange() {
  if (!receiver) return;
  QDBusConnection connection = receiver->bus();
  DataExchange& exchange = receiver->exchange();
  connection.unregisterObject(kExchangePath);
  connection.interface()->unregisterService(receiver->service());
  delete receiver;
  receiver = nullptr;
  reset_exchange(exchange);
}

namespace {

void claim_session_bus_name(DataExchange& exchange, GraphSession& graph) {
  // A set arriving while the welcome box is up would meet the point buffers
  // before start-up has reserved them, so the name is claimed only once the
  // program's own event loop runs without a modal window.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(200, [&exchange, &graph] { claim_session_bus_name(exchange, graph); });
    return;
  }
  start_program_data_exchange(QDBusConnection::sessionBus(), exchange, graph);
}

}  // namespace

void start_program_data_exchange(const QDBusConnection& bus, DataExchange& exchange, GraphSession& graph) {
  QString why;
  std::chrono::milliseconds stall_limit = kExchangeStallLimit;
  bool given = false;
  const int ms = qEnvironmentVariableIntValue("TESSEL_EXCHANGE_STALL_MS", &given);
  if (given && ms > 0) stall_limit = std::chrono::milliseconds(ms);
  if (start_data_exchange(bus, exchange, graph, &why, kExchangeService, stall_limit)) {
    exchange.unavailable = false;
    exchange.unavailable_reason.clear();
  } else {
    exchange.unavailable = true;
    exchange.unavailable_reason = why.toStdString();
  }
}

void start_with_session_bus(App& app) {
  QTimer::singleShot(0, [&app] { claim_session_bus_name(app.exchange, app.session); });
}

}  // namespace tessel
