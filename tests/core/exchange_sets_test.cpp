// A received set with several members as the rest of the program meets it:
// the curve chooser works on sets, axis titles are locked, deleting the set
// takes all its members.
#include <gtest/gtest.h>

#include "base/messages.h"
#include "data/curve_store.h"
#include "data/exchange.h"
#include "data/exchange_layout.h"
#include "data/exchange_sender.h"
#include "graph/curves_box_paint.h"
#include "graph/graph_texts.h"
#include "graph_test_surface.h"
#include "store_test_support.h"
#include "graph/title_editing.h"
#include "graph/curve_chooser.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;

namespace {

class ChooserAnswers : public MessageBackend {
 public:
  std::string answer;
  int asked = 0;
  void beep() override {}
  void notice(int, const std::string&) override {}
  bool yes_no(int, const std::string&) override { return false; }
  std::optional<std::string> text_question(int, const std::string&) override { return std::nullopt; }
  std::optional<std::string> curve_chooser(int) override {
    ++asked;
    return answer;
  }
};

OutgoingSet ramp(int members, int points, const std::string& name) {
  OutgoingSet set;
  for (int j = 0; j < members; ++j) {
    OutgoingMember m;
    for (int i = 0; i < points; ++i) {
      m.x.push_back(i);
      m.y.push_back(100 * j + i);
    }
    set.members.push_back(m);
  }
  set.kind = 2;
  set.segment_lengths = {points};
  set.name = name;
  return set;
}

class ExchangeSets : public ::testing::Test {
 protected:
  void SetUp() override {
    notice_log().clear();
    set_message_backend(&answers);
  }
  void TearDown() override { set_message_backend(nullptr); }

  // One whole exchange, from initiate to terminate, that sends `set`.
  void receive(const OutgoingSet& set) {
    DataExchange exchange;
    ASSERT_EQ(exchange_initiate(exchange, ":1.5", "Corvane"), InitiateAnswer::acknowledged);
    exchange_data(exchange, store, ":1.5", "datos", make_float_block(set_layout_floats(set)));
    exchange_data(exchange, store, ":1.5", "ejex", make_float_block(set_x_floats(set)));
    exchange_data(exchange, store, ":1.5", "ejey", make_float_block(set_y_floats(set)));
    ASSERT_EQ(exchange.transfer_state, kTransferComplete);
    exchange_terminate(exchange, ":1.5");
  }

  ChooserAnswers answers;
  GraphSession graph;
  CurveStore& store = graph.store;
  GraphTexts& texts = graph.texts;
};

}  // namespace

TEST_F(ExchangeSets, TheChooserWorksOnSets) {
  receive(ramp(3, 10, "three"));
  // One received set: chosen without asking, as a whole set.
  ASSERT_TRUE(choose_curve(store, 2));
  EXPECT_EQ(answers.asked, 0);
  EXPECT_EQ(store.selected_set, 0);
  EXPECT_EQ(store.selected_curve, 0);

  receive(ramp(1, 4, "one"));
  struct Case { const char* answer; int purpose; bool chosen; int set; int curve; };
  const Case cases[] = {
      {"2", 0, true, 1, 3},   // the single-member set: its curve is slot 3
      {"2", 2, true, 1, 3},
      {"1", 2, true, 0, 0},   // a whole multi-member set
      {"1", 0, false, 0, 0},  // one member of it cannot be picked for fitting
      {"1", 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    answers.answer = c.answer;
    EXPECT_EQ(choose_curve(store, c.purpose), c.chosen) << c.answer << " / " << c.purpose;
    if (!c.chosen) continue;
    EXPECT_EQ(store.selected_set, c.set) << c.answer;
    EXPECT_EQ(store.selected_curve, c.curve) << c.answer;
  }
  answers.answer = "2";
  ASSERT_TRUE(choose_curve(store, 0));
  EXPECT_EQ(store.selected_first, 30);
  EXPECT_EQ(store.selected_last, 33);
}

TEST_F(ExchangeSets, AxisTitlesAreLockedUntilTheGraphIsCleared) {
  receive(ramp(2, 5, "locked"));
  texts.axis_titles[1] = "time";
  delete_axis_title(texts, store, true);
  EXPECT_EQ(texts.axis_titles[1], "time");
  ASSERT_EQ(notice_log().size(), 1u);
  EXPECT_EQ(notice_log()[0].number, 103);

  clear_graph(graph_parts(graph));
  EXPECT_EQ(store.received_kind, -1);
  EXPECT_FALSE(axis_titles_locked_notice(store));
}

TEST_F(ExchangeSets, DeletingASetTakesAllItsMembers) {
  receive(ramp(1, 4, "before"));
  receive(ramp(3, 10, "three"));
  receive(ramp(1, 6, "after"));
  ASSERT_EQ(store.curve_count, 5);
  ASSERT_EQ(store.multi_set_count, 1);
  answers.answer = "2";
  ASSERT_TRUE(choose_curve(store, 2));
  delete_chosen_set(graph_parts(graph));
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.set_count, 2);
  EXPECT_EQ(store.multi_set_count, 0);
  EXPECT_EQ(store.sets[1].set_name, "after");
  EXPECT_EQ(store.curves[1].first_index, 4);
  EXPECT_EQ(store.curves[1].last_index, 9);
  EXPECT_DOUBLE_EQ(store.y_values[9], 5);
  EXPECT_EQ(store.next_free_index(), 10);
}

TEST_F(ExchangeSets, TheCurvesBoxShowsOneRowPerSet) {
  receive(ramp(1, 4, "before"));
  receive(ramp(3, 10, "three"));
  tessel::testing::TestSurface surface(kCurvesBoxWidth, curves_box_height(store));
  EXPECT_EQ(curves_box_height(store), 2 * kCurvesBoxRowHeight);
  paint_curves_box(surface, store);
  std::vector<std::string> names;
  for (const auto& t : surface.texts) {
    if (t.x != 34) continue;  // the name column
    names.push_back(t.text);
    if (t.text == "three") {
      EXPECT_EQ(t.y, kCurvesBoxRowHeight);
      EXPECT_EQ(t.colour, rgb(0, 0, 127));  // a set of several members
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"before", "three"}));
}

TEST_F(ExchangeSets, AxisTitlesAreFreeAgainOnceNoReceivedSetIsLeft) {
  receive(ramp(2, 5, "first"));
  receive(ramp(1, 4, "second"));
  ASSERT_TRUE(test_support::put_test_curve(store, {1, 2, 3}, {4, 5, 6}));
  texts.axis_titles[1] = "time";

  answers.answer = "1";
  ASSERT_TRUE(choose_curve(store, 2));
  delete_chosen_set(graph_parts(graph));
  EXPECT_NE(store.received_kind, -1);  // "second" is still there
  delete_axis_title(texts, store, true);
  EXPECT_EQ(texts.axis_titles[1], "time");
  EXPECT_EQ(test_support::notice_numbers(), std::vector<int>{103});

  notice_log().clear();
  ASSERT_TRUE(choose_curve(store, 2));
  delete_chosen_set(graph_parts(graph));
  ASSERT_EQ(store.set_count, 1);
  EXPECT_EQ(store.received_kind, -1);
  delete_axis_title(texts, store, true);
  EXPECT_EQ(texts.axis_titles[1], "");
  EXPECT_TRUE(notice_log().empty());
}
