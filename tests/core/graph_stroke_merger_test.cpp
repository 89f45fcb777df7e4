#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <tuple>
#include <vector>

#include "graph/stroke_merger.h"
#include "output_recording_surface.h"

namespace tessel {
namespace {

using testing::DrawnOp;
using testing::RecordingSurface;

// A stroke from (x0, y0) up to but not including (x1, y1).
struct Stroke {
  int x0, y0, x1, y1;
};
using Units = std::set<std::pair<int, int>>;

// The device units the strokes cover (each excludes its end).
Units covered(const std::vector<Stroke>& strokes) {
  Units out;
  for (const Stroke& k : strokes) {
    if (k.y0 == k.y1)
      for (int x = k.x0; x < k.x1; ++x) out.insert({x, k.y0});
    else
      for (int y = k.y0; y < k.y1; ++y) out.insert({k.x0, y});
  }
  return out;
}

struct MergeCase {
  const char* name;
  std::vector<Stroke> strokes;
  std::size_t drawn;  // strokes drawn after joining
  friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }
};

class StrokeJoining : public ::testing::TestWithParam<MergeCase> {};

TEST_P(StrokeJoining, CoversTheSameUnitsWithFewerStrokes) {
  const MergeCase& c = GetParam();
  StrokeMerger merger(10, 20, 110, 120);
  for (const Stroke& k : c.strokes) {
    if (k.y0 == k.y1) merger.add_row(k.y0, k.x0, k.x1);
    else merger.add_column(k.x0, k.y0, k.y1);
  }
  RecordingSurface s(200, 200);
  merger.draw(s);
  std::vector<Stroke> drawn;
  for (const DrawnOp& op : s.of(DrawnOp::Line)) {
    const SurfacePoint a = op.points[0], b = op.points[1];
    EXPECT_TRUE(a.x == b.x || a.y == b.y) << "a stroke along a row or column";
    EXPECT_TRUE(a.x <= b.x && a.y <= b.y) << "drawn left to right, top to bottom";
    drawn.push_back({a.x, a.y, b.x, b.y});
  }
  EXPECT_EQ(covered(drawn), covered(c.strokes));
  EXPECT_EQ(drawn.size(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeJoining,
    ::testing::Values(
        MergeCase{"overlapping_on_a_row", {{20, 30, 40, 30}, {35, 30, 60, 30}, {22, 30, 25, 30}}, 1},
        MergeCase{"meeting_end_to_start", {{20, 30, 40, 30}, {40, 30, 50, 30}}, 1},
        MergeCase{"a_gap_of_one_unit_stays", {{20, 30, 40, 30}, {41, 30, 50, 30}}, 2},
        MergeCase{"other_rows_stay_apart", {{20, 30, 40, 30}, {20, 31, 40, 31}}, 2},
        MergeCase{"overlapping_in_a_column", {{50, 20, 50, 60}, {50, 59, 50, 119}, {51, 40, 51, 45}}, 2},
        MergeCase{"a_cross_keeps_both_strokes", {{40, 50, 61, 50}, {50, 40, 50, 61}}, 2},
        MergeCase{"reaching_the_edges", {{10, 20, 110, 20}, {109, 20, 109, 120}}, 2},
        // Beyond the area: drawn as they came.
        MergeCase{"outside_the_area", {{5, 30, 40, 30}, {30, 30, 50, 30}, {50, 119, 50, 125}}, 3},
        MergeCase{"empty_strokes_draw_nothing", {{30, 30, 30, 30}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessel
