#pragma once
// Numbers typed by the user (into a field or as the answer to a one-line
// question) are read as a whole: the text must be one decimal number, blanks
// around it allowed and nothing else ("28abc" and "abc" are refused, not read
// as 28 and 0). Values the program cannot compute or draw with are refused
// too: infinities and overflowing texts such as 1e400.
#include <optional>
#include <string>
#include <string_view>

namespace tessel {

// The value of a field that holds one finite number; nullopt otherwise.
std::optional<double> field_number(std::string_view text);
// The same for a whole number that fits an int ("12", " -8 ", "1e3").
std::optional<int> field_integer(std::string_view text);

// "Non valid parameter" (notice 47) with the field named on a second line;
// a trailing colon or question mark of the label is left out of the name.
void refuse_field(std::string_view label);

// Question n with the answer field holding `initial`, asked again holding the
// typed text while the answer is not a number (an integer when `integer`),
// each refusal naming the question. Returns the accepted answer, "" when the
// question was cancelled or answered empty.
std::string ask_number_text(int n, const std::string& initial, bool integer);

}  // namespace tessel
