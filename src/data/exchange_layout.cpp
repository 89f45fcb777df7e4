#include "data/exchange_layout.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace tessel {

std::size_t block_float_count(std::span<const std::uint8_t> block) { return block.size() / 4; }

float block_float(std::span<const std::uint8_t> block, std::size_t i) {
  const std::uint8_t* p = block.data() + 4 * i;
  const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                             (static_cast<std::uint32_t>(p[2]) << 16) |
                             (static_cast<std::uint32_t>(p[3]) << 24);
  return std::bit_cast<float>(bits);
}

std::vector<std::uint8_t> make_float_block(std::span<const float> values) {
  std::vector<std::uint8_t> block(values.size() * 4);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto bits = std::bit_cast<std::uint32_t>(values[i]);
    for (int b = 0; b < 4; ++b) block[4 * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
  }
  return block;
}

namespace {

// Walks the floats of a block; every read is checked against its end.
class FieldReader {
 public:
  explicit FieldReader(std::span<const std::uint8_t> block)
      : block_(block), count_(block_float_count(block)) {}

  // False when the block has ended or the value is not finite.
  bool next(double& value) {
    if (position_ >= count_) {
      ended_ = true;
      return false;
    }
    const float f = block_float(block_, position_++);
    if (!std::isfinite(f)) return false;
    value = f;
    return true;
  }
  LayoutVerdict failure() const {
    return ended_ ? LayoutVerdict::truncated : LayoutVerdict::not_finite;
  }

 private:
  std::span<const std::uint8_t> block_;
  std::size_t count_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

// The nearest integer, or false when the value lies outside [low, high].
bool rounded_in(double value, std::int64_t low, std::int64_t high, std::int64_t& out) {
  const double r = std::round(value);
  if (r < static_cast<double>(low) || r > static_cast<double>(high)) return false;
  out = static_cast<std::int64_t>(r);
  return true;
}

// Like rounded_in, with the fraction dropped instead of rounded.
bool truncated_in(double value, std::int64_t low, std::int64_t high, std::int64_t& out) {
  const double t = std::trunc(value);
  if (t < static_cast<double>(low) || t > static_cast<double>(high)) return false;
  out = static_cast<std::int64_t>(t);
  return true;
}

// A character code 32..126 or 160..255 (Latin-1), appended as UTF-8.
bool append_name_character(double code_value, std::string& name) {
  std::int64_t code = 0;
  if (!truncated_in(code_value, 32, 255, code) || (code >= 127 && code < 160)) return false;
  if (code < 128) {
    name.push_back(static_cast<char>(code));
  } else {
    name.push_back(static_cast<char>(0xC0 | (code >> 6)));
    name.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
  return true;
}

}  // namespace

LayoutResult read_set_layout(std::span<const std::uint8_t> block) {
  LayoutResult result;
  if (block.size() > kMaxExchangeBlock) {
    result.verdict = LayoutVerdict::too_large;
    return result;
  }
  FieldReader in(block);
  ReceivedLayout& out = result.layout;
  auto refuse = [&](LayoutVerdict v) {
    result.verdict = v;
    result.layout = ReceivedLayout{};
    return result;
  };
  double v = 0;
  std::int64_t whole = 0;

  if (!in.next(v)) return refuse(in.failure());
  if (!rounded_in(v, 1, kMaxCurves, whole)) return refuse(LayoutVerdict::bad_member_count);
  out.member_count = static_cast<int>(whole);
  const int m = out.member_count;
  out.members.resize(m);

  // First indexes in the sender's store: only their order and spacing meant
  // something there; here the members are packed after the existing curves.
  for (int j = 0; j < m; ++j)
    if (!in.next(v)) return refuse(in.failure());

  for (int j = 0; j < m; ++j) {
    CurveExtent& e = out.members[j].extent;
    double* fields[] = {&e.point_count, &e.extent_x_max, &e.extent_y_max, &e.extent_x_min,
                        &e.extent_y_min};
    for (double* f : fields)
      if (!in.next(*f)) return refuse(in.failure());
  }
  for (int j = 0; j < m; ++j) {
    if (!in.next(v)) return refuse(in.failure());
    if (!truncated_in(v, 0, 1, whole)) return refuse(LayoutVerdict::bad_axis);
    out.members[j].y_axis = static_cast<int>(whole);
  }
  for (int j = 0; j < m; ++j) {
    if (!in.next(v)) return refuse(in.failure());
    if (!truncated_in(v, 0, 2, whole)) return refuse(LayoutVerdict::bad_style);
    out.members[j].plot_style = static_cast<int>(whole);
  }

  if (!in.next(out.segment_bound)) return refuse(in.failure());
  if (!in.next(v)) return refuse(in.failure());
  if (!rounded_in(v, -32768, 32767, whole) || whole == -1) return refuse(LayoutVerdict::bad_kind);
  out.kind = static_cast<int>(whole);

  if (!in.next(v)) return refuse(in.failure());
  if (!rounded_in(v, 0, kMaxSegments, whole)) return refuse(LayoutVerdict::bad_segments);
  out.segment_count = static_cast<int>(whole);
  for (int g = 0; g < out.segment_count; ++g) {
    if (!in.next(v)) return refuse(in.failure());
    if (!rounded_in(v, 1, INT64_C(1) << 40, whole)) return refuse(LayoutVerdict::bad_segments);
    out.segment_lengths.push_back(whole);
  }

  if (!in.next(v)) return refuse(in.failure());
  std::int64_t length = 0;
  if (!truncated_in(v, 0, kSetNameLimit, length)) return refuse(LayoutVerdict::bad_name);
  for (std::int64_t k = 0; k < length; ++k) {
    if (!in.next(v)) return refuse(in.failure());
    if (!append_name_character(v, out.name)) return refuse(LayoutVerdict::bad_name);
  }

  // Checks across fields, once everything has been read.
  const double count = out.members[0].extent.point_count;
  if (count < 1 || count != std::floor(count) || count > 1e15)
    return refuse(LayoutVerdict::bad_point_count);
  for (const ReceivedMember& member : out.members) {
    const CurveExtent& e = member.extent;
    if (e.point_count != count) return refuse(LayoutVerdict::bad_point_count);
    if (e.extent_x_min > e.extent_x_max || e.extent_y_min > e.extent_y_max)
      return refuse(LayoutVerdict::bad_extent);
  }
  out.point_count = static_cast<std::int64_t>(count);

  // Several members are drawn segment by segment, so they need segments that
  // cover each member exactly; a single member may come without any.
  if (out.segment_count == 0 && m > 1) return refuse(LayoutVerdict::bad_segments);
  if (out.segment_count > 0) {
    std::int64_t sum = 0;
    for (std::int64_t len : out.segment_lengths) sum += len;
    if (sum != out.point_count) return refuse(LayoutVerdict::bad_segments);
  }

  result.verdict = LayoutVerdict::accepted;
  return result;
}

bool read_point_values(std::span<const std::uint8_t> block, std::int64_t value_count,
                       std::vector<double>& values) {
  if (block.size() > kMaxExchangeBlock || value_count < 0) return false;
  if (static_cast<std::uint64_t>(value_count) > block_float_count(block)) return false;
  std::vector<double> read(static_cast<std::size_t>(value_count));
  for (std::size_t i = 0; i < read.size(); ++i) {
    const float f = block_float(block, i);
    if (!std::isfinite(f)) return false;
    read[i] = f;
  }
  values = std::move(read);
  return true;
}

}  // namespace tessel
