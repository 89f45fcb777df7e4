#pragma once
// The rules for one line of an ASCII data file: which characters separate
// fields, how the column layout of a line is judged, and how a line becomes a
// point.
#include <cstddef>
#include <string_view>

namespace tessel {

// A line of this many characters or more (its line break counted as one) is
// refused with "Too many columns on file".
constexpr std::size_t kDataLineLimit = 118;

// Spaces, commas and every character below code 32 separate fields.
inline bool is_field_separator(unsigned char c) { return c <= ' ' || c == ','; }

// The number of fields of a line after the separator rule (several separators
// in a row count as one, leading separators are ignored).
std::size_t count_fields(std::string_view line);

// The first two fields of the line read as x and y. True only when both fields
// are, each as a whole, decimal numbers (optional sign, digits, decimal point,
// optional exponent) with a finite value; x and y are then set.
bool parse_point_line(std::string_view line, double& x, double& y);

// One field read as a whole: true for a decimal number with a finite value.
bool parse_data_field(std::string_view field, double& value);

}  // namespace tessel
