#pragma once
// The sending side of the data exchange: the float blocks "datos", "ejex"
// and "ejey" for one set, as an acquisition program lays them out.
// tessel-send and the tests use it.
#include <cstdint>
#include <string>
#include <vector>

namespace tessel {

struct OutgoingMember {
  std::vector<double> x, y;  // the same length for every member of a set
  int y_axis = 0;
  int plot_style = 0;
};

struct OutgoingSet {
  std::vector<OutgoingMember> members;
  double segment_bound = 0;
  int kind = 0;
  std::vector<std::int64_t> segment_lengths;  // in points, adding up to the point count
  std::string name;                           // UTF-8; sent as one character code each
};

// "datos": member count, first indexes, extents (count, x max, y max, x min,
// y min), Y axes, plot styles, segment bound, kind, segment count, segment
// lengths, name length, name characters.
std::vector<float> set_layout_floats(const OutgoingSet& set);
// "ejex" / "ejey": the values of all members, member after member.
std::vector<float> set_x_floats(const OutgoingSet& set);
std::vector<float> set_y_floats(const OutgoingSet& set);

// The character codes of a UTF-8 text; characters above 255 become '?'.
std::vector<int> latin1_codes(const std::string& utf8);

}  // namespace tessel
