#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "data/exchange_layout.h"
#include "data/exchange_sender.h"

using namespace tessel;

namespace {

std::vector<std::uint8_t> block_of(const std::vector<float>& floats) { return make_float_block(floats); }

// Two members of three points, two segments, named "Run".
OutgoingSet two_member_set() {
  OutgoingSet set;
  set.members = {{{1, 2, 3}, {10, 20, 15}, 0, 1}, {{1, 2, 3}, {-4, -1, -2}, 1, 2}};
  set.segment_bound = 7;
  set.kind = 5;
  set.segment_lengths = {1, 2};
  set.name = "Run";
  return set;
}

// Field positions in the "datos" floats of two_member_set().
constexpr int kMember = 0, kFirstIndex = 1, kExtents = 3, kAxes = 13, kStyles = 15, kKind = 18,
              kSegmentCount = 19, kSegments = 20, kNameLength = 22, kName = 23;

}  // namespace

TEST(ExchangeLayout, ReadsAHandLaidBlockWithRoundingAndTruncation) {
  // M 1.6 rounds to 2; axes and styles drop their fraction; kind and segment
  // values round; the name length drops its fraction; codes are characters.
  const std::vector<float> floats = {
      1.6f,                                      // member count
      0, 3,                                      // first indexes
      3, 3, 20, 1, 10,  3, 3, -1, 1, -4,         // extents
      0.9f, 1.7f,                                // Y axes
      2.9f, 1,                                   // plot styles
      12,                                        // segment bound
      4.6f,                                      // kind
      1.6f, 1.4f, 2,                             // segment count, lengths
      2.8f, 'O', 'k'};                           // name
  const LayoutResult r = read_set_layout(block_of(floats));
  ASSERT_EQ(r.verdict, LayoutVerdict::accepted);
  const ReceivedLayout& l = r.layout;
  EXPECT_EQ(l.member_count, 2);
  EXPECT_EQ(l.point_count, 3);
  ASSERT_EQ(l.members.size(), 2u);
  EXPECT_EQ(l.members[0].y_axis, 0);
  EXPECT_EQ(l.members[1].y_axis, 1);
  EXPECT_EQ(l.members[0].plot_style, 2);
  EXPECT_EQ(l.members[1].plot_style, 1);
  EXPECT_DOUBLE_EQ(l.members[0].extent.extent_x_max, 3);
  EXPECT_DOUBLE_EQ(l.members[0].extent.extent_y_max, 20);
  EXPECT_DOUBLE_EQ(l.members[0].extent.extent_x_min, 1);
  EXPECT_DOUBLE_EQ(l.members[0].extent.extent_y_min, 10);
  EXPECT_DOUBLE_EQ(l.members[1].extent.extent_y_max, -1);
  EXPECT_DOUBLE_EQ(l.members[1].extent.extent_y_min, -4);
  EXPECT_DOUBLE_EQ(l.segment_bound, 12);
  EXPECT_EQ(l.kind, 5);
  EXPECT_EQ(l.segment_count, 2);
  EXPECT_EQ(l.segment_lengths, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(l.name, "Ok");
}

TEST(ExchangeLayout, SenderLayoutReadsBack) {
  OutgoingSet set = two_member_set();
  set.name = "M\xC3\xA9" "dida ~";  // é travels as code 233 and comes back as UTF-8
  const LayoutResult r = read_set_layout(block_of(set_layout_floats(set)));
  ASSERT_EQ(r.verdict, LayoutVerdict::accepted);
  EXPECT_EQ(r.layout.name, set.name);
  EXPECT_EQ(r.layout.member_count, 2);
  EXPECT_EQ(r.layout.kind, 5);
  EXPECT_EQ(r.layout.members[1].plot_style, 2);
  EXPECT_DOUBLE_EQ(r.layout.members[0].extent.extent_y_max, 20);
  EXPECT_DOUBLE_EQ(r.layout.members[1].extent.extent_y_min, -4);
}

TEST(ExchangeLayout, NeverReadsPastTheEnd) {
  const std::vector<std::uint8_t> full = block_of(set_layout_floats(two_member_set()));
  for (std::size_t bytes = 0; bytes < full.size(); ++bytes) {
    // A copy of exactly that length, so a read past it is caught by the sanitizers.
    const std::vector<std::uint8_t> cut(full.begin(), full.begin() + bytes);
    EXPECT_EQ(read_set_layout(cut).verdict, LayoutVerdict::truncated) << bytes << " bytes";
  }
  // A sender's fixed-size block: the layout followed by zero padding.
  std::vector<std::uint8_t> padded = full;
  padded.resize(1024, 0);
  EXPECT_EQ(read_set_layout(padded).verdict, LayoutVerdict::accepted);
  padded.resize(kMaxExchangeBlock + 1, 0);
  EXPECT_EQ(read_set_layout(padded).verdict, LayoutVerdict::too_large);
}

TEST(ExchangeLayout, RefusesImpossibleLayouts) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    std::function<void(std::vector<float>&)> change;
    LayoutVerdict verdict;
  };
  const Case cases[] = {
      {"no members", [](auto& f) { f[kMember] = 0; }, LayoutVerdict::bad_member_count},
      {"negative members", [](auto& f) { f[kMember] = -2; }, LayoutVerdict::bad_member_count},
      {"16 members", [](auto& f) { f[kMember] = 16; }, LayoutVerdict::bad_member_count},
      {"huge member count", [](auto& f) { f[kMember] = 1e30f; }, LayoutVerdict::bad_member_count},
      {"NaN member count", [&](auto& f) { f[kMember] = nan; }, LayoutVerdict::not_finite},
      {"infinite first index", [&](auto& f) { f[kFirstIndex + 1] = inf; }, LayoutVerdict::not_finite},
      {"NaN extent", [&](auto& f) { f[kExtents + 2] = nan; }, LayoutVerdict::not_finite},
      {"zero points", [](auto& f) { f[kExtents] = f[kExtents + 5] = 0; }, LayoutVerdict::bad_point_count},
      {"negative points", [](auto& f) { f[kExtents] = f[kExtents + 5] = -3; }, LayoutVerdict::bad_point_count},
      {"fractional points", [](auto& f) { f[kExtents] = f[kExtents + 5] = 2.5f; }, LayoutVerdict::bad_point_count},
      {"members differ", [](auto& f) { f[kExtents + 5] = 4; }, LayoutVerdict::bad_point_count},
      {"x min above x max", [](auto& f) { f[kExtents + 3] = 9; }, LayoutVerdict::bad_extent},
      {"y min above y max", [](auto& f) { f[kExtents + 9] = 0; }, LayoutVerdict::bad_extent},
      {"axis 2", [](auto& f) { f[kAxes + 1] = 2; }, LayoutVerdict::bad_axis},
      {"axis -1", [](auto& f) { f[kAxes] = -1; }, LayoutVerdict::bad_axis},
      {"style 3", [](auto& f) { f[kStyles] = 3; }, LayoutVerdict::bad_style},
      {"kind -1", [](auto& f) { f[kKind] = -1; }, LayoutVerdict::bad_kind},
      {"kind beyond 16 bits", [](auto& f) { f[kKind] = 40000; }, LayoutVerdict::bad_kind},
      {"21 segments", [](auto& f) { f[kSegmentCount] = 21; }, LayoutVerdict::bad_segments},
      {"negative segments", [](auto& f) { f[kSegmentCount] = -1; }, LayoutVerdict::bad_segments},
      {"empty segment", [](auto& f) { f[kSegments] = 0; f[kSegments + 1] = 3; }, LayoutVerdict::bad_segments},
      {"segments too short", [](auto& f) { f[kSegments + 1] = 1; }, LayoutVerdict::bad_segments},
      {"segments too long", [](auto& f) { f[kSegments + 1] = 3; }, LayoutVerdict::bad_segments},
      {"name of 15", [](auto& f) { f[kNameLength] = 15; f.resize(kName + 15, 'a'); }, LayoutVerdict::bad_name},
      {"negative name length", [](auto& f) { f[kNameLength] = -1; }, LayoutVerdict::bad_name},
      {"control code", [](auto& f) { f[kName + 1] = 9; }, LayoutVerdict::bad_name},
      {"code 127", [](auto& f) { f[kName] = 127; }, LayoutVerdict::bad_name},
      {"code 300", [](auto& f) { f[kName] = 300; }, LayoutVerdict::bad_name},
      {"NaN character", [&](auto& f) { f[kName + 2] = nan; }, LayoutVerdict::not_finite},
      {"name past the end", [](auto& f) { f[kNameLength] = 14; }, LayoutVerdict::truncated},
  };
  for (const Case& c : cases) {
    std::vector<float> floats = set_layout_floats(two_member_set());
    c.change(floats);
    const LayoutResult r = read_set_layout(block_of(floats));
    EXPECT_EQ(r.verdict, c.verdict) << c.what;
    EXPECT_EQ(r.layout.member_count, 0) << c.what;
  }
}

TEST(ExchangeLayout, SegmentsOnlyOptionalForOneMember) {
  OutgoingSet set = two_member_set();
  set.segment_lengths.clear();
  EXPECT_EQ(read_set_layout(block_of(set_layout_floats(set))).verdict, LayoutVerdict::bad_segments);
  set.members.pop_back();
  const LayoutResult one = read_set_layout(block_of(set_layout_floats(set)));
  ASSERT_EQ(one.verdict, LayoutVerdict::accepted);
  EXPECT_EQ(one.layout.segment_count, 0);
  set.name = std::string(14, 'z');  // the longest name there is
  EXPECT_EQ(read_set_layout(block_of(set_layout_floats(set))).layout.name, set.name);
}

TEST(ExchangePoints, ReadsExactlyTheValuesAsked) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<float> floats;
    int extra_bytes;
    std::int64_t asked;
    bool accepted;
  };
  const Case cases[] = {
      {"exact", {1, 2.5f, -3}, 0, 3, true},
      {"padded", {1, 2.5f, -3, 0, 0}, 0, 3, true},
      {"one value short", {1, 2.5f}, 0, 3, false},
      {"short by bytes", {1, 2.5f}, 3, 3, false},
      {"empty", {}, 0, 1, false},
      {"NaN", {1, nan, 3}, 0, 3, false},
      {"NaN in padding", {1, 2.5f, -3, nan}, 0, 3, true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> block = make_float_block(c.floats);
    block.resize(block.size() + c.extra_bytes, 0);
    std::vector<double> values = {42};
    EXPECT_EQ(read_point_values(block, c.asked, values), c.accepted) << c.what;
    if (c.accepted)
      EXPECT_EQ(values, (std::vector<double>{1, 2.5, -3})) << c.what;
    else
      EXPECT_EQ(values, (std::vector<double>{42})) << c.what;
  }
  std::vector<double> values;
  EXPECT_FALSE(read_point_values(std::vector<std::uint8_t>(kMaxExchangeBlock + 4, 0), 1, values));
}
