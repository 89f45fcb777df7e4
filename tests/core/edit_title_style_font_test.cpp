#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "graph/curve_styling.h"
#include "graph/font_settings.h"
#include "graph/title_editing.h"

namespace tessel {
namespace {

using edit_test::notice_numbers;

class EditTitle : public edit_test::EditFixture {
 protected:
  GraphTexts texts;
};

TEST_F(EditTitle, GraphTitlePrompt) {
  add_test_curve({1, 2}, {1, 2});
  texts.graph_title = "old";
  backend.text_answers = {std::nullopt};
  enter_graph_title(texts, store);
  EXPECT_EQ(texts.graph_title, "old");
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(backend.questions, std::vector<int>{13});

  backend.text_answers = {std::string(50, 'T')};
  enter_graph_title(texts, store);
  EXPECT_EQ(texts.graph_title, std::string(39, 'T'));
  EXPECT_EQ(redraws, 1);

  backend.text_answers = {std::string()};
  enter_graph_title(texts, store);
  EXPECT_EQ(texts.graph_title, "");
  EXPECT_EQ(redraws, 2);

  texts.graph_title = "again";
  delete_graph_title(texts, store);
  EXPECT_EQ(texts.graph_title, "");
  EXPECT_EQ(redraws, 3);
}

TEST_F(EditTitle, CommandsNeedCurves) {
  texts.graph_title = "kept";
  texts.axis_titles = {"y", "x", "y1"};
  enter_graph_title(texts, store);
  delete_graph_title(texts, store);
  delete_axis_title(texts, store, true);
  EXPECT_EQ(notice_numbers(), (std::vector<int>{30, 30, 30}));
  EXPECT_EQ(texts.graph_title, "kept");
  EXPECT_EQ(texts.axis_titles[1], "x");
  EXPECT_TRUE(backend.questions.empty());
}

TEST_F(EditTitle, AxisTitleDeletesAndLock) {
  add_test_curve({1, 2}, {1, 2});
  texts.axis_titles = {"y0", "x", "y1"};
  store.current_axis = 1;
  delete_axis_title(texts, store, false);
  EXPECT_EQ(texts.axis_titles, (std::array<std::string, 3>{"", "x", "y1"}));
  delete_axis_title(texts, store, true);
  EXPECT_EQ(texts.axis_titles, (std::array<std::string, 3>{"", "", "y1"}));
  EXPECT_EQ(redraws, 2);

  texts.axis_titles = {"y0", "x", "y1"};
  store.received_kind = 2;
  EXPECT_TRUE(axis_titles_locked_notice(store));
  delete_axis_title(texts, store, true);
  EXPECT_EQ(texts.axis_titles[1], "x");
  EXPECT_EQ(notice_numbers(), (std::vector<int>{103, 103}));
  EXPECT_EQ(redraws, 2);
  store.received_kind = -1;
  EXPECT_FALSE(axis_titles_locked_notice(store));
}

TEST_F(EditTitle, AxisTitleFieldsKeep78Characters) {
  texts.axis_titles[2] = "right";
  apply_axis_titles(texts, std::string(90, 'x'), "volts");
  EXPECT_EQ(texts.axis_titles[1], std::string(78, 'x'));
  EXPECT_EQ(texts.axis_titles[0], "volts");
  EXPECT_EQ(texts.axis_titles[2], "right");
}

class EditStyle : public edit_test::EditFixture {};

TEST_F(EditStyle, PaletteEntriesOneAndTwelveAlike) {
  EXPECT_EQ(kCurvePalette[1], kCurvePalette[12]);
  EXPECT_EQ(kCurvePalette[0], rgb(0, 0, 127));
  EXPECT_EQ(kCurvePalette[14], rgb(0, 127, 0));
  for (int i = 0; i < kPaletteSize; ++i)
    for (int j = i + 1; j < kPaletteSize; ++j)
      if (!(i == 1 && j == 12)) {
        EXPECT_NE(kCurvePalette[i], kCurvePalette[j]) << i << " " << j;
      }
}

TEST_F(EditStyle, ColourOfTheChosenCurve) {
  add_test_curve({1, 2}, {1, 2});
  add_test_curve({1, 2}, {1, 2});
  store.selected_set = store.selected_curve = 1;
  const Colour other = store.curves[0].colour;
  set_chosen_curve_colour(store, 12);
  EXPECT_EQ(store.curves[1].colour, rgb(127, 0, 0));
  EXPECT_EQ(store.curves[0].colour, other);
  set_chosen_curve_colour(store, 15);  // not a palette entry
  EXPECT_EQ(store.curves[1].colour, rgb(127, 0, 0));
}

TEST_F(EditStyle, SymbolForEveryMemberOfTheSet) {
  for (int i = 0; i < 4; ++i) add_test_curve({1, 2}, {1, 2});
  // Set 1 holds curves 1..3, as received data groups them.
  store.sets[1].member_count = 3;
  store.selected_set = 1;
  store.selected_curve = 1;
  set_chosen_set_symbol(store, 6);
  EXPECT_EQ(store.curves[0].symbol, 0);
  EXPECT_EQ(store.curves[1].symbol, 6);
  EXPECT_EQ(store.curves[2].symbol, 6);
  EXPECT_EQ(store.curves[3].symbol, 6);
  EXPECT_EQ(store.curves[4].symbol, 4);  // slot symbol, never a curve here
}

TEST_F(EditStyle, PlotStyleCommands) {
  add_test_curve({1, 2}, {1, 2});
  // One curve: no question.
  for (int style : {1, 0, 2, 2}) {
    set_plot_style(store, style);
    EXPECT_EQ(store.curves[0].plot_style, style);
  }
  EXPECT_EQ(redraws, 4);  // also when the style did not change
  add_test_curve({1, 2}, {1, 2});
  backend.chooser_answers = {std::string("2")};
  set_plot_style(store, 1);
  EXPECT_EQ(store.curves[1].plot_style, 1);
  EXPECT_EQ(store.curves[0].plot_style, 2);
  backend.chooser_answers = {std::nullopt};
  set_plot_style(store, 0);
  EXPECT_EQ(store.curves[1].plot_style, 1);
  EXPECT_EQ(redraws, 5);
}

TEST_F(EditStyle, PlotStyleNeedsCurves) {
  set_plot_style(store, 1);
  EXPECT_EQ(notice_numbers(), std::vector<int>{30});
  EXPECT_EQ(redraws, 0);
}

class EditFont : public edit_test::EditFixture {
 protected:
  GraphTexts texts;
};

TEST_F(EditFont, FaceChoice) {
  apply_font_choice(texts, 2, false, true);
  EXPECT_EQ(texts.font_face, "Helv");
  EXPECT_EQ(texts.font_list_index, 2);
  EXPECT_EQ(texts.font_weight, 400);
  EXPECT_EQ(texts.font_italic, 1);
  // No line selected: the face stays, bold and italic still change.
  apply_font_choice(texts, std::nullopt, true, false);
  EXPECT_EQ(texts.font_face, "Helv");
  EXPECT_EQ(texts.font_list_index, 2);
  EXPECT_EQ(texts.font_weight, 800);
  EXPECT_EQ(texts.font_italic, 0);
  apply_font_choice(texts, 10, true, false);
  EXPECT_EQ(texts.font_face, "Tms Rmn");
}

TEST_F(EditFont, SizeAnswers) {
  struct Case {
    const char* answer;
    int value;
  };
  const Case cases[] = {{"12", 12}, {"123", 12}, {"-8", -8}, {"8x", 8}, {"", 0}, {"0", 0},
                        {"x1", 0},  {" 9", 9},   {"+5", 5},  {"-", 0}};
  for (const Case& c : cases) EXPECT_EQ(item_size_from_answer(c.answer), c.value) << c.answer;
}

TEST_F(EditFont, ItemSizeChangesOneItem) {
  const auto before = texts.item_sizes;
  EXPECT_TRUE(apply_item_size(texts, 1, "10"));
  auto expected = before;
  expected[1] = 10;
  EXPECT_EQ(texts.item_sizes, expected);
  EXPECT_FALSE(apply_item_size(texts, 4, "0"));
  EXPECT_FALSE(apply_item_size(texts, 4, "abc"));
  EXPECT_EQ(texts.item_sizes, expected);
  EXPECT_TRUE(apply_item_size(texts, 3, "-8"));
  EXPECT_EQ(texts.item_sizes[3], -8);
  EXPECT_EQ(item_size_text(texts, 1), "10");
  EXPECT_EQ(item_size_text(texts, 3), "-8");
}

}  // namespace
}  // namespace tessel
