// Adding curves: packing, extents, the rising-x order, room checks and the
// point capacity.
#include <gtest/gtest.h>

#include "store_fixture.h"

using namespace tessel;
using tessel::testing::StoreTest;

namespace {

using StoreAdd = StoreTest;

TEST_F(StoreAdd, CurvesArePackedWithExtentAxisAndNextFreeIndex) {
  store.current_axis = 1;
  add({{1, 5}, {3, -2}, {2, 7}}, "a.dat");
  store.current_axis = 0;
  add({{10, 0.5}, {20, 0.25}}, "b.dat");

  ASSERT_EQ(store.curve_count, 2);
  EXPECT_EQ(store.set_count, 2);
  EXPECT_EQ(store.sets[0].member_count, 1);
  EXPECT_EQ(store.sets[1].member_count, 1);
  EXPECT_EQ(store.curves[0].first_index, 0);
  EXPECT_EQ(store.curves[0].last_index, 2);
  EXPECT_EQ(store.curves[1].first_index, 3);
  EXPECT_EQ(store.curves[1].last_index, 4);
  EXPECT_EQ(store.next_free_index(), 5);
  EXPECT_EQ(store.curves[0].y_axis, 1);
  EXPECT_EQ(store.curves[1].y_axis, 0);

  const CurveExtent& e = store.curves[0].extent;
  EXPECT_EQ(e.point_count, 3);
  EXPECT_EQ(e.extent_x_max, 3);
  EXPECT_EQ(e.extent_x_min, 1);
  EXPECT_EQ(e.extent_y_max, 7);
  EXPECT_EQ(e.extent_y_min, -2);
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreAdd, ValuesKeepDoublePrecision) {
  add({{1.0000000001, 123456.789012345}, {2, 0}});
  EXPECT_EQ(store.x_values[0], 1.0000000001);
  EXPECT_EQ(store.y_values[0], 123456.789012345);
  EXPECT_EQ(store.curves[0].extent.extent_y_max, 123456.789012345);
}

TEST_F(StoreAdd, AddingRescalesTheAxes) {
  add({{2, 4}, {6, 9}});
  const AutoscaledRanges ranges = autoscale(store, axes);
  EXPECT_EQ(ranges.x_min, 2);
  EXPECT_EQ(ranges.x_max, 6);
  EXPECT_EQ(ranges.y_min[0], 4);
  EXPECT_EQ(ranges.y_max[0], 9);
}

struct OrderCase {
  std::vector<double> x;
  std::vector<double> expected_x;
};

class StoreOrder : public StoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StoreOrder, FallingXIsStoredRisingWithItsY) {
  const OrderCase& c = GetParam();
  std::vector<std::pair<double, double>> points;
  // y identifies the point so that x and y must travel together.
  for (double x : c.x) points.push_back({x, 100 + x});
  add(points);
  ASSERT_EQ(store.curve_count, 1);
  for (std::size_t i = 0; i < c.expected_x.size(); ++i) {
    EXPECT_EQ(store.x_values[i], c.expected_x[i]) << "point " << i;
    EXPECT_EQ(store.y_values[i], 100 + c.expected_x[i]) << "point " << i;
  }
  // Once more changes nothing.
  normalise_order(store, 0);
  for (std::size_t i = 0; i < c.expected_x.size(); ++i) EXPECT_EQ(store.x_values[i], c.expected_x[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreOrder,
    ::testing::Values(OrderCase{{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},  // odd count, middle stays
                      OrderCase{{4, 3, 2, 1}, {1, 2, 3, 4}},        // even count
                      OrderCase{{2, 1}, {1, 2}},
                      OrderCase{{7}, {7}},
                      OrderCase{{3, 9, 1}, {1, 9, 3}},              // only the ends decide
                      OrderCase{{1, 5, 1}, {1, 5, 1}},              // equal ends: as read
                      OrderCase{{1, 2, 3}, {1, 2, 3}}));

TEST_F(StoreAdd, FullStoreRefusesWithMessage115AndChangesNothing) {
  for (int i = 0; i < kMaxCurves - 1; ++i) add_ramp(i, 2);
  EXPECT_EQ(curve_room_notice(store, store.curve_count), 0);
  add_ramp(100, 2);
  ASSERT_EQ(store.curve_count, 15);
  notice_log().clear();
  // The store names the refusal; showing it is the caller's.
  EXPECT_EQ(curve_room_notice(store, 15), 115);
  EXPECT_TRUE(notice_numbers().empty());

  // A producer that adds anyway gets no sixteenth curve.
  const std::int64_t next = store.next_free_index();
  add_curve(store, 2);
  EXPECT_EQ(store.curve_count, 15);
  EXPECT_EQ(store.set_count, 15);
  EXPECT_EQ(store.next_free_index(), next);
  EXPECT_EQ(invariant_fault(), "");
}

TEST_F(StoreAdd, SetLimitAloneAlsoRefuses) {
  add_ramp(0, 2);
  store.set_count = kMaxSets;  // as after many received sets
  notice_log().clear();
  EXPECT_EQ(curve_room_notice(store, 1), 115);
  EXPECT_TRUE(notice_numbers().empty());
}

TEST_F(StoreAdd, PointCapacityIsLargeAndMemoryFollowsTheData) {
  EXPECT_GE(store.point_capacity, 10'000'000);
  ASSERT_TRUE(allocate_point_buffers(store));
  EXPECT_LT(store.x_values.size(), 1'000'000u);
  ASSERT_TRUE(reserve_points(store, 2'000'000));
  EXPECT_GE(store.x_values.size(), 2'000'000u);
  EXPECT_EQ(store.x_values.size(), store.y_values.size());
  EXPECT_FALSE(reserve_points(store, store.point_capacity + 1));
}

TEST_F(StoreAdd, NoRoomForPointsIsRefusedSilentlyAndKeepsTheStore) {
  store = make_curve_store(10);
  EXPECT_FALSE(reserve_points(store, 11));
  EXPECT_FALSE(catalogue_text(44).empty());  // the producer's notice

  add_ramp(0, 6);
  EXPECT_TRUE(reserve_points(store, 4));
  EXPECT_FALSE(reserve_points(store, 5));
  EXPECT_TRUE(notice_numbers().empty());
  EXPECT_EQ(store.curve_count, 1);
  EXPECT_EQ(store.next_free_index(), 6);
  EXPECT_FALSE(reserve_points(store, -1));
}

TEST_F(StoreAdd, CurveWithoutPointsOrUnreservedPointsIsRefused) {
  add_curve(store, 0);
  EXPECT_EQ(store.curve_count, 0);
  store = make_curve_store(100);
  add_curve(store, 5);  // nothing reserved: the buffers do not hold the points
  EXPECT_EQ(store.curve_count, 0);
  EXPECT_EQ(invariant_fault(), "");
}

}  // namespace
