#include "data/data_file_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tessel {

namespace {

// |v| below this: the step of v is below 1e-6, so at most one six-decimal
// number reads back to v, and v * 1e6 fits in 64 bits.
constexpr double kFastLimit = 8589934592.0;  // 2^33

// Six-decimal text of v when it reads back to v, found without printf:
// k = v * 1e6 rounded; the decimal k / 10^6 reads back as the correctly rounded
// double(k) / 1e6 (k < 2^53 and 1e6 are exact, division rounds correctly).
bool append_fixed_fast(std::string& out, double v) {
  double scaled = std::nearbyint(v * 1e6);
  if (static_cast<double>(scaled) / 1e6 != v) return false;
  std::int64_t k = static_cast<std::int64_t>(scaled);
  bool negative = std::signbit(v);
  if (k < 0) k = -k;
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  std::int64_t fraction = k % 1000000;
  std::int64_t whole = k / 1000000;
  for (int i = 0; i < 6; ++i) {
    *--p = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  if (negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(end - p));
  return true;
}

bool reads_back(const char* begin, const char* end, double v) {
  double back = 0;
  auto result = std::from_chars(begin, end, back, std::chars_format::general);
  return result.ec == std::errc() && result.ptr == end && back == v;
}

}  // namespace

std::size_t append_data_value(std::string& out, double value) {
  std::size_t before = out.size();
  if (std::isfinite(value) && std::fabs(value) < kFastLimit) {
    if (append_fixed_fast(out, value)) return out.size() - before;
  } else if (std::isfinite(value)) {
    // Large values: "%f" is exact for every integer-valued double, but the
    // text can be hundreds of characters long.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (result.ec == std::errc() && static_cast<std::size_t>(result.ptr - text) <= kFixedValueLimit &&
        reads_back(text, result.ptr, value)) {
      out.append(text, result.ptr);
      return out.size() - before;
    }
  }
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
  return out.size() - before;
}

void append_data_line(std::string& out, double x, double y) {
  append_data_value(out, x);
  out.append(11, ' ');
  append_data_value(out, y);
  out.push_back('\n');
}

}  // namespace tessel
