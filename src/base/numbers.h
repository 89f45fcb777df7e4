#pragma once
#include <string>
#include <string_view>

namespace tessel {

// The text of `value` with `digits` significant digits in the style of %g:
// plain notation when the decimal exponent is at least -4 and below `digits`,
// otherwise mantissa, "e", signed exponent of at least two digits; trailing
// zeros and a trailing decimal point are dropped.
std::string format_number(double value, int digits);

// The text of `value` with `decimals` digits after the point, as %.*f gives it
// under the "C" locale.
std::string format_fixed(double value, int decimals);

// The value of the longest leading part of `text` that forms a decimal number
// (optional blanks, sign, digits, decimal point, exponent); 0 when the text does
// not start with a number.
double read_number(std::string_view text);

// Like read_number, but tells whether a number was found at all and how many
// characters it took.
bool parse_leading_number(std::string_view text, double& value, std::size_t& used);

// strtod by the rules of the "C" locale, whatever locale the program runs in:
// the point is the decimal separator, out-of-range values give inf or a value
// near zero as strtod does.
double strtod_c(const char* text, char** end);

// Sets the C library's number formatting and reading (LC_NUMERIC) back to the
// "C" rules. Qt's application objects take the whole locale from the
// environment; each program calls this right after creating one, so that no
// printf of a library or of ours writes a decimal comma.
void keep_c_numeric_locale();

}  // namespace tessel
