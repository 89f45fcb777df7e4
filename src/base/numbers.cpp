#include "base/numbers.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace tessel {

std::string format_number(double value, int digits) {
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return std::string(buffer, result.ptr);
}

std::string format_fixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 30) decimals = 30;
  char buffer[400];  // the largest double has 309 digits before the point
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

bool parse_leading_number(std::string_view text, double& value, std::size_t& used) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t start = i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t number_start = i;
  // from_chars accepts neither a leading '+' nor words like "inf"; check the
  // shape first so that only decimal numbers are read.
  std::size_t j = i;
  bool any_digit = false;
  while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) { ++j; any_digit = true; }
  if (j < text.size() && text[j] == '.') {
    ++j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) { ++j; any_digit = true; }
  }
  if (!any_digit) { value = 0; used = 0; return false; }
  double parsed = 0;
  auto result = std::from_chars(text.data() + number_start, text.data() + text.size(), parsed,
                                std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value unset out of range; strtod gives inf or 0.
    std::string copy(text.substr(number_start, static_cast<std::size_t>(result.ptr - (text.data() + number_start))));
    parsed = strtod_c(copy.c_str(), nullptr);
  } else if (result.ec != std::errc()) {
    value = 0; used = 0; return false;
  }
  value = negative ? -parsed : parsed;
  used = static_cast<std::size_t>(result.ptr - text.data());
  (void)start;
  return true;
}

double strtod_c(const char* text, char** end) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text, end, c_locale);
}

void keep_c_numeric_locale() { std::setlocale(LC_NUMERIC, "C"); }

double read_number(std::string_view text) {
  double value = 0;
  std::size_t used = 0;
  return parse_leading_number(text, value, used) ? value : 0.0;
}

}  // namespace tessel
