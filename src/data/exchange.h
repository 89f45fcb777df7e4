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

#include "base/messages.h"

namespace tessel {

// Values of transfer_state.
constexpr int kTransferIdle = -1;
constexpr int kTransferInitiated = 3;   // waiting for "datos"
constexpr int kTransferLayout = 10;     // "datos" received and accepted
constexpr int kTransferXValues = 11;    // "ejex" received and accepted
constexpr int kTransferYValues = 12;    // "ejey" being applied
constexpr int kTransferRefused = 4;     // later items are acknowledged and ignored
constexpr int kTransferComplete = 2;    // the set is in the store

extern int transfer_state;
extern std::string transfer_partner;    // unique bus name; empty while idle
extern std::string requested_service;   // at most 9 characters of the last initiate
extern double kept_segment_bound;       // the largest segment bound received so far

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

// What an initiate for this application name would be answered, without
// doing it (the bus layer replies before any notice is shown).
InitiateAnswer initiate_answer(const std::string& application);
// Starts an exchange with `caller`; shows message 85 when one is running.
InitiateAnswer exchange_initiate(const std::string& caller, const std::string& application,
                                 const ExchangeNotices& notices = kShowAtOnce);

bool is_transfer_partner(const std::string& caller);
// One data item. True when it was acknowledged (it came from the partner);
// items from anyone else are ignored, and so are items of other names.
bool exchange_data(const std::string& caller, const std::string& item,
                   std::span<const std::uint8_t> block, const ExchangeNotices& notices = kShowAtOnce);
// Whether the partner is in the middle of a set: after "datos", before
// "ejey" (a refused set included, until terminate).
bool exchange_mid_set();
// Ends the exchange when `caller` is the partner (true); a half-received set
// is dropped.
bool exchange_terminate(const std::string& caller);
// The bus says that `name` has left: when it was the partner, the exchange
// is reset.
void exchange_peer_left(const std::string& name);
// Back to idle, dropping anything half received (also used at start-up).
void reset_exchange();

// Set by the bus layer when the program cannot receive data (no session bus,
// or the bus name is held by another program). The About text then says so
// once (message 129); `data_exchange_reason` says why.
extern bool data_exchange_unavailable;
extern std::string data_exchange_reason;

}  // namespace tessel
