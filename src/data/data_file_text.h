#pragma once
// The text of a saved data file: one line per point, x, eleven spaces, y.
//
// A value is written with six decimals ("%f") whenever that text reads back to
// exactly the same value; otherwise (1e-9 would become 0.000000, 1/3 would
// lose ten digits, 1e300 would make a line too long to load) it is written in
// the shortest text that reads back exactly. A saved file therefore always
// loads again to the same points.
#include <cstdint>
#include <string>

namespace tessel {

// Appends the text of one value; returns the number of characters appended.
std::size_t append_data_value(std::string& out, double value);

// Appends the line of one point: x, eleven spaces, y, line feed.
void append_data_line(std::string& out, double x, double y);

// Characters a value may take in "%f" form so that a line of two stays below
// the reader's line limit.
constexpr std::size_t kFixedValueLimit = 52;

}  // namespace tessel
