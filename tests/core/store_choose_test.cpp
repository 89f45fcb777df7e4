// The curve chooser: answers typed or picked, refusals, and the cases that
// need no question.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "graph/curve_chooser.h"

using namespace tessel;
using tessel::testing::StoreTest;

namespace {

struct AnswerCase {
  const char* label;
  std::optional<std::string> answer;  // nullopt = Cancel
  bool chosen;
  int selected;     // selected_curve when chosen
  bool message_47;  // refusal notice
};

class StoreChoose : public StoreTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StoreChoose, AnswerWithFourCurves) {
  const AnswerCase& c = GetParam();
  add_ramp(0, 2);
  add_ramp(10, 3);
  add_ramp(20, 4);
  add_ramp(30, 5);
  notice_log().clear();
  store.selected_set = store.selected_curve = 3;  // left from an earlier choice
  backend_.chooser_answers = {c.answer};

  const bool chosen = choose_curve(store, 0);

  EXPECT_EQ(backend_.chooser_calls, 1);
  EXPECT_EQ(backend_.last_chooser_set_count, 4);
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_EQ(notice_numbers(), c.message_47 ? std::vector<int>{47} : std::vector<int>{});
  if (c.chosen) {
    EXPECT_EQ(store.selected_set, c.selected);
    EXPECT_EQ(store.selected_curve, c.selected);
    EXPECT_EQ(store.selected_first, store.curves[c.selected].first_index);
    EXPECT_EQ(store.selected_last, store.curves[c.selected].last_index);
  }
  EXPECT_EQ(invariant_fault(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, StoreChoose,
    ::testing::Values(AnswerCase{"first", std::string("1"), true, 0, false},
                      AnswerCase{"last", std::string("4"), true, 3, false},
                      AnswerCase{"leading_blank", std::string(" 2"), true, 1, false},
                      AnswerCase{"trailing_letter", std::string("3x"), false, 0, true},
                      AnswerCase{"zero", std::string("0"), false, 0, true},
                      AnswerCase{"above_count", std::string("5"), false, 0, true},
                      AnswerCase{"letter", std::string("a"), false, 0, true},
                      AnswerCase{"negative", std::string("-1"), false, 0, true},
                      // Only two characters are kept: "99999" is read as 99.
                      AnswerCase{"huge", std::string("99999"), false, 0, true},
                      AnswerCase{"two_kept", std::string("1234"), false, 0, true},
                      AnswerCase{"three_digits_cut_to_valid", std::string("017"), true, 0, false},
                      AnswerCase{"empty", std::string(""), false, 0, false},
                      AnswerCase{"cancel", std::nullopt, false, 0, false}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

using StoreChooseCases = StoreTest;

TEST_F(StoreChooseCases, OneCurveIsChosenWithoutAsking) {
  add_ramp(3, 6);
  for (int purpose : {0, 1, 2}) {
    ASSERT_TRUE(choose_curve(store, purpose));
    EXPECT_EQ(store.selected_curve, 0);
    EXPECT_EQ(store.selected_first, 0);
    EXPECT_EQ(store.selected_last, 5);
  }
  EXPECT_EQ(backend_.chooser_calls, 0);
}

TEST_F(StoreChooseCases, EmptyStoreChoosesNothing) {
  EXPECT_FALSE(choose_curve(store, 0));
  EXPECT_EQ(backend_.chooser_calls, 0);
}

TEST_F(StoreChooseCases, OneReceivedSetIsChosenWithoutAskingButNotForOneCurve) {
  // One received set of three members.
  add_ramp(0, 4);
  add_ramp(10, 4);
  add_ramp(20, 4);
  store.set_count = 1;
  store.sets[0].member_count = 3;
  store.sets[1] = store.sets[2] = CurveSet{};
  store.multi_set_count = 1;
  store.received_kind = 2;

  // A whole set is fine; a single curve of a multi-member set cannot be picked.
  EXPECT_TRUE(choose_curve(store, 2));
  EXPECT_EQ(store.selected_set, 0);
  EXPECT_EQ(store.selected_curve, 0);
  EXPECT_FALSE(choose_curve(store, 0));
  EXPECT_FALSE(choose_curve(store, 1));
  EXPECT_EQ(backend_.chooser_calls, 0);
  EXPECT_TRUE(notice_log().empty());
}

TEST_F(StoreChooseCases, ReceivedSetNumberBecomesItsFirstCurve) {
  // Set 1: two members; set 2: one member.
  add_ramp(0, 3);
  add_ramp(10, 3);
  add_ramp(20, 2);
  store.set_count = 2;
  store.sets[0].member_count = 2;
  store.sets[1].member_count = 1;
  store.sets[2] = CurveSet{};
  store.multi_set_count = 1;
  store.received_kind = 2;

  backend_.chooser_answers = {std::string("2")};
  ASSERT_TRUE(choose_curve(store, 0));
  EXPECT_EQ(store.selected_set, 1);
  EXPECT_EQ(store.selected_curve, 2);
  EXPECT_EQ(store.selected_first, 6);
  EXPECT_EQ(store.selected_last, 7);

  // Set 3 does not exist although 3 <= curve_count: refused after the translation.
  backend_.chooser_answers = {std::string("3")};
  notice_log().clear();
  EXPECT_FALSE(choose_curve(store, 2));
  EXPECT_EQ(notice_numbers(), std::vector<int>{47});
}

}  // namespace
