// Moving a set to the other Y axis: all its members move, the others stay,
// the axis ranges follow and the Curves box marks the set with "#".
#include <gtest/gtest.h>

#include "data/curve_axis.h"
#include "graph/curves_box_paint.h"
#include "output_recording_surface.h"
#include "store_fixture.h"

using namespace tessel;
using tessel::testing::DrawnOp;
using tessel::testing::RecordingSurface;
using tessel::testing::StoreTest;

namespace {

using CurveAxis = StoreTest;

TEST_F(CurveAxis, MovesEveryMemberOfTheSetAndRescales) {
  add_ramp(0, 3, "one");
  add_ramp(1000, 3, "two");
  // A received set of two members after them.
  add_ramp(5, 2, "three");
  add_ramp(6, 2);
  store.sets[2].member_count = 2;
  store.set_count = 3;

  ASSERT_TRUE(move_set_to_axis(store, 2, 1));
  EXPECT_EQ(store.curves[0].y_axis, 0);
  EXPECT_EQ(store.curves[1].y_axis, 0);
  EXPECT_EQ(store.curves[2].y_axis, 1);
  EXPECT_EQ(store.curves[3].y_axis, 1);
  EXPECT_EQ(set_axis(store, 2), 1);

  ASSERT_TRUE(move_set_to_axis(store, 1, 1));
  // Y axis 1 (index 0) now holds only "one" (y 0..2), axis 2 reaches y = 10001.
  const AutoscaledRanges ranges = autoscale(store, axes);
  EXPECT_LE(ranges.y_max[0], 100);
  EXPECT_GE(ranges.y_max[1], 10002);

  ASSERT_TRUE(move_set_to_axis(store, 2, 0));
  EXPECT_EQ(store.curves[3].y_axis, 0);
  EXPECT_FALSE(move_set_to_axis(store, 3, 1));
  EXPECT_FALSE(move_set_to_axis(store, 0, 2));
  EXPECT_EQ(set_axis(store, 3), -1);
}

TEST_F(CurveAxis, CurvesBoxMarksTheSetOnTheSecondAxis) {
  add_ramp(0, 3, "one");
  add_ramp(10, 3, "two");
  auto hashes = [this] {
    RecordingSurface s(kCurvesBoxWidth, curves_box_height(store));
    paint_curves_box(s, store);
    int n = 0;
    for (const auto& op : s.of(DrawnOp::Text)) n += op.text == "#";
    return n;
  };
  EXPECT_EQ(hashes(), 0);
  ASSERT_TRUE(move_set_to_axis(store, 1, 1));
  EXPECT_EQ(hashes(), 1);
}

}  // namespace
