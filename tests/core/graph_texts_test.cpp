#include <gtest/gtest.h>

#include <string>

#include "graph/graph_text_painter.h"
#include "graph_fixture.h"
#include "graph_test_surface.h"

namespace tessel {
namespace {

using testing::GraphFixture;
using testing::TestSurface;

class GraphTextPaint : public GraphFixture {};

TEST_F(GraphTextPaint, XTitleIsCentredByAQuarterOfTheSizePerCharacter) {
  struct Case {
    int size, length, want_x;
  };
  for (Case c : {Case{16, 20, 199}, Case{24, 20, 159}, Case{16, 1, 275}, Case{18, 10, 239}}) {
    texts.axis_titles[1] = std::string(c.length, 'x');
    texts.item_sizes[kAxisTitleSize] = c.size;
    TestSurface s(640, 480);
    draw_window_titles(s, texts, store.current_axis);
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_EQ(s.texts[0].x, c.want_x) << c.size;
    EXPECT_EQ(s.texts[0].y, 408);
    EXPECT_EQ(s.texts[0].font.height, c.size);
    EXPECT_EQ(s.texts[0].font.width, c.size / 2);
  }
}

TEST_F(GraphTextPaint, RaisedRunIsLargerAndLifted) {
  texts.axis_titles[1] = "mm\xA3\xA3";
  TestSurface s(640, 480);
  draw_graph_text(s, texts, kTitleX, 100, 200, 0);
  ASSERT_EQ(s.texts.size(), 2u);
  EXPECT_EQ(s.texts[0].text, "mm");
  EXPECT_EQ(s.texts[0].x, 100);
  EXPECT_EQ(s.texts[0].y, 200);
  EXPECT_EQ(s.texts[1].text, "dd");                 // 0xA3 - 63 = 0x64
  EXPECT_EQ(s.texts[1].x, 100 + 2 * 8);              // after the width of "mm"
  EXPECT_EQ(s.texts[1].y, 200 - 16 / 2);             // half the height of "mm"
  EXPECT_EQ(s.texts[1].font.height, 20);             // 1.25 times 16
  EXPECT_EQ(s.texts[1].font.width, 10);
  EXPECT_TRUE(s.texts[1].font.ansi_charset);
}

TEST_F(GraphTextPaint, LeavingARaisedRunLowersByHalfItsHeight) {
  texts.graph_title = "a\xA3" "b";
  texts.item_sizes[kGraphTitleSize] = 20;  // normal 20 x 10, raised 25 x 12
  TestSurface s(640, 480);
  draw_graph_text(s, texts, kTitleGraph, 300, 100, 0x123456);
  ASSERT_EQ(s.texts.size(), 3u);
  const int start = 300 - (3 * 10) / 2;  // centred on its measured width
  EXPECT_EQ(s.texts[0].x, start);
  EXPECT_EQ(s.texts[1].x, start + 10);
  EXPECT_EQ(s.texts[1].y, 100 - 10);
  EXPECT_EQ(s.texts[2].text, "b");
  EXPECT_EQ(s.texts[2].x, start + 10 + 12);
  EXPECT_EQ(s.texts[2].y, 100 - 10 + 25 / 2);
  EXPECT_EQ(s.texts[2].colour, 0x123456u);
}

TEST_F(GraphTextPaint, PageTitlesAreCentredAndRaisedRunsAdvanceFurther) {
  texts.axis_titles[0] = "ab\xA3";
  TextScale scale{2.0, 3.0, 1.0};
  TestSurface page(2000, 2000), meter(640, 480);
  draw_graph_text(page, texts, kTitleY0Rotated, 500, 900, 0, TextTarget::Page, scale, &meter);
  ASSERT_EQ(page.texts.size(), 2u);
  // Normal font: height 16 * 2 = 32, width 8 * 3 = 24; the whole title of
  // three characters measures 72, half of it is moved down by 36 * 3 / 2.
  EXPECT_EQ(page.texts[0].font.height, 32);
  EXPECT_EQ(page.texts[0].font.width, 24);
  EXPECT_EQ(page.texts[0].font.escapement, 900);
  EXPECT_EQ(page.texts[0].y, 900 + 54);
  EXPECT_EQ(page.texts[0].x, 500);
  // Rotated: up by 1.2 * 48 * 3 / 2, left by half the height of "ab".
  EXPECT_EQ(page.texts[1].y, 900 + 54 - static_cast<int>(1.2 * 48 * 3 / 2));
  EXPECT_EQ(page.texts[1].x, 500 - 16);
  EXPECT_EQ(page.texts[1].font.height, 40);
}

TEST_F(GraphTextPaint, OnlyTheCurrentAxisTitleIsShown) {
  texts.axis_titles[0] = "left";
  store.current_axis = 1;
  TestSurface s(640, 480);
  draw_window_titles(s, texts, store.current_axis);
  EXPECT_TRUE(s.texts.empty());
  texts.axis_titles[2] = "right";
  draw_window_titles(s, texts, store.current_axis);
  ASSERT_EQ(s.texts.size(), 1u);
  EXPECT_EQ(s.texts[0].text, "right");
  EXPECT_EQ(s.texts[0].x, 55);
  EXPECT_EQ(s.texts[0].y, 50);
}

TEST_F(GraphTextPaint, AnnotationsOfAxisZeroFirstAtTheirDataPoints) {
  PlotLayout layout;
  layout.x.lo = 0, layout.x.scale = 44.8;
  layout.y[0].lo = 0, layout.y[0].scale = 31.2;
  layout.y[1].lo = 100, layout.y[1].scale = 3.12;
  const struct {
    const char* text;
    double x, y;
    int axis;
  } items[] = {{"one", 1, 1, 1}, {"two", 2, 2, 0}, {"three", 3, 200, 1}, {"far", 50, -40, 0}};
  for (const auto& it : items) {
    const int j = annotations.annotation_count++;
    annotations.annotation_text[j] = it.text;
    annotations.annotation_x[j] = it.x;
    annotations.annotation_y[j] = it.y;
    annotations.annotation_axis[j] = it.axis;
  }
  TestSurface s(1280, 960);
  draw_annotations(s, texts, annotations, layout);
  ASSERT_EQ(s.texts.size(), 4u);
  EXPECT_EQ(s.texts[0].text, "two");
  EXPECT_EQ(s.texts[1].text, "far");
  EXPECT_EQ(s.texts[2].text, "one");
  EXPECT_EQ(s.texts[3].text, "three");
  EXPECT_EQ(s.texts[0].x, static_cast<int>((2 * 44.8 + 55) * 2));
  EXPECT_EQ(s.texts[0].y, static_cast<int>((387 - 2 * 31.2) * 2));
  EXPECT_EQ(s.texts[1].x, static_cast<int>((50 * 44.8 + 55) * 2));  // outside the plot, drawn anyway
  EXPECT_EQ(s.texts[2].y, static_cast<int>((387 - (1 - 100) * 3.12) * 2));
  EXPECT_EQ(s.texts[3].font.height, texts.item_sizes[kAnnotationSize]);
  EXPECT_EQ(s.texts[3].colour, 0u);
}

}  // namespace
}  // namespace tessel
