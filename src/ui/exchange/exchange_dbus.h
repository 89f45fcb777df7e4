#pragma once
// The program's end of the data exchange on the D-Bus session bus. It owns
// the bus name kExchangeService and exports one object at kExchangePath with
// the interface kExchangeInterface:
//   initiate(s application) -> b   acknowledged or not
//   data(s item, ay block) -> b      true for the partner, false for anyone else
//   terminate() -> b                 true when it ended the partner's exchange
//   state() -> i                     the exchange's current transfer_state
// The partner is the unique name of the connection that initiated. A call
// never opens a window: its reply goes out and its notice is queued
// (QueuedNotices). A partner that stops in the middle of a set for longer
// than the stall limit loses the set and the exchange, as if it had left the
// bus.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

#include "data/exchange.h"
#include "session/graph_session.h"
#include "ui/exchange/exchange_notices.h"

namespace tessel {

inline constexpr char kExchangeService[] = "org.tessel.Corvane";
inline constexpr char kExchangePath[] = "/org/tessel/Corvane";
inline constexpr char kExchangeInterface[] = "org.tessel.Corvane";
inline constexpr std::chrono::milliseconds kExchangeStallLimit{60'000};

class ExchangeReceiver : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessel.Corvane")

 public:
  // Works on `exchange` and adds the sets received to `graph`, both of which
  // outlive it, for the bus name `service` claimed for it.
  ExchangeReceiver(const QDBusConnection& bus, const QString& service, DataExchange& exchange, GraphSession& graph,
                   std::chrono::milliseconds stall_limit, QObject* parent = nullptr);
  const QDBusConnection& bus() const { return bus_; }
  const QString& service() const { return service_; }
  const QueuedNotices& notices() const { return notices_; }
  DataExchange& exchange() const { return exchange_; }

 public slots:
  bool initiate(const QString& application);
  bool data(const QString& item, const QByteArray& block);
  bool terminate();
  int state();

 private slots:
  void peer_left(const QString& name);
  void bus_disconnected();
  void partner_stalled();

 private:
  void reply_now(bool answer);
  // Watches the partner's name and its pace after every change of the exchange.
  void follow_partner();

  QDBusConnection bus_;
  QString service_;
  DataExchange& exchange_;
  GraphSession& graph_;
  QDBusServiceWatcher watcher_;
  QueuedNotices notices_;
  QTimer stall_;
};

// Claims the name, exports a receiver working on `exchange` and `graph` and
// follows the bus. False, with the reason in `why`, when there is no bus or the
// name is held by someone else; the program then runs without data exchange.
bool start_data_exchange(const QDBusConnection& bus, DataExchange& exchange, GraphSession& graph,
                         QString* why = nullptr,
                         const QString& service = kExchangeService,
                         std::chrono::milliseconds stall_limit = kExchangeStallLimit);
// The program's start: the receiver on kExchangeService, or, when that
// fails, the exchange marked unavailable with the reason.
// TESSEL_EXCHANGE_STALL_MS, when set, replaces the stall limit (tests).
void start_program_data_exchange(const QDBusConnection& bus, DataExchange& exchange, GraphSession& graph);
// The receiver in use, nullptr when there is none (tests look at its notices).
const ExchangeReceiver* data_exchange_receiver();
// Unexports the receiver and gives the name back.
void stop_data_exchange();

struct App;
// Claims the bus name once the program's event loop runs without a modal window (start-up).
void start_with_session_bus(App&);

}  // namespace tessel
