#pragma once
#include <string>
#include <string_view>

namespace tessel {

// The text of `value` with `digits` significant digits in the style of %g:
// plain notation when the decimal exponent is at least -4 and below `digits`,
// otherwise mantissa, "e", signed exponent of at least two digits; trailing
// zeros and a trailing decimal point are dropped.
std::string format_number(double value, int digits);

// The value of the longest leading part of `text` that forms a decimal number
// (optional blanks, sign, digits, decimal point, exponent); 0 when the text does
// not start with a number.
double read_number(std::string_view text);

// Like read_number, but tells whether a number was found at all and how many
// characters it took.
bool parse_leading_number(std::string_view text, double& value, std::size_t& used);

}  // namespace tessel
