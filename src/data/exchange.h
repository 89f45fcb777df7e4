#pragma once
// Receiving one set of curves from a sibling acquisition program. The bus
// layer (ui/exchange/exchange_dbus.cpp) turns calls into these functions; the
// caller is the sender's unique bus name. One exchange runs at a time:
// initiate -> "datos" -> "ejex" -> "ejey" -> terminate, each item
// acknowledged. The set enters the store only when "ejey" has arrived, so the
// store never shows a half-received set.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/messages.h"
#include "data/exchange_layout.h"

namespace tessel {

struct CurveStore;

// Values of DataExchange::transfer_state.
constexpr int kTransferIdle = -1;
constexpr int kTransferInitiated = 3;   // waiting for "datos"
constexpr int kTransferLayout = 10;     // "datos" received and accepted
constexpr int kTransferXValues = 11;    // "ejex" received and accepted
constexpr int kTransferYValues = 12;    // "ejey" being applied
constexpr int kTransferRefused = 4;     // later items are acknowledged and ignored
constexpr int kTransferComplete = 2;    // the set is in the store

enum class InitiateAnswer { ignored, busy, acknowledged };

// Where the exchange's notices (85, 111, 115, 44) go. By default they are
// shown at once; the bus layer passes a queue, so that no notice opens inside
// a bus call.
using ExchangeNotices = std::function<void(int)>;
inline const ExchangeNotices kShowAtOnce = [](int n) { show_notice(n); };

// The items of a set, named exactly so.
inline constexpr char kLayoutItem[] = "datos";
inline constexpr char kXItem[] = "ejex";
inline constexpr char kYItem[] = "ejey";

// One exchange with a sibling program and the set it is sending. The program
// owns one (the bus layer works on it); tests own their own.
struct DataExchange {
  int transfer_state = kTransferIdle;
  std::string transfer_partner;    // unique bus name; empty while idle
  std::string requested_service;   // at most 9 characters of the last initiate
  double kept_segment_bound = 0;   // the largest segment bound received so far

  // The set between "datos" and "ejey".
  ReceivedLayout pending_layout;
  std::vector<double> pending_x;
  // A notice shown at once runs a nested event loop in which the bus may
  // deliver further calls: nothing touches the exchange after a notice, and
  // repeated initiates meanwhile do not stack notices.
  bool busy_notice_open = false;

  // Set by the bus layer when the program cannot receive data (no session
  // bus, or the bus name is held by another program). The About text then
  // says so once (message 129); `unavailable_reason` says why.
  bool unavailable = false;
  std::string unavailable_reason;
};

// What an initiate for this application name would be answered, without
// doing it (the bus layer replies before any notice is shown).
InitiateAnswer initiate_answer(const DataExchange& exchange, const std::string& application);
// Starts an exchange with `caller`; shows message 85 when one is running.
InitiateAnswer exchange_initiate(DataExchange& exchange, const std::string& caller, const std::string& application,
                                 const ExchangeNotices& notices = kShowAtOnce);

bool is_transfer_partner(const DataExchange& exchange, const std::string& caller);
// One data item. True when it was acknowledged (it came from the partner);
// items from anyone else are ignored, and so are items of other names. A
// complete set goes into `store`.
bool exchange_data(DataExchange& exchange, CurveStore& store, const std::string& caller, const std::string& item,
                   std::span<const std::uint8_t> block, const ExchangeNotices& notices = kShowAtOnce);
// Whether the partner is in the middle of a set: after "datos", before
// "ejey" (a refused set included, until terminate).
bool exchange_mid_set(const DataExchange& exchange);
// Ends the exchange when `caller` is the partner (true); a half-received set
// is dropped.
bool exchange_terminate(DataExchange& exchange, const std::string& caller);
// The bus says that `name` has left: when it was the partner, the exchange
// is reset.
void exchange_peer_left(DataExchange& exchange, const std::string& name);
// Back to idle, dropping anything half received (also used at start-up).
void reset_exchange(DataExchange& exchange);

}  // namespace tessel
