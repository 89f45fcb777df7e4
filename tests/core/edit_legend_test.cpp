#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "graph/legend_editing.h"

namespace tessel {
namespace {


class EditLegend : public edit_test::EditFixture {
 protected:
  Legend legend;

  std::vector<std::string> entry_texts() const {
    return {legend.legend_text.begin(), legend.legend_text.begin() + legend.legend_count};
  }
  std::vector<int> entry_sets() const {
    return {legend.legend_set.begin(), legend.legend_set.begin() + legend.legend_count};
  }
};

TEST_F(EditLegend, ChosenSetNeedsASelectionUnlessThereIsOneSet) {
  add_test_curve({1, 2}, {1, 2});
  EXPECT_EQ(legend_chosen_set(store, -1), 0);
  EXPECT_EQ(legend_chosen_set(store, 3), 0);
  add_test_curve({1, 2}, {1, 2});
  add_test_curve({1, 2}, {1, 2});
  EXPECT_EQ(legend_chosen_set(store, -1), -1);
  EXPECT_EQ(legend_chosen_set(store, 2), 2);
  EXPECT_EQ(legend_chosen_set(store, 3), -1);
}

TEST_F(EditLegend, EnterInsertDeleteKeepListOrder) {
  for (int i = 0; i < 3; ++i) add_test_curve({1, 2}, {1, 2});
  EXPECT_TRUE(legend_enter(legend, store, 0, "first"));
  EXPECT_TRUE(legend_enter(legend, store, 2, "third"));
  EXPECT_TRUE(legend_insert(legend, store, 1, 1, "second"));
  EXPECT_TRUE(legend_insert(legend, store, 2, 0, "zero"));
  EXPECT_EQ(entry_texts(), (std::vector<std::string>{"zero", "first", "second", "third"}));
  EXPECT_EQ(entry_sets(), (std::vector<int>{2, 0, 1, 2}));
  EXPECT_TRUE(legend_delete(legend, 1));
  EXPECT_EQ(entry_texts(), (std::vector<std::string>{"zero", "second", "third"}));
  EXPECT_EQ(entry_sets(), (std::vector<int>{2, 1, 2}));
  EXPECT_TRUE(legend_delete(legend, 2));
  EXPECT_EQ(entry_texts(), (std::vector<std::string>{"zero", "second"}));
  EXPECT_EQ(legend.legend_text[2], "");
  EXPECT_EQ(backend.beeps, 0);
}

TEST_F(EditLegend, TextsKeepNineteenCharactersAndMayBeEmpty) {
  add_test_curve({1, 2}, {1, 2});
  EXPECT_TRUE(legend_enter(legend, store, 0, "abcdefghijklmnopqrstuvwxy"));
  EXPECT_TRUE(legend_enter(legend, store, 0, ""));
  EXPECT_TRUE(legend_insert(legend, store, 0, 0, "0123456789012345678901"));
  EXPECT_EQ(entry_texts(), (std::vector<std::string>{"0123456789012345678", "abcdefghijklmnopqrs", ""}));
}

TEST_F(EditLegend, RefusalsBeepAndChangeNothing) {
  for (int i = 0; i < 2; ++i) add_test_curve({1, 2}, {1, 2});
  struct Case {
    const char* what;
    std::function<bool()> act;
  };
  legend_enter(legend, store, 0, "a");
  const Case cases[] = {
      {"enter without set", [this] { return legend_enter(legend, store, -1, "x"); }},
      {"insert without set", [this] { return legend_insert(legend, store, -1, 0, "x"); }},
      {"insert without position", [this] { return legend_insert(legend, store, 0, -1, "x"); }},
      {"insert past the end", [this] { return legend_insert(legend, store, 0, 1, "x"); }},
      {"delete without position", [this] { return legend_delete(legend, -1); }},
      {"delete past the end", [this] { return legend_delete(legend, 1); }},
  };
  int beeps = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.act());
    EXPECT_EQ(backend.beeps, ++beeps);
    EXPECT_EQ(entry_texts(), std::vector<std::string>{"a"});
  }
  backend.sound = false;
  EXPECT_FALSE(legend_delete(legend, 5));
  EXPECT_EQ(backend.beeps, beeps);
}

TEST_F(EditLegend, FullListOnlyBeeps) {
  add_test_curve({1, 2}, {1, 2});
  for (int i = 0; i < kMaxLegendEntries; ++i) ASSERT_TRUE(legend_enter(legend, store, 0, std::to_string(i)));
  EXPECT_FALSE(legend_enter(legend, store, 0, "more"));
  EXPECT_FALSE(legend_insert(legend, store, 0, 3, "more"));
  EXPECT_EQ(backend.beeps, 2);
  EXPECT_EQ(legend.legend_count, kMaxLegendEntries);
  EXPECT_EQ(legend.legend_text[3], "3");
  EXPECT_TRUE(legend_delete(legend, 0));
  EXPECT_EQ(legend.legend_text[0], "1");
  EXPECT_EQ(legend.legend_count, kMaxLegendEntries - 1);
}

TEST_F(EditLegend, BoxSize) {
  add_test_curve({1, 2}, {1, 2});
  struct Case {
    std::vector<std::string> entries;
    int width, height;
  };
  const std::vector<Case> cases = {
      {{}, 112, 24},
      {{"short"}, 112, 38},
      {{"ten chars!", "a", "b"}, 112, 66},
      {{"eleven char"}, 120, 38},
      {{"a", "nineteen characters"}, 184, 52},
  };
  for (const Case& c : cases) {
    legend = Legend{};
    for (const std::string& t : c.entries) legend_enter(legend, store, 0, t);
    EXPECT_EQ(compute_legend_box_size(legend), c.width);
    EXPECT_EQ(legend.legend_box_width, c.width);
    EXPECT_EQ(legend.legend_box_height, c.height);
  }
}

TEST_F(EditLegend, SampleColourAndFirstCurveOfSet) {
  for (int i = 0; i < 3; ++i) add_test_curve({1, 2}, {1, 2});
  // Pretend set 1 holds curves 1 and 2 (received data groups members).
  store.sets[1].member_count = 2;
  store.sets[2].member_count = 1;
  store.curves[0].colour = rgb(1, 2, 3);
  store.curves[3].colour = rgb(9, 9, 9);
  EXPECT_EQ(first_curve_of_set(store, 0), 0);
  EXPECT_EQ(first_curve_of_set(store, 1), 1);
  EXPECT_EQ(first_curve_of_set(store, 2), 3);
  legend_enter(legend, store, 0, "a");
  legend_enter(legend, store, 1, "b");
  legend_enter(legend, store, 2, "c");
  EXPECT_EQ(legend_sample_colour(legend, store, 0), rgb(1, 2, 3));
  EXPECT_EQ(legend_sample_colour(legend, store, 1), rgb(0, 0, 127));
  EXPECT_EQ(legend_sample_colour(legend, store, 2), rgb(9, 9, 9));
}

TEST_F(EditLegend, RowPositions) {
  EXPECT_EQ(legend_row(0).sample_y, 9);
  EXPECT_EQ(legend_row(2).sample_y, 37);
  EXPECT_EQ(legend_row(2).text_y, 28);
  EXPECT_EQ(legend_row(2).text_x, 24);
  EXPECT_EQ(legend_row(2).sample_x, 6);
}

}  // namespace
}  // namespace tessel
