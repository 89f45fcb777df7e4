// Deleting a set and clearing the graph: points, attributes that move with
// the data, attributes that stay with the slot, legend and annotations.
#include <gtest/gtest.h>

#include "store_fixture.h"
#include "graph/curve_chooser.h"
#include "graph/set_removal.h"
#include "session/graph_session.h"

using namespace tessel;
using tessel::testing::StoreTest;

namespace {

using StoreDelete = StoreTest;

TEST_F(StoreDelete, SlotsStartWithTheirColoursAndSymbols) {
  const int symbols[15] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};
  const Colour colours[15] = {rgb(127, 0, 0),     rgb(0, 0, 255),   rgb(0, 0, 0),     rgb(0, 127, 0),
                              rgb(127, 0, 127),   rgb(0, 127, 127), rgb(127, 127, 127), rgb(255, 0, 0),
                              rgb(0, 0, 255),     rgb(127, 127, 0), rgb(191, 191, 191), rgb(255, 255, 0),
                              rgb(0, 255, 0),     rgb(0, 255, 255), rgb(255, 0, 255)};
  for (int c = 0; c < 15; ++c) {
    EXPECT_EQ(store.curves[c].symbol, symbols[c]) << c;
    EXPECT_EQ(store.curves[c].colour, colours[c]) << c;
  }
  EXPECT_EQ(rgb(127, 0, 0), 0x0000007Fu);
  EXPECT_EQ(rgb(0, 0, 255), 0x00FF0000u);
}

TEST_F(StoreDelete, DeletingInTheMiddleMovesDataButNotSlotLooks) {
  add_ramp(0, 3, "one", 0);
  add_ramp(100, 4, "two", 1);
  store.current_axis = 1;
  add_ramp(200, 2, "three", 2);
  store.current_axis = 0;
  add_ramp(300, 5, "four", 1);
  // Give slot 2 a colour of its own choosing, as the colour dialog would.
  store.curves[2].colour = rgb(1, 2, 3);
  store.curves[2].symbol = 7;
  const Colour slot3_colour = store.curves[3].colour;
  store.selected_set = store.selected_curve = 1;  // curve 2 for the user
  delete_chosen_set(graph_parts(graph));

  ASSERT_EQ(store.curve_count, 3);
  ASSERT_EQ(store.set_count, 2 + 1);
  EXPECT_EQ(store.sets[1].set_name, "three");
  EXPECT_EQ(store.sets[2].set_name, "four");
  EXPECT_EQ(store.sets[3].set_name, "");
  EXPECT_EQ(store.sets[3].member_count, 0);
  // Curve "three" is now slot 1, "four" slot 2, with their points and data attributes.
  EXPECT_EQ(store.curves[1].first_index, 3);
  EXPECT_EQ(store.curves[1].last_index, 4);
  EXPECT_EQ(store.x_values[3], 200);
  EXPECT_EQ(store.y_values[4], 2001);
  EXPECT_EQ(store.curves[1].extent.extent_x_max, 201);
  EXPECT_EQ(store.curves[1].y_axis, 1);
  EXPECT_EQ(store.curves[1].plot_style, 2);
  EXPECT_EQ(store.curves[2].first_index, 5);
  EXPECT_EQ(store.curves[2].last_index, 9);
  EXPECT_EQ(store.x_values[9], 304);
  EXPECT_EQ(store.curves[2].extent.point_count, 5);
  EXPECT_EQ(store.curves[2].y_axis, 0);
  EXPECT_EQ(store.curves[2].plot_style, 1);
  // The first curve is untouched.
  EXPECT_EQ(store.x_values[0], 0);
  EXPECT_EQ(store.x_values[2], 2);
  // Colours and symbols stay with their slots.
  EXPECT_EQ(store.curves[1].colour, rgb(0, 0, 255));
  EXPECT_EQ(store.curves[2].colour, rgb(1, 2, 3));
  EXPECT_EQ(store.curves[2].symbol, 7);
  EXPECT_EQ(store.curves[3].colour, slot3_colour);
  EXPECT_EQ(store.next_free_index(), 10);
  EXPECT_EQ(invariant_fault(), "");
  EXPECT_EQ(frontend_.count("redraw"), 1);
  EXPECT_EQ(autoscale(store, axes).x_max, 304);  // rescaled without the deleted curve

  // The next curve is written right after the last one.
  add_ramp(400, 2);
  EXPECT_EQ(store.curves[3].first_index, 10);
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreDelete, LegendEntriesOfTheSetGoAndLaterOnesFollowTheirSet) {
  add_ramp(0, 2);
  add_ramp(10, 2);
  add_ramp(20, 2);
  graph.legend.legend_count = 4;
  graph.legend.legend_set = {0, 1, 2, 1};
  graph.legend.legend_text[0] = "first";
  graph.legend.legend_text[1] = "second";
  graph.legend.legend_text[2] = "third";
  graph.legend.legend_text[3] = "second again";

  store.selected_set = store.selected_curve = 1;
  delete_chosen_set(graph_parts(graph));

  ASSERT_EQ(graph.legend.legend_count, 2);
  EXPECT_EQ(graph.legend.legend_text[0], "first");
  EXPECT_EQ(graph.legend.legend_set[0], 0);
  EXPECT_EQ(graph.legend.legend_text[1], "third");
  EXPECT_EQ(graph.legend.legend_set[1], 1);  // set 3 is now set 2
  EXPECT_EQ(frontend_.count("legend changed"), 1);
}

TEST_F(StoreDelete, AnnotationsGoOnlyWithTheLastCurveOfTheirAxis) {
  add_ramp(0, 2);                     // axis 0
  store.current_axis = 1;
  add_ramp(10, 2);                    // axis 1
  add_ramp(20, 2);                    // axis 1
  graph.annotations.annotation_count = 3;
  graph.annotations.annotation_text = {"on0", "on1", "also0"};
  graph.annotations.annotation_axis = {0, 1, 0};
  graph.annotations.annotation_x = {1, 2, 3};

  store.selected_set = store.selected_curve = 1;
  delete_chosen_set(graph_parts(graph));  // axis 1 still has a curve
  EXPECT_EQ(graph.annotations.annotation_count, 3);

  store.selected_set = store.selected_curve = 1;
  delete_chosen_set(graph_parts(graph));  // axis 1 now has none
  ASSERT_EQ(graph.annotations.annotation_count, 2);
  EXPECT_EQ(graph.annotations.annotation_text[0], "on0");
  EXPECT_EQ(graph.annotations.annotation_text[1], "also0");
  EXPECT_EQ(graph.annotations.annotation_x[1], 3);
}

TEST_F(StoreDelete, DeletingTheOnlyCurveClearsTheGraph) {
  GraphTexts& texts = graph.texts;
  add_ramp(5, 4, "only.dat");
  texts.graph_title = "Title";
  texts.axis_titles = {"y0", "x", "y1"};
  graph.annotations.annotation_count = 1;
  graph.annotations.annotation_text[0] = "note";
  graph.annotations.annotation_x[0] = 7;
  graph.legend.legend_count = 1;
  graph.legend.legend_text[0] = "entry";
  axes.x_log = 1;
  axes.y_log = {1, 1};
  axes.x_fixed = 1;
  axes.y_fixed = {1, 1};
  store.current_axis = 1;
  store.received_kind = 3;
  store.max_curves = 4;

  delete_curve_command(graph_parts(graph));  // one curve: no chooser

  EXPECT_EQ(backend_.chooser_calls, 0);
  EXPECT_EQ(store.curve_count, 0);
  EXPECT_EQ(store.set_count, 0);
  EXPECT_EQ(store.curves[0].first_index, 0);
  EXPECT_EQ(store.next_free_index(), 0);
  EXPECT_EQ(store.sets[0].set_name, "");
  EXPECT_EQ(store.max_curves, 15);
  EXPECT_EQ(store.received_kind, -1);
  EXPECT_EQ(store.current_axis, 0);
  EXPECT_EQ(texts.graph_title, "");
  EXPECT_EQ(texts.axis_titles[0], "");
  EXPECT_EQ(texts.axis_titles[1], "");
  EXPECT_EQ(texts.axis_titles[2], "y1");  // the second Y axis keeps its title
  EXPECT_EQ(graph.annotations.annotation_count, 0);
  EXPECT_EQ(graph.annotations.annotation_text[0], "");
  EXPECT_EQ(graph.annotations.annotation_x[0], 0);
  EXPECT_EQ(graph.legend.legend_count, 0);
  EXPECT_EQ(axes.x_log, 0);
  EXPECT_EQ(axes.y_log[0], 0);
  EXPECT_EQ(axes.y_log[1], 0);
  EXPECT_EQ(axes.x_fixed, 0);
  EXPECT_EQ(axes.y_fixed[1], 0);
  EXPECT_EQ(store.curves[0].extent.point_count, 0);
  // Slot looks survive a cleared graph.
  EXPECT_EQ(store.curves[0].colour, rgb(127, 0, 0));
  const std::vector<std::string>& calls = frontend_.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "menu");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "erase"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "curves box"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "legend"), calls.end());

  add_ramp(1, 2);
  EXPECT_EQ(store.curves[0].first_index, 0);
  EXPECT_EQ(store.x_values[0], 1);
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreDelete, DeleteCommandsWithNoCurvesShowMessage30) {
  delete_curve_command(graph_parts(graph));
  delete_graph_command(graph_parts(graph));
  EXPECT_EQ(notice_numbers(), (std::vector<int>{30, 30}));
  EXPECT_EQ(backend_.chooser_calls, 0);
  EXPECT_TRUE(backend_.yes_no_numbers.empty());
}

TEST_F(StoreDelete, DeleteGraphOnlyOnYes) {
  GraphTexts& texts = graph.texts;
  add_ramp(0, 3, "a");
  add_ramp(10, 3, "b");
  texts.graph_title = "kept";
  backend_.yes_no_answers = {false, true};

  delete_graph_command(graph_parts(graph));
  EXPECT_EQ(backend_.yes_no_numbers, std::vector<int>{24});
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(texts.graph_title, "kept");

  delete_graph_command(graph_parts(graph));
  EXPECT_EQ(store.curve_count, 0);
  EXPECT_EQ(texts.graph_title, "");
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreDelete, DeleteCurveCommandDeletesTheChosenSet) {
  add_ramp(0, 2, "a");
  add_ramp(10, 3, "b");
  add_ramp(20, 4, "c");
  backend_.chooser_answers = {std::string("1")};
  delete_curve_command(graph_parts(graph));
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.sets[0].set_name, "b");
  EXPECT_EQ(store.x_values[0], 10);
  EXPECT_EQ(invariant_fault(), "");

  // A refused answer deletes nothing.
  backend_.chooser_answers = {std::string("7")};
  delete_curve_command(graph_parts(graph));
  EXPECT_EQ(store.curve_count, 2);
  EXPECT_EQ(notice_numbers(), std::vector<int>{47});
}

TEST_F(StoreDelete, DeletingAMultiMemberSetRemovesAllItsCurves) {
  // A received set of two members of 3 points each, after an ordinary curve.
  add_ramp(0, 2, "plain");
  add_ramp(10, 3);
  add_ramp(20, 3);
  store.set_count = 2;
  store.sets[1].member_count = 2;
  store.sets[1].set_name = "received";
  store.sets[2] = CurveSet{};
  store.multi_set_count = 1;
  store.received_kind = 1;
  add_ramp(30, 2, "after");
  ASSERT_EQ(store.curve_count, 4);
  ASSERT_EQ(invariant_fault(), "");

  backend_.chooser_answers = {std::string("2")};
  ASSERT_TRUE(choose_curve(store, 2));
  EXPECT_EQ(store.selected_set, 1);
  EXPECT_EQ(store.selected_curve, 1);
  delete_chosen_set(graph_parts(graph));
  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.set_count, 2);
  EXPECT_EQ(store.multi_set_count, 0);
  EXPECT_EQ(store.sets[1].set_name, "after");
  EXPECT_EQ(store.x_values[2], 30);
  EXPECT_EQ(store.curves[1].first_index, 2);
  EXPECT_EQ(invariant_fault(), "");
}

}  // namespace
