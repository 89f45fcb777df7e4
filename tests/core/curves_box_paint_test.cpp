#include <gtest/gtest.h>

#include "data/curve_store.h"
#include "graph/curves_box_paint.h"
#include "output_recording_surface.h"

using namespace tessel;
using tessel::testing::DrawnOp;
using tessel::testing::RecordingSurface;

namespace {

class CurvesBoxPaint : public ::testing::Test {
 protected:
  // A set of `members` curves, each with the given colour, axis and style.
  void add_set(const char* name, int members, Colour colour, int y_axis, int plot_style = 0) {
    CurveSet& s = store.sets[store.set_count++];
    s.set_name = name;
    s.member_count = members;
    for (int m = 0; m < members; ++m) {
      Curve& c = store.curves[store.curve_count++];
      c.colour = colour;
      c.y_axis = y_axis;
      c.plot_style = plot_style;
      c.symbol = 0;
    }
  }

  static std::vector<DrawnOp> texts_at(const RecordingSurface& s, int x) {
    std::vector<DrawnOp> out;
    for (const auto& op : s.of(DrawnOp::Text))
      if (op.points[0].x == x) out.push_back(op);
    return out;
  }

  CurveStore store = make_curve_store(1000);
};

constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kGreen = rgb(0, 128, 0);
constexpr Colour kNavy = rgb(0, 0, 127);

}  // namespace

TEST_F(CurvesBoxPaint, OneRowPerSetWithNumberAndNameInTheCurvesColour) {
  add_set("a.dat", 1, kRed, 0);
  add_set("b.dat", 1, kGreen, 0);
  add_set("c.dat", 1, kRed, 0);
  EXPECT_EQ(curves_box_height(store), 42);
  RecordingSurface s(kCurvesBoxWidth, curves_box_height(store));
  paint_curves_box(s, store);

  const auto numbers = texts_at(s, 4);
  const auto names = texts_at(s, 34);
  ASSERT_EQ(numbers.size(), 3u);
  ASSERT_EQ(names.size(), 3u);
  const char* expected_names[] = {"a.dat", "b.dat", "c.dat"};
  const Colour colours[] = {kRed, kGreen, kRed};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(numbers[i].text, std::to_string(i + 1));
    EXPECT_EQ(numbers[i].points[0].y, 14 * i);
    EXPECT_EQ(names[i].text, expected_names[i]);
    EXPECT_EQ(names[i].points[0].y, 14 * i);
    EXPECT_EQ(names[i].text_colour, colours[i]);
    EXPECT_EQ(names[i].font.face, "Courier New");
    EXPECT_EQ(names[i].font.height, 13);
    EXPECT_EQ(names[i].font.width, 6);
    EXPECT_EQ(names[i].font.weight, 400);
    EXPECT_FALSE(names[i].opaque);
  }
  EXPECT_TRUE(texts_at(s, 28).empty());  // no curve on Y axis 1
}

TEST_F(CurvesBoxPaint, SamplesSitInTheirRowsInTheCurvesColour) {
  add_set("sym", 1, kRed, 0, 0);
  add_set("line", 1, kGreen, 0, 1);
  RecordingSurface s(kCurvesBoxWidth, curves_box_height(store));
  paint_curves_box(s, store);

  // Square symbol of row 0 centred on (18, 7).
  const auto polygons = s.of(DrawnOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].brush.colour, kRed);
  EXPECT_EQ(polygons[0].points[0].x, 15);
  EXPECT_EQ(polygons[0].points[0].y, 4);
  EXPECT_EQ(polygons[0].points[2].x, 21);
  EXPECT_EQ(polygons[0].points[2].y, 10);

  // Line-only curve of row 1: a stroke from x = 18 to 24 at y = 21.
  bool stroke = false;
  for (const auto& op : s.of(DrawnOp::Line)) {
    if (op.points[0].x == 18 && op.points[0].y == 21 && op.points[1].x == 24 && op.points[1].y == 21) {
      stroke = true;
      EXPECT_EQ(op.pen.colour, kGreen);
    }
  }
  EXPECT_TRUE(stroke);
}

TEST_F(CurvesBoxPaint, HashMarksSingleCurvesOnTheSecondAxisAndSetsOfSeveralMembersAreNavy) {
  add_set("left", 1, kRed, 0);
  add_set("right", 1, kGreen, 1);
  add_set("received", 3, kRed, 1);
  add_set("after", 1, kGreen, 1);  // its curve is the fifth: the running index skips the members
  RecordingSurface s(kCurvesBoxWidth, curves_box_height(store));
  paint_curves_box(s, store);

  const auto hashes = texts_at(s, 28);
  ASSERT_EQ(hashes.size(), 2u);
  EXPECT_EQ(hashes[0].text, "#");
  EXPECT_EQ(hashes[0].points[0].y, 14);
  EXPECT_EQ(hashes[0].font.face, "Helv");
  EXPECT_EQ(hashes[0].text_colour, kGreen);
  EXPECT_EQ(hashes[1].points[0].y, 42);

  const auto names = texts_at(s, 34);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[2].text, "received");
  EXPECT_EQ(names[2].text_colour, kNavy);
  EXPECT_EQ(names[3].text_colour, kGreen);

  const auto polygons = s.of(DrawnOp::Polygon);
  ASSERT_EQ(polygons.size(), 4u);
  EXPECT_EQ(polygons[2].brush.colour, kNavy);
  EXPECT_EQ(polygons[2].points[0].y, 14 * 2 + 7 - 3);
}
