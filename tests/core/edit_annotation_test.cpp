#include <gtest/gtest.h>

#include "edit_fixture.h"
#include "recording_frontend.h"
#include "graph/annotation_editing.h"
#include "graph/graph_text_painter.h"

namespace tessel {
namespace {

using edit_test::notice_numbers;

class EditAnnotation : public edit_test::EditFixture {
 protected:
  test_support::RecordingFrontend frontend_;
  std::vector<std::string>& calls = frontend_.calls;
  int& choice = frontend_.annotation_choice;
  void SetUp() override {
    EditFixture::SetUp();
    choice = 0;
    previous_ = set_frontend(&frontend_);
  }
  void TearDown() override {
    set_frontend(previous_);
    EditFixture::TearDown();
  }
  // The picture the presses are made on: a linear X axis 0..448 and Y
  // 0..312, one layout unit per unit; Y axis 1 from 100, two units per unit.
  PlotLayout drawn;
  void unit_axes() {
    drawn.x.lo = 0;
    drawn.x.scale = 1;
    drawn.y[0].lo = 0;
    drawn.y[0].scale = 1;
    drawn.y[1].lo = 100;
    drawn.y[1].scale = 0.5;
  }
  void add_annotation(const std::string& text, double x, double y, int axis) {
    const int j = graph.annotations.annotation_count++;
    graph.annotations.annotation_text[j] = text;
    graph.annotations.annotation_x[j] = x;
    graph.annotations.annotation_y[j] = y;
    graph.annotations.annotation_axis[j] = axis;
  }
  Frontend* previous_ = nullptr;
};

TEST_F(EditAnnotation, PlacementAreaIsStrict) {
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{55, 75, true},   {503, 387, true}, {54, 200, false}, {504, 200, false},
                        {300, 74, false}, {300, 388, false}, {20, 200, false}, {279, 200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(in_placement_area(c.x, c.y), c.inside);
  }
}

TEST_F(EditAnnotation, BeginAsksAndKeepsNineteenCharacters) {
  add_test_curve({1, 2}, {1, 2});
  backend.text_answers = {std::string("abcdefghijklmnopqrstuvwxy")};
  EXPECT_TRUE(begin_annotation(graph.annotations, graph.store));
  EXPECT_EQ(backend.questions, std::vector<int>{72});
  EXPECT_EQ(graph.annotations.annotation_pending, 1);
  EXPECT_EQ(graph.annotations.annotation_text[0], "abcdefghijklmnopqrs");
  EXPECT_EQ(graph.annotations.annotation_count, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

TEST_F(EditAnnotation, BeginRefusals) {
  backend.text_answers = {std::string("x")};
  EXPECT_FALSE(begin_annotation(graph.annotations, graph.store));
  EXPECT_EQ(notice_numbers(), std::vector<int>{30});
  EXPECT_TRUE(backend.questions.empty());

  add_test_curve({1, 2}, {1, 2});
  for (const auto& answer : {std::optional<std::string>(""), std::optional<std::string>()}) {
    backend.text_answers = {answer};
    EXPECT_FALSE(begin_annotation(graph.annotations, graph.store));
    EXPECT_EQ(graph.annotations.annotation_pending, 0);
  }
  for (int i = 0; i < kMaxAnnotations; ++i) add_annotation("a", 0, 0, 0);
  notice_log().clear();
  backend.questions.clear();
  EXPECT_FALSE(begin_annotation(graph.annotations, graph.store));
  EXPECT_EQ(notice_numbers(), std::vector<int>{18});
  EXPECT_TRUE(backend.questions.empty());  // refused before asking
  EXPECT_TRUE(calls.empty());
}

TEST_F(EditAnnotation, BeginSwitchesToAnAxisWithCurves) {
  add_test_curve({1, 2}, {1, 2}, 1);
  store.current_axis = 0;
  backend.text_answers = {std::string("note")};
  EXPECT_TRUE(begin_annotation(graph.annotations, graph.store));
  EXPECT_EQ(store.current_axis, 1);
}

TEST_F(EditAnnotation, PressPlacesInsideAndCancelsElsewhere) {
  add_test_curve({1, 2}, {1, 2});
  unit_axes();
  struct Case {
    int x, y;
    bool toolbar;
    bool placed;
  };
  const Case cases[] = {{279, 287, false, true}, {20, 200, false, false}, {54, 200, false, false},
                        {300, 388, false, false}, {100, 10, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    graph.annotations = Annotations{};
    calls.clear();
    graph.annotations.annotation_text[0] = "note";
    graph.annotations.annotation_pending = 1;
    EXPECT_EQ(annotation_press(graph.annotations, graph.store, c.x, c.y, c.toolbar, drawn), c.placed);
    EXPECT_EQ(graph.annotations.annotation_pending, 0);
    EXPECT_EQ(graph.annotations.annotation_count, c.placed ? 1 : 0);
    const std::vector<std::string> expected =
        c.placed ? std::vector<std::string>{"draw", "end"} : std::vector<std::string>{"end"};
    EXPECT_EQ(calls, expected);
    if (!c.placed) {
      EXPECT_EQ(graph.annotations.annotation_text[0], "");
    }
  }
  // Without a pending annotation a press is not ours.
  calls.clear();
  EXPECT_FALSE(annotation_press(graph.annotations, graph.store, 279, 287, false, drawn));
  EXPECT_TRUE(calls.empty());
}

TEST_F(EditAnnotation, PlacementUnmapsWithTheCurrentAxis) {
  add_test_curve({1, 2}, {1, 2});
  unit_axes();
  store.current_axis = 1;
  graph.annotations.annotation_text[0] = "note";
  graph.annotations.annotation_pending = 1;
  place_annotation(graph.annotations, graph.store, 279, 287, drawn);
  EXPECT_DOUBLE_EQ(graph.annotations.annotation_x[0], 224);
  EXPECT_DOUBLE_EQ(graph.annotations.annotation_y[0], 100 + 100 / 0.5);
  EXPECT_EQ(graph.annotations.annotation_axis[0], 1);
  EXPECT_EQ(graph.annotations.annotation_text[0], "note");

  // A logarithmic X axis from 1 to 10000, 112 units a decade.
  drawn.x.log = true;
  drawn.x.lo = 1;
  drawn.x.scale = 112;
  graph.annotations.annotation_pending = 1;
  place_annotation(graph.annotations, graph.store, 279, 287, drawn);
  EXPECT_NEAR(graph.annotations.annotation_x[1], 100, 1e-9);
  EXPECT_EQ(graph.annotations.annotation_count, 2);
}

TEST_F(EditAnnotation, DeleteRefusals) {
  delete_annotation(graph.annotations, graph.store);
  EXPECT_EQ(notice_numbers(), std::vector<int>{30});
  add_test_curve({1, 2}, {1, 2});
  notice_log().clear();
  delete_annotation(graph.annotations, graph.store);
  EXPECT_EQ(notice_numbers(), std::vector<int>{19});
  EXPECT_TRUE(calls.empty());
}

TEST_F(EditAnnotation, DeleteOnlyOneWithoutAsking) {
  add_test_curve({1, 2}, {1, 2});
  add_annotation("one", 1, 2, 0);
  delete_annotation(graph.annotations, graph.store);
  EXPECT_EQ(calls, std::vector<std::string>{"erase 0"});
  EXPECT_EQ(graph.annotations.annotation_count, 0);
}

TEST_F(EditAnnotation, DeleteMovesLaterOnesUp) {
  add_test_curve({1, 2}, {1, 2});
  add_annotation("one", 1, 2, 0);
  add_annotation("two", 3, 4, 1);
  add_annotation("three", 5, 6, 1);
  choice = 2;
  delete_annotation(graph.annotations, graph.store);
  EXPECT_EQ(calls, (std::vector<std::string>{"choose", "erase 1"}));
  ASSERT_EQ(graph.annotations.annotation_count, 2);
  EXPECT_EQ(graph.annotations.annotation_text[1], "three");
  EXPECT_EQ(graph.annotations.annotation_x[1], 5);
  EXPECT_EQ(graph.annotations.annotation_y[1], 6);
  EXPECT_EQ(graph.annotations.annotation_axis[1], 1);
  EXPECT_EQ(graph.annotations.annotation_text[0], "one");
  EXPECT_EQ(graph.annotations.annotation_text[2], "");
}

TEST_F(EditAnnotation, DeleteWithNoValidChoiceDeletesNothing) {
  add_test_curve({1, 2}, {1, 2});
  add_annotation("one", 1, 2, 0);
  add_annotation("two", 3, 4, 0);
  for (int n : {0, -1, 3}) {
    calls.clear();
    choice = n;
    delete_annotation(graph.annotations, graph.store);
    EXPECT_EQ(calls, std::vector<std::string>{"choose"});
    EXPECT_EQ(graph.annotations.annotation_count, 2);
  }
}

// Records the text calls of a 1280 x 960 surface.
class TextRecorder : public Surface {
 public:
  struct Text {
    int x, y;
    std::string text;
    Colour colour;
    FontSpec font;
    bool opaque;
  };
  std::vector<Text> written;
  void set_pen(const PenSpec&) override {}
  void set_brush(const BrushSpec&) override {}
  void set_font(const FontSpec& f) override { font_ = f; }
  void set_text_colour(Colour c) override { colour_ = c; }
  void set_background(bool opaque, Colour) override { opaque_ = opaque; }
  void move_to(int, int) override {}
  void line_to(int, int) override {}
  void polygon(const SurfacePoint*, int) override {}
  void ellipse(int, int, int, int) override {}
  void rectangle(int, int, int, int) override {}
  void text_out(int x, int y, std::string_view t) override {
    written.push_back({x, y, std::string(t), colour_, font_, opaque_});
  }
  TextSize text_extent(std::string_view) override { return {}; }
  void set_pixel(int, int, Colour) override {}
  int width() const override { return 1280; }
  int height() const override { return 960; }

 private:
  FontSpec font_;
  Colour colour_ = 0;
  bool opaque_ = true;
};

TEST_F(EditAnnotation, EraseWritesTheSameTextInWhiteWhereItIsDrawn) {
  GraphTexts& texts = graph.texts;
  unit_axes();
  drawn.y[1].log = true;
  drawn.y[1].lo = 1;
  drawn.y[1].scale = 50;
  texts.item_sizes[kAnnotationSize] = -9;  // a negative size as typed
  texts.font_face = "Courier";
  texts.font_italic = 1;
  add_annotation("axis one", 10, 1000, 1);
  add_annotation("axis zero", 100, 50, 0);
  TextRecorder painted, erased;
  draw_annotations(painted, texts, graph.annotations, drawn);
  ASSERT_EQ(painted.written.size(), 2u);
  for (int slot = 0; slot < 2; ++slot) erase_annotation_on(erased, texts, graph.annotations, slot, drawn);
  ASSERT_EQ(erased.written.size(), 2u);
  // draw_annotations writes axis 0 first; slot 0 is on axis 1.
  for (int slot = 0; slot < 2; ++slot) {
    const TextRecorder::Text& d = painted.written[1 - slot];
    const TextRecorder::Text& e = erased.written[slot];
    EXPECT_EQ(e.text, d.text);
    EXPECT_EQ(e.x, d.x);
    EXPECT_EQ(e.y, d.y);
    EXPECT_EQ(e.colour, rgb(255, 255, 255));
    EXPECT_FALSE(e.opaque);
    EXPECT_EQ(e.font.face, "Courier");
    EXPECT_EQ(e.font.height, -9);
    EXPECT_EQ(e.font.width, -4);
    EXPECT_TRUE(e.font.italic);
    EXPECT_EQ(e.font.weight, d.font.weight);
  }
  // Layout (65, 237) of the log axis value 1000 is pixel (130, 474) at 1280 x 960.
  EXPECT_EQ(erased.written[0].x, 130);
  EXPECT_EQ(erased.written[0].y, 474);
}

}  // namespace
}  // namespace tessel
