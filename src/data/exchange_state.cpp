#include <algorithm>
#include <vector>

#include "base/messages.h"
#include "base/frontend.h"
#include "data/exchange.h"
#include "data/exchange_apply.h"

namespace tessel {

namespace {

constexpr int kRefusedNotice = 111;
constexpr int kBusyNotice = 85;

std::string service_part(const std::string& application) { return application.substr(0, 9); }

bool names_our_service(const std::string& application) {
  return service_part(application).find("Corvane") != std::string::npos;
}

void drop_pending_set(DataExchange& exchange) {
  exchange.pending_layout = ReceivedLayout{};
  exchange.pending_x = std::vector<double>{};
}

// The set is refused before any notice is shown, so that items arriving
// while the notice is open are already ignored.
void refuse_set(DataExchange& exchange, int notice, const ExchangeNotices& notices) {
  exchange.transfer_state = kTransferRefused;
  drop_pending_set(exchange);
  if (notice != 0) notices(notice);
}

void receive_layout(DataExchange& exchange, const CurveStore& store, std::span<const std::uint8_t> block,
                    const ExchangeNotices& notices) {
  LayoutResult read = read_set_layout(block);
  if (read.verdict != LayoutVerdict::accepted) {
    refuse_set(exchange, kRefusedNotice, notices);
    return;
  }
  refuse_set(exchange, 0, notices);
  if (const int no_room = set_room_notice(store, read.layout); no_room != 0) {
    notices(no_room);
    return;
  }
  exchange.kept_segment_bound = std::max(exchange.kept_segment_bound, read.layout.segment_bound);
  exchange.pending_layout = std::move(read.layout);
  exchange.transfer_state = kTransferLayout;
}

std::int64_t pending_value_count(const DataExchange& exchange) {
  return static_cast<std::int64_t>(exchange.pending_layout.member_count) * exchange.pending_layout.point_count;
}

void receive_x(DataExchange& exchange, std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  if (!read_point_values(block, pending_value_count(exchange), exchange.pending_x)) {
    refuse_set(exchange, kRefusedNotice, notices);
    return;
  }
  exchange.transfer_state = kTransferXValues;
}

void receive_y(DataExchange& exchange, CurveStore& store, std::span<const std::uint8_t> block,
               const ExchangeNotices& notices) {
  std::vector<double> y;
  if (!read_point_values(block, pending_value_count(exchange), y)) {
    refuse_set(exchange, kRefusedNotice, notices);
    return;
  }
  exchange.transfer_state = kTransferYValues;
  const ReceivedLayout layout = std::move(exchange.pending_layout);
  const std::vector<double> x = std::move(exchange.pending_x);
  refuse_set(exchange, 0, notices);
  // The store may have filled up meanwhile.
  if (const int no_room = add_received_set(store, layout, x, y); no_room != 0) {
    notices(no_room);
    return;
  }
  exchange.transfer_state = kTransferComplete;
  frontend().redraw_graph();
  frontend().refresh_command_state();
}

}  // namespace

InitiateAnswer initiate_answer(const DataExchange& exchange, const std::string& application) {
  if (!names_our_service(application)) return InitiateAnswer::ignored;
  if (exchange.transfer_state != kTransferIdle) return InitiateAnswer::busy;
  return InitiateAnswer::acknowledged;
}

InitiateAnswer exchange_initiate(DataExchange& exchange, const std::string& caller, const std::string& application,
                                 const ExchangeNotices& notices) {
  const InitiateAnswer answer = initiate_answer(exchange, application);
  exchange.requested_service = service_part(application);
  if (answer == InitiateAnswer::busy) {
    // Repeated initiates while the notice is up do not stack more notices.
    if (!exchange.busy_notice_open) {
      exchange.busy_notice_open = true;
      notices(kBusyNotice);
      exchange.busy_notice_open = false;
    }
  } else if (answer == InitiateAnswer::acknowledged) {
    if (caller.empty()) return InitiateAnswer::ignored;
    drop_pending_set(exchange);
    exchange.transfer_partner = caller;
    exchange.transfer_state = kTransferInitiated;
  }
  return answer;
}

bool is_transfer_partner(const DataExchange& exchange, const std::string& caller) {
  return !exchange.transfer_partner.empty() && caller == exchange.transfer_partner;
}

bool exchange_data(DataExchange& exchange, CurveStore& store, const std::string& caller, const std::string& item,
                   std::span<const std::uint8_t> block, const ExchangeNotices& notices) {
  if (!is_transfer_partner(exchange, caller)) return false;
  const int state = exchange.transfer_state;
  if (state == kTransferRefused) return true;
  // Items in any other order than datos, ejex, ejey refuse the set; a
  // complete set may be followed by the next one in the same exchange.
  if (item == kLayoutItem) {
    if (state == kTransferInitiated || state == kTransferComplete)
      receive_layout(exchange, store, block, notices);
    else
      refuse_set(exchange, kRefusedNotice, notices);
  } else if (item == kXItem) {
    if (state == kTransferLayout)
      receive_x(exchange, block, notices);
    else
      refuse_set(exchange, kRefusedNotice, notices);
  } else if (item == kYItem) {
    if (state == kTransferXValues)
      receive_y(exchange, store, block, notices);
    else
      refuse_set(exchange, kRefusedNotice, notices);
  }
  return true;
}

bool exchange_mid_set(const DataExchange& exchange) {
  const int state = exchange.transfer_state;
  return state == kTransferLayout || state == kTransferXValues || state == kTransferRefused;
}

bool exchange_terminate(DataExchange& exchange, const std::string& caller) {
  if (!is_transfer_partner(exchange, caller)) return false;
  reset_exchange(exchange);
  return true;
}

void exchange_peer_left(DataExchange& exchange, const std::string& name) {
  if (is_transfer_partner(exchange, name)) reset_exchange(exchange);
}

void reset_exchange(DataExchange& exchange) {
  drop_pending_set(exchange);
  exchange.transfer_partner.clear();
  exchange.transfer_state = kTransferIdle;
}

}  // namespace tessel
