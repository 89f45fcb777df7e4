#include "graph/axes_round_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tessel {

namespace {

constexpr int kMantissas[] = {1, 2, 5};
constexpr int kMaxDivisions = 10;
// Beyond this many steps from zero the multiples are no longer whole
// numbers in a double.
constexpr double kMaxMultiple = 4503599627370496.0;  // 2^52

double power_of_ten(int exponent) { return std::pow(10.0, exponent); }

// m * 10^e * i, dividing by the power for negative exponents: 3 / 10 is the
// double nearest 0.3, 3 * 0.1 is not.
double scaled(double i, int mantissa, int exponent) {
  const double n = i * mantissa;
  return exponent < 0 ? n / power_of_ten(-exponent) : n * power_of_ten(exponent);
}

std::string text_of(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return r.ec == std::errc() ? std::string(buffer, r.ptr) : std::string();
}

double read_back(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

}  // namespace

double RoundTicks::step() const { return scaled(1, mantissa, exponent); }
double RoundTicks::value(double i) const { return scaled(i, mantissa, exponent); }

double RoundTicks::minor_value(double i) const {
  // A minor step of 2 * 10^e / 4 is 5 * 10^(e-1); of m * 10^e / 5 it is
  // (m * 2) * 10^(e-1).
  const int m = minor_parts == 4 ? 5 : mantissa * 2;
  return scaled(i, m, exponent - 1);
}

std::optional<RoundTicks> round_number_ticks(double& lo, double& hi, bool keep_limits) {
  const double span = hi - lo;
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(span) || !(span > 0)) return std::nullopt;
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  if (span < magnitude * 1e-12) return std::nullopt;
  // Start a little below a tenth of the span and take the first step that
  // gives at most 10 divisions.
  int exponent = static_cast<int>(std::floor(std::log10(span))) - 2;
  for (int tries = 0; tries < 12; ++tries, ++exponent) {
    for (int mantissa : kMantissas) {
      RoundTicks t;
      t.mantissa = mantissa;
      t.exponent = exponent;
      t.minor_parts = mantissa == 2 ? 4 : 5;
      const double step = t.step();
      if (!(step > 0) || !std::isfinite(step) || step < std::numeric_limits<double>::min()) continue;
      double first = std::floor(lo / step), last = std::ceil(hi / step);
      if (std::fabs(first) > kMaxMultiple || std::fabs(last) > kMaxMultiple) return std::nullopt;
      if (keep_limits) {
        // The round values inside the limits, exactly compared.
        while (t.value(first) < lo) first += 1;
        while (t.value(last) > hi) last -= 1;
      } else {
        while (t.value(first) > lo) first -= 1;
        while (t.value(last) < hi) last += 1;
      }
      if (last - first > kMaxDivisions) continue;
      t.first = first;
      t.last = last;
      if (!keep_limits) {
        lo = t.value(first);
        hi = t.value(last);
      }
      return t;
    }
  }
  return std::nullopt;
}

std::string round_tick_label(double value, const RoundTicks& ticks) {
  const double step = ticks.step();
  if (std::fabs(value) < step / 2) return "0";
  const int decimals = ticks.exponent < 0 ? -ticks.exponent : 0;
  std::string best = text_of(value, std::chars_format::fixed, decimals);
  // %g with as few digits as still name the value at a hundredth of the step.
  for (int digits = 1; digits <= 17; ++digits) {
    const std::string general = text_of(value, std::chars_format::general, digits);
    if (std::fabs(read_back(general) - value) <= step * 1e-2) {
      if (general.size() < best.size()) best = general;
      break;
    }
  }
  return best;
}

}  // namespace tessel
