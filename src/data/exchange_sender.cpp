#include "data/exchange_sender.h"

#include <algorithm>

namespace tessel {

std::vector<int> latin1_codes(const std::string& utf8) {
  std::vector<int> codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + length > utf8.size()) length = 1;
    int code = b;
    if (length == 2) code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
    if (length > 2 || (length == 1 && b >= 0x80)) code = '?';
    codes.push_back(code > 255 ? '?' : code);
    i += length;
  }
  return codes;
}

std::vector<float> set_layout_floats(const OutgoingSet& set) {
  std::vector<float> out;
  const auto m = set.members.size();
  const std::size_t count = m ? set.members[0].x.size() : 0;
  out.push_back(static_cast<float>(m));
  for (std::size_t j = 0; j < m; ++j) out.push_back(static_cast<float>(j * count));
  for (const OutgoingMember& member : set.members) {
    const std::size_t n = std::min(member.x.size(), member.y.size());
    double x_max = 0, y_max = 0, x_min = 0, y_min = 0;
    if (n > 0) {
      const auto [xl, xh] = std::minmax_element(member.x.begin(), member.x.begin() + n);
      const auto [yl, yh] = std::minmax_element(member.y.begin(), member.y.begin() + n);
      x_min = *xl, x_max = *xh, y_min = *yl, y_max = *yh;
    }
    for (double v : {static_cast<double>(n), x_max, y_max, x_min, y_min}) out.push_back(static_cast<float>(v));
  }
  for (const OutgoingMember& member : set.members) out.push_back(static_cast<float>(member.y_axis));
  for (const OutgoingMember& member : set.members) out.push_back(static_cast<float>(member.plot_style));
  out.push_back(static_cast<float>(set.segment_bound));
  out.push_back(static_cast<float>(set.kind));
  out.push_back(static_cast<float>(set.segment_lengths.size()));
  for (std::int64_t length : set.segment_lengths) out.push_back(static_cast<float>(length));
  const std::vector<int> codes = latin1_codes(set.name);
  out.push_back(static_cast<float>(codes.size()));
  for (int code : codes) out.push_back(static_cast<float>(code));
  return out;
}

namespace {
std::vector<float> values(const OutgoingSet& set, std::vector<double> OutgoingMember::*axis) {
  std::vector<float> out;
  for (const OutgoingMember& member : set.members)
    for (double v : member.*axis) out.push_back(static_cast<float>(v));
  return out;
}
}  // namespace

std::vector<float> set_x_floats(const OutgoingSet& set) { return values(set, &OutgoingMember::x); }
std::vector<float> set_y_floats(const OutgoingSet& set) { return values(set, &OutgoingMember::y); }

}  // namespace tessel
