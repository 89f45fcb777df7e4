#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "base/frontend.h"
#include "data/exchange.h"
#include "data/exchange_apply.h"

namespace tessel {

int transfer_state = kTransferIdle;
std::string transfer_partner;
std::string requested_service;
double kept_segment_bound = 0;
bool data_exchange_unavailable = false;
std::string data_exchange_reason;

namespace {

constexpr int kRefusedNotice = 111;
constexpr int kBusyNotice = 85;

struct PendingSet {
  ReceivedLayout layout;
  std::vector<double> x;
};
PendingSet pending;

// A notice shown at once runs a nested event loop in which the bus may
// deliver further calls; nothing touches the exchange after a notice, and
// repeated initiates meanwhile do not stack notices.
bool busy_notice_open = false;

std::string service_part(const std::string& application) { return application.substr(0, 9); }

bool names_our_service(const std::string& application) {
  return service_part(application).find("Corvane") != std::string::npos;
}

// The set is refused before any notice is shown, so that items arriving
// while the notice is open are already ignored.
void refuse_set(int notice, const ExchangeNotices& notices) {
  transfer_state = kTransferRefused;
  pending = PendingSet{};
  if (notice != 0) notices(notice);
}

void receive_layout(std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  LayoutResult read = read_set_layout(block);
  if (read.verdict != LayoutVerdict::accepted) {
    refuse_set(kRefusedNotice, notices);
    return;
  }
  refuse_set(0, notices);
  if (const int no_room = set_room_notice(read.layout); no_room != 0) {
    notices(no_room);
    return;
  }
  kept_segment_bound = std::max(kept_segment_bound, read.layout.segment_bound);
  pending.layout = std::move(read.layout);
  transfer_state = kTransferLayout;
}

std::int64_t pending_value_count() {
  return static_cast<std::int64_t>(pending.layout.member_count) * pending.layout.point_count;
}

void receive_x(std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  if (!read_point_values(block, pending_value_count(), pending.x)) {
    refuse_set(kRefusedNotice, notices);
    return;
  }
  transfer_state = kTransferXValues;
}

void receive_y(std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  std::vector<double> y;
  if (!read_point_values(block, pending_value_count(), y)) {
    refuse_set(kRefusedNotice, notices);
    return;
  }
  transfer_state = kTransferYValues;
  PendingSet set = std::move(pending);
  refuse_set(0, notices);
  // The store may have filled up meanwhile.
  if (const int no_room = add_received_set(set.layout, set.x, y); no_room != 0) {
    notices(no_room);
    return;
  }
  transfer_state = kTransferComplete;
  frontend().redraw_graph();
  frontend().refresh_menu_state();
}

}  // namespace

InitiateAnswer initiate_answer(const std::string& application) {
  if (!names_our_service(application)) return InitiateAnswer::ignored;
  if (transfer_state != kTransferIdle) return InitiateAnswer::busy;
  return InitiateAnswer::acknowledged;
}

InitiateAnswer exchange_initiate(const std::string& caller, const std::string& application,
                                 const ExchangeNotices& notices) {
  const InitiateAnswer answer = initiate_answer(application);
  requested_service = service_part(application);
  if (answer == InitiateAnswer::busy) {
    // Repeated initiates while the notice is up do not stack more notices.
    if (!busy_notice_open) {
      busy_notice_open = true;
      notices(kBusyNotice);
      busy_notice_open = false;
    }
  } else if (answer == InitiateAnswer::acknowledged) {
    if (caller.empty()) return InitiateAnswer::ignored;
    pending = PendingSet{};
    transfer_partner = caller;
    transfer_state = kTransferInitiated;
  }
  return answer;
}

bool is_transfer_partner(const std::string& caller) {
  return !transfer_partner.empty() && caller == transfer_partner;
}

bool exchange_data(const std::string& caller, const std::string& item,
                   std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  if (!is_transfer_partner(caller)) return false;
  if (transfer_state == kTransferRefused) return true;
  // Items in any other order than datos, ejex, ejey refuse the set; a
  // complete set may be followed by the next one in the same exchange.
  if (item == kLayoutItem) {
    if (transfer_state == kTransferInitiated || transfer_state == kTransferComplete)
      receive_layout(block, notices);
    else
      refuse_set(kRefusedNotice, notices);
  } else if (item == kXItem) {
    if (transfer_state == kTransferLayout)
      receive_x(block, notices);
    else
      refuse_set(kRefusedNotice, notices);
  } else if (item == kYItem) {
    if (transfer_state == kTransferXValues)
      receive_y(block, notices);
    else
      refuse_set(kRefusedNotice, notices);
  }
  return true;
}

bool exchange_mid_set() {
  return transfer_state == kTransferLayout || transfer_state == kTransferXValues ||
         transfer_state == kTransferRefused;
}

bool exchange_terminate(const std::string& caller) {
  if (!is_transfer_partner(caller)) return false;
  reset_exchange();
  return true;
}

void exchange_peer_left(const std::string& name) {
  if (is_transfer_partner(name)) reset_exchange();
}

void reset_exchange() {
  pending = PendingSet{};
  transfer_partner.clear();
  transfer_state = kTransferIdle;
}

}  // namespace tessel
