#pragma once
// The three blocks a sibling acquisition program sends: "datos" (the layout
// of one set) and "ejex"/"ejey" (all x or y values, member after member).
// Every block is a run of little-endian 32-bit floats from its first byte on,
// with no header; integers travel as floats. The readers below never look past
// the block and refuse any layout that the store could not hold or draw.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/curve_store.h"

namespace tessel {

// Larger blocks are refused unread: no real set comes near this size.
constexpr std::size_t kMaxExchangeBlock = 16u * 1024u * 1024u;

// Number of whole floats in a block, and float i of it (i < that number).
std::size_t block_float_count(std::span<const std::uint8_t> block);
float block_float(std::span<const std::uint8_t> block, std::size_t i);

struct ReceivedMember {
  CurveExtent extent;
  int y_axis = 0;
  int plot_style = 0;
};

struct ReceivedLayout {
  int member_count = 0;
  std::int64_t point_count = 0;  // per member; all members have the same count
  std::vector<ReceivedMember> members;
  double segment_bound = 0;
  int kind = 0;
  int segment_count = 0;
  std::vector<std::int64_t> segment_lengths;
  std::string name;  // UTF-8; at most 14 characters
};

enum class LayoutVerdict {
  accepted,
  too_large,        // block over kMaxExchangeBlock
  truncated,        // the block ends before the layout does
  not_finite,       // a NaN or an infinity among the fields
  bad_member_count, // below 1 or above the curve limit
  bad_point_count,  // not a positive whole number, or differing between members
  bad_extent,       // a minimum above its maximum
  bad_axis,         // a Y axis other than 0 or 1
  bad_style,        // a plot style other than 0, 1 or 2
  bad_kind,         // not a 16-bit value, or -1 (which means "no received data")
  bad_segments,     // count above 20, lengths not positive or not adding up
  bad_name,         // longer than 14 characters or holding control codes
};

struct LayoutResult {
  LayoutVerdict verdict = LayoutVerdict::truncated;
  ReceivedLayout layout;
};

LayoutResult read_set_layout(std::span<const std::uint8_t> block);

// Reads the M x count values of an "ejex" or "ejey" block into `values`.
// False (and `values` untouched) when the block is too large, holds fewer
// values than that, or holds a value that is not finite. Bytes after the
// values are ignored: senders may pad their blocks to a fixed size.
bool read_point_values(std::span<const std::uint8_t> block, std::int64_t value_count,
                       std::vector<double>& values);

// Builds a block from floats, as a sender does (tests and tessel-send use it).
std::vector<std::uint8_t> make_float_block(std::span<const float> values);

}  // namespace tessel
