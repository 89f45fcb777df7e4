#include "data/data_line.h"

#include "base/numbers.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace tessel {

std::size_t count_fields(std::string_view line) {
  std::size_t fields = 0;
  bool in_field = false;
  for (char ch : line) {
    bool separator = is_field_separator(static_cast<unsigned char>(ch));
    if (!separator && !in_field) ++fields;
    in_field = !separator;
  }
  return fields;
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common plain decimal ("-12.375"): at most 15 digits, no exponent. Its
// digits form an integer below 2^53 and its scale a power of ten below 1e22,
// both exact in a double, so one correctly rounded division gives the
// correctly rounded value. False sends the field to the general reader.
bool parse_plain_decimal(const char* p, const char* end, bool negative, double& value) {
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  for (; p < end; ++p) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (count == 0) return false;
  double magnitude = static_cast<double>(digits);
  if (decimals > 0) magnitude /= kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool parse_data_field(std::string_view field, double& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  // from_chars would also take "inf", "nan" and a second sign; only a digit or
  // a decimal point may start the number itself.
  if (i >= field.size()) return false;
  char first = field[i];
  if (!(first >= '0' && first <= '9') && first != '.') return false;
  const char* begin = field.data() + i;
  const char* end = field.data() + field.size();
  if (parse_plain_decimal(begin, end, negative, value)) return true;
  double parsed = 0;
  auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
  if (result.ptr != end) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: strtod tells which (inf or a value
    // near zero). Fields are short, the copy is cheap.
    char copy[160];
    std::size_t length = static_cast<std::size_t>(end - begin);
    if (length >= sizeof copy) return false;
    std::memcpy(copy, begin, length);
    copy[length] = '\0';
    parsed = strtod_c(copy, nullptr);
  } else if (result.ec != std::errc()) {
    return false;
  }
  if (!std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

namespace {

// Both fields as plain decimals in one scan (the common line "12.5 -0.25").
// 1: read; 0: fewer than two fields; -1: a field is not a plain decimal, for
// the general reader to judge.
int parse_plain_pair(const char* p, const char* end, double& x, double& y) {
  double values[2];
  for (double& value : values) {
    while (p < end && is_field_separator(static_cast<unsigned char>(*p))) ++p;
    if (p >= end) return 0;
    bool negative = false;
    if (*p == '-' || *p == '+') {
      negative = *p == '-';
      ++p;
    }
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; p < end; ++p) {
      const unsigned c = static_cast<unsigned char>(*p);
      if (c - '0' < 10u) {
        digits = digits * 10 + (c - '0');
        ++count;
        decimals += point;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (p < end && !is_field_separator(static_cast<unsigned char>(*p))) return -1;
    if (count == 0 || count > 15) return -1;
    double magnitude = static_cast<double>(digits);
    if (decimals > 0) magnitude /= kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
  }
  x = values[0];
  y = values[1];
  return 1;
}

}  // namespace

bool parse_point_line(std::string_view line, double& x, double& y) {
  switch (parse_plain_pair(line.data(), line.data() + line.size(), x, y)) {
    case 1: return true;
    case 0: return false;
    default: break;
  }
  std::string_view fields[2];
  std::size_t found = 0;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (found < 2) {
    while (i < n && is_field_separator(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= n) break;
    std::size_t start = i;
    while (i < n && !is_field_separator(static_cast<unsigned char>(line[i]))) ++i;
    fields[found++] = line.substr(start, i - start);
  }
  if (found < 2) return false;
  double a = 0, b = 0;
  if (!parse_data_field(fields[0], a) || !parse_data_field(fields[1], b)) return false;
  x = a;
  y = b;
  return true;
}

}  // namespace tessel
