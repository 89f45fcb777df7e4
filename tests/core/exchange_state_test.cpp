#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "base/messages.h"
#include "base/frontend.h"
#include "recording_frontend.h"
#include "data/curve_store.h"
#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"

using namespace tessel;

namespace {

const std::string kPartner = ":1.7";
const std::string kStranger = ":1.9";

// M members of n points; member j has x = i, y = 1000 j + i.
OutgoingSet demo_set(int members, int points, const std::string& name = "Scan") {
  OutgoingSet set;
  for (int j = 0; j < members; ++j) {
    OutgoingMember m;
    for (int i = 0; i < points; ++i) {
      m.x.push_back(i);
      m.y.push_back(1000.0 * j + i);
    }
    m.y_axis = j % 2;
    m.plot_style = (j + 1) % 3;
    set.members.push_back(m);
  }
  set.kind = 3;
  set.segment_bound = 4;
  set.segment_lengths = {points / 2, points - points / 2};
  set.name = name;
  return set;
}

std::vector<std::uint8_t> block(const std::vector<float>& f) { return make_float_block(f); }

std::vector<int> notice_numbers() {
  std::vector<int> n;
  for (const auto& r : notice_log()) n.push_back(r.number);
  return n;
}

// What a test compares to see that nothing was added or changed.
struct StoreSnapshot {
  int curves, sets, multi, kind;
  std::int64_t next_free;
  std::vector<double> x, y;
  explicit StoreSnapshot(const CurveStore& s)
      : curves(s.curve_count), sets(s.set_count), multi(s.multi_set_count), kind(s.received_kind),
        next_free(s.next_free_index()),
        x(s.x_values.begin(), s.x_values.begin() + s.next_free_index()),
        y(s.y_values.begin(), s.y_values.begin() + s.next_free_index()) {}
  bool operator==(const StoreSnapshot&) const = default;
};

class ExchangeState : public ::testing::Test {
 protected:
  void SetUp() override {
    notice_log().clear();
    previous_frontend_ = set_frontend(&redraw_counter_);
  }
  void TearDown() override {
    set_frontend(previous_frontend_);
    set_message_backend(nullptr);
  }
  void load_plain_curve(int points) {
    ASSERT_TRUE(reserve_points(store, points));
    const std::int64_t f = store.next_free_index();
    for (int i = 0; i < points; ++i) {
      store.x_values[f + i] = i;
      store.y_values[f + i] = -i;
    }
    store.sets[store.set_count].set_name = "plain";
    add_curve(store, points);
  }
  void initiate() { ASSERT_EQ(exchange_initiate(exchange_, kPartner, "Corvane"), InitiateAnswer::acknowledged); }
  bool send(const std::string& item, const std::vector<float>& f, const std::string& caller = kPartner) {
    return exchange_data(exchange_, store, caller, item, block(f));
  }
  // Pushes the three items; true when all three were acknowledged.
  bool send_set(const OutgoingSet& set, const std::string& caller = kPartner) {
    const bool a = send("datos", set_layout_floats(set), caller);
    const bool b = send("ejex", set_x_floats(set), caller);
    const bool c = send("ejey", set_y_floats(set), caller);
    return a && b && c;
  }
  CurveStore store = make_curve_store();
  DataExchange exchange_;
  int redraws = 0;
  tessel::test_support::RedrawCounter redraw_counter_{redraws};
  Frontend* previous_frontend_ = nullptr;
};

}  // namespace

TEST_F(ExchangeState, ThreeMembersArriveAsOneSetAfterTheExistingCurves) {
  load_plain_curve(5);
  initiate();
  EXPECT_EQ(exchange_.transfer_state, kTransferInitiated);
  const OutgoingSet set = demo_set(3, 100, "Sweep 7");
  EXPECT_TRUE(send("datos", set_layout_floats(set)));
  EXPECT_EQ(exchange_.transfer_state, kTransferLayout);
  EXPECT_TRUE(send("ejex", set_x_floats(set)));
  EXPECT_EQ(exchange_.transfer_state, kTransferXValues);
  // Until "ejey" has arrived, the store shows nothing of the set.
  EXPECT_EQ(store.curve_count, 1);
  EXPECT_EQ(redraws, 0);
  EXPECT_TRUE(send("ejey", set_y_floats(set)));
  EXPECT_EQ(exchange_.transfer_state, kTransferComplete);
  EXPECT_EQ(redraws, 1);

  EXPECT_EQ(store.curve_count, 4);
  EXPECT_EQ(store.set_count, 2);
  EXPECT_EQ(store.multi_set_count, 1);
  EXPECT_EQ(store.received_kind, 3);
  EXPECT_EQ(store.next_free_index(), 305);
  const CurveSet& s = store.sets[1];
  EXPECT_EQ(s.set_name, "Sweep 7");
  EXPECT_EQ(s.member_count, 3);
  EXPECT_EQ(s.segment_count, 2);
  EXPECT_EQ(s.segment_lengths[0], 50);
  EXPECT_EQ(s.segment_lengths[1], 50);
  EXPECT_EQ(s.segment_lengths[2], 0);
  for (int j = 0; j < 3; ++j) {
    const Curve& c = store.curves[1 + j];
    EXPECT_EQ(c.first_index, 5 + 100 * j) << j;
    EXPECT_EQ(c.last_index, 5 + 100 * j + 99) << j;
    EXPECT_EQ(c.y_axis, j % 2) << j;
    EXPECT_EQ(c.plot_style, (j + 1) % 3) << j;
    EXPECT_DOUBLE_EQ(c.extent.point_count, 100) << j;
    EXPECT_DOUBLE_EQ(c.extent.extent_y_min, 1000.0 * j) << j;
    EXPECT_DOUBLE_EQ(c.extent.extent_y_max, 1000.0 * j + 99) << j;
    EXPECT_DOUBLE_EQ(c.extent.extent_x_max, 99) << j;
  }
  for (int i = 0; i < 300; ++i) {
    ASSERT_DOUBLE_EQ(store.x_values[5 + i], i % 100) << i;
    ASSERT_DOUBLE_EQ(store.y_values[5 + i], 1000.0 * (i / 100) + i % 100) << i;
  }
  // The curve that was there keeps its points; slot colours stay with slots.
  EXPECT_DOUBLE_EQ(store.y_values[4], -4);
  EXPECT_EQ(store.curves[2].colour, rgb(0, 0, 0));
  EXPECT_TRUE(notice_log().empty());

  EXPECT_TRUE(exchange_terminate(exchange_, kPartner));
  EXPECT_EQ(exchange_.transfer_state, kTransferIdle);
  EXPECT_TRUE(exchange_.transfer_partner.empty());
}

TEST_F(ExchangeState, InitiateAnswersOnlyOurServiceAndOneExchangeAtATime) {
  struct Case { const char* name; InitiateAnswer answer; };
  const Case cases[] = {
      {"Corvane", InitiateAnswer::acknowledged},   {"xxCorvane", InitiateAnswer::acknowledged},
      {"CorvaneXYZ", InitiateAnswer::acknowledged}, {"xxxCorvane", InitiateAnswer::ignored},
      {"corvane", InitiateAnswer::ignored},        {"Corvan", InitiateAnswer::ignored},
      {"", InitiateAnswer::ignored},               {"Excel", InitiateAnswer::ignored},
  };
  for (const Case& c : cases) {
    reset_exchange(exchange_);
    EXPECT_EQ(exchange_initiate(exchange_, kPartner, c.name), c.answer) << c.name;
    EXPECT_EQ(exchange_.transfer_state, c.answer == InitiateAnswer::acknowledged ? kTransferInitiated : kTransferIdle)
        << c.name;
  }
  EXPECT_TRUE(notice_log().empty());

  reset_exchange(exchange_);
  initiate();
  EXPECT_EQ(exchange_initiate(exchange_, kStranger, "Corvane"), InitiateAnswer::busy);
  EXPECT_EQ(exchange_initiate(exchange_, kPartner, "Corvane"), InitiateAnswer::busy);
  EXPECT_EQ(notice_numbers(), (std::vector<int>{85, 85}));
  EXPECT_EQ(exchange_.transfer_partner, kPartner);
  EXPECT_EQ(exchange_.transfer_state, kTransferInitiated);
  EXPECT_EQ(exchange_initiate(exchange_, kStranger, "Other"), InitiateAnswer::ignored);
  EXPECT_EQ(notice_log().size(), 2u);
}

TEST_F(ExchangeState, StrangersAreIgnored) {
  initiate();
  const OutgoingSet set = demo_set(2, 10);
  // A stranger's whole set and its terminate change nothing.
  EXPECT_FALSE(send("datos", set_layout_floats(set), kStranger));
  EXPECT_FALSE(send("ejex", set_x_floats(set), kStranger));
  EXPECT_EQ(exchange_.transfer_state, kTransferInitiated);
  EXPECT_FALSE(exchange_terminate(exchange_, kStranger));
  EXPECT_EQ(exchange_.transfer_partner, kPartner);
  exchange_peer_left(exchange_, kStranger);
  EXPECT_EQ(exchange_.transfer_partner, kPartner);
  // Data without any exchange is ignored too.
  reset_exchange(exchange_);
  EXPECT_FALSE(send("datos", set_layout_floats(set), kPartner));
  EXPECT_EQ(store.curve_count, 0);
  // The partner's set still arrives when a stranger interleaves.
  initiate();
  EXPECT_TRUE(send("datos", set_layout_floats(set)));
  EXPECT_FALSE(send("ejex", set_x_floats(demo_set(2, 10)), kStranger));
  EXPECT_TRUE(send("ejex", set_x_floats(set)));
  EXPECT_FALSE(send("ejey", set_y_floats(set), kStranger));
  EXPECT_EQ(exchange_.transfer_state, kTransferXValues);
  EXPECT_TRUE(send("ejey", set_y_floats(set)));
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(ExchangeState, FullStoreRefusesTheSetButAcknowledgesEveryItem) {
  struct Case { int loaded; int members; std::int64_t capacity; int notice; };
  // The room check counts the incoming members with the curves before them;
  // a set that exactly fills the fifteen slots is taken.
  const Case cases[] = {
      {15, 1, kDefaultPointCapacity, 115}, {15, 3, kDefaultPointCapacity, 115},
      {13, 3, kDefaultPointCapacity, 115}, {12, 3, kDefaultPointCapacity, 0},
      {14, 1, kDefaultPointCapacity, 0},   {11, 3, kDefaultPointCapacity, 0},
      {0, 3, 299, 44},                     {0, 3, 300, 0},
      {2, 3, 305, 44},                     {2, 3, 306, 0},
  };
  for (const Case& c : cases) {
    store = make_curve_store(c.capacity);
    notice_log().clear();
    for (int k = 0; k < c.loaded; ++k) load_plain_curve(3);
    const StoreSnapshot before(store);
    reset_exchange(exchange_);
    initiate();
    EXPECT_TRUE(send_set(demo_set(c.members, 100))) << c.loaded << "+" << c.members;
    if (c.notice != 0) {
      EXPECT_EQ(notice_numbers(), (std::vector<int>{c.notice})) << c.loaded << "+" << c.members;
      EXPECT_EQ(exchange_.transfer_state, kTransferRefused);
      EXPECT_TRUE(StoreSnapshot(store) == before) << c.loaded << "+" << c.members;
    } else {
      EXPECT_TRUE(notice_log().empty()) << c.loaded << "+" << c.members;
      EXPECT_EQ(store.curve_count, c.loaded + c.members);
    }
    EXPECT_TRUE(exchange_terminate(exchange_, kPartner));
    EXPECT_EQ(exchange_.transfer_state, kTransferIdle);
  }
}

TEST_F(ExchangeState, HostileOrMisorderedItemsRefuseTheSetAndChangeNothing) {
  const OutgoingSet set = demo_set(3, 20);
  const auto datos = set_layout_floats(set);
  const auto xs = set_x_floats(set);
  const auto ys = set_y_floats(set);
  auto cut = [](std::vector<float> f) { f.pop_back(); return f; };
  auto with_nan = [](std::vector<float> f) { f[7] = std::numeric_limits<float>::quiet_NaN(); return f; };
  auto seventeen_members = [](std::vector<float> f) { f[0] = 17; return f; };
  using Item = std::pair<const char*, std::vector<float>>;
  struct Case { const char* what; std::vector<Item> items; };
  const Case cases[] = {
      {"truncated datos", {{"datos", cut(datos)}, {"ejex", xs}, {"ejey", ys}}},
      {"impossible member count", {{"datos", seventeen_members(datos)}, {"ejex", xs}, {"ejey", ys}}},
      {"truncated ejex", {{"datos", datos}, {"ejex", cut(xs)}, {"ejey", ys}}},
      {"truncated ejey", {{"datos", datos}, {"ejex", xs}, {"ejey", cut(ys)}}},
      {"NaN in ejex", {{"datos", datos}, {"ejex", with_nan(xs)}, {"ejey", ys}}},
      {"NaN in ejey", {{"datos", datos}, {"ejex", xs}, {"ejey", with_nan(ys)}}},
      {"ejex first", {{"ejex", xs}, {"datos", datos}, {"ejey", ys}}},
      {"ejey before ejex", {{"datos", datos}, {"ejey", ys}, {"ejex", xs}}},
      {"datos twice", {{"datos", datos}, {"datos", datos}, {"ejex", xs}, {"ejey", ys}}},
      {"ejex twice", {{"datos", datos}, {"ejex", xs}, {"ejex", xs}, {"ejey", ys}}},
  };
  for (const Case& c : cases) {
    store = make_curve_store();
    load_plain_curve(4);
    notice_log().clear();
    redraws = 0;
    const StoreSnapshot before(store);
    reset_exchange(exchange_);
    initiate();
    for (const auto& [name, floats] : c.items) EXPECT_TRUE(send(name, floats)) << c.what << " " << name;
    EXPECT_EQ(exchange_.transfer_state, kTransferRefused) << c.what;
    EXPECT_EQ(notice_numbers(), (std::vector<int>{111})) << c.what;
    EXPECT_TRUE(StoreSnapshot(store) == before) << c.what;
    EXPECT_EQ(redraws, 0) << c.what;
    // The refusal lasts until the partner terminates; then all is normal again.
    EXPECT_TRUE(exchange_terminate(exchange_, kPartner));
    initiate();
    EXPECT_TRUE(send_set(set)) << c.what;
    EXPECT_EQ(store.curve_count, 4) << c.what;
  }
}

TEST_F(ExchangeState, UnknownItemsAreAcknowledgedAndIgnored) {
  initiate();
  const OutgoingSet set = demo_set(1, 5);
  // Names that only contain an item's name are other items: before "datos"
  // they would refuse the set as out of order if they counted.
  for (const char* name : {"hola", "", "xdatos", "datos2", "Datos", "ejexy", "mejey", "datos ejex ejey"})
    EXPECT_TRUE(send(name, {1, 2, 3})) << name;
  EXPECT_EQ(exchange_.transfer_state, kTransferInitiated);
  EXPECT_TRUE(send("datos", set_layout_floats(set)));
  for (const char* name : {"ejex ", "ejeyejex", "datosdatos"}) EXPECT_TRUE(send(name, {1, 2, 3})) << name;
  EXPECT_EQ(exchange_.transfer_state, kTransferLayout);
  EXPECT_TRUE(send("ejex", set_x_floats(set)));
  EXPECT_TRUE(send("ejey", set_y_floats(set)));
  EXPECT_EQ(exchange_.transfer_state, kTransferComplete);
  EXPECT_EQ(store.curve_count, 1);
  EXPECT_EQ(store.multi_set_count, 0);
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(ExchangeState, NoticesGoWhereTheCallerSendsThem) {
  std::vector<int> queued;
  const ExchangeNotices queue = [&](int n) { queued.push_back(n); };
  for (int k = 0; k < 15; ++k) load_plain_curve(2);
  ASSERT_EQ(exchange_initiate(exchange_, kPartner, "Corvane", queue), InitiateAnswer::acknowledged);
  EXPECT_TRUE(exchange_data(exchange_, store, kPartner, "datos", block(set_layout_floats(demo_set(1, 4))), queue));
  EXPECT_EQ(exchange_initiate(exchange_, kStranger, "Corvane", queue), InitiateAnswer::busy);
  EXPECT_TRUE(exchange_terminate(exchange_, kPartner));
  store = make_curve_store();
  initiate();
  EXPECT_TRUE(exchange_data(exchange_, store, kPartner, "datos", block({1}), queue));
  EXPECT_EQ(queued, (std::vector<int>{115, 85, 111}));
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(ExchangeState, AVanishedOrTerminatingPartnerLeavesNoHalfSet) {
  const OutgoingSet set = demo_set(2, 30);
  for (int items_sent = 0; items_sent <= 2; ++items_sent) {
    for (bool vanish : {true, false}) {
      store = make_curve_store();
      load_plain_curve(3);
      const StoreSnapshot before(store);
      reset_exchange(exchange_);
      initiate();
      if (items_sent > 0) send("datos", set_layout_floats(set));
      if (items_sent > 1) send("ejex", set_x_floats(set));
      if (vanish)
        exchange_peer_left(exchange_, kPartner);
      else
        EXPECT_TRUE(exchange_terminate(exchange_, kPartner));
      EXPECT_EQ(exchange_.transfer_state, kTransferIdle);
      EXPECT_TRUE(exchange_.transfer_partner.empty());
      EXPECT_TRUE(StoreSnapshot(store) == before) << items_sent;
      // The late "ejey" of the gone partner is ignored.
      EXPECT_FALSE(send("ejey", set_y_floats(set)));
      EXPECT_TRUE(StoreSnapshot(store) == before) << items_sent;
      // Another sender can start at once.
      EXPECT_EQ(exchange_initiate(exchange_, kStranger, "Corvane"), InitiateAnswer::acknowledged);
      EXPECT_TRUE(send_set(set, kStranger));
      EXPECT_EQ(store.curve_count, 3);
    }
  }
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(ExchangeState, SeveralSetsInOneExchange) {
  initiate();
  OutgoingSet first = demo_set(2, 10, "A");
  first.segment_bound = 9;
  OutgoingSet second = demo_set(1, 7, "B");
  second.kind = 8;
  second.segment_bound = 2;
  EXPECT_TRUE(send_set(first));
  EXPECT_TRUE(send_set(second));
  EXPECT_EQ(exchange_.transfer_state, kTransferComplete);
  EXPECT_EQ(store.curve_count, 3);
  EXPECT_EQ(store.set_count, 2);
  EXPECT_EQ(store.multi_set_count, 1);
  EXPECT_EQ(store.received_kind, 8);
  EXPECT_DOUBLE_EQ(exchange_.kept_segment_bound, 9);
  EXPECT_EQ(store.sets[1].set_name, "B");
  EXPECT_EQ(store.curves[2].first_index, 20);
  EXPECT_EQ(store.curves[2].last_index, 26);
  EXPECT_EQ(redraws, 2);
}

namespace {
// Stands for the windows: while a notice is up, the event loop delivers
// whatever the bus has next.
class ReentrantBackend : public MessageBackend {
 public:
  std::function<void()> during_notice;
  void beep() override {}
  void notice(int, const std::string&) override {
    if (during_notice) during_notice();
  }
  bool yes_no(int, const std::string&) override { return false; }
  std::optional<std::string> text_question(int, const std::string&) override { return std::nullopt; }
};
}  // namespace

TEST_F(ExchangeState, ItemsArrivingWhileANoticeIsOpenAreIgnored) {
  for (int k = 0; k < 15; ++k) load_plain_curve(2);
  const StoreSnapshot before(store);
  const OutgoingSet set = demo_set(1, 10);
  ReentrantBackend backend;
  std::vector<bool> acks;
  bool delivered = false;
  backend.during_notice = [&] {
    if (delivered) return;
    delivered = true;
    acks.push_back(send("ejex", set_x_floats(set)));
    acks.push_back(send("ejey", set_y_floats(set)));
  };
  set_message_backend(&backend);
  initiate();
  EXPECT_TRUE(send("datos", set_layout_floats(set)));
  EXPECT_EQ(acks, (std::vector<bool>{true, true}));
  EXPECT_EQ(exchange_.transfer_state, kTransferRefused);
  EXPECT_TRUE(StoreSnapshot(store) == before);

  // A terminate during the notice ends the exchange for good.
  reset_exchange(exchange_);
  backend.during_notice = [&] { exchange_terminate(exchange_, kPartner); };
  initiate();
  EXPECT_TRUE(send("datos", set_layout_floats(set)));
  EXPECT_EQ(exchange_.transfer_state, kTransferIdle);
  EXPECT_EQ(exchange_initiate(exchange_, kStranger, "Corvane"), InitiateAnswer::acknowledged);
}
