#include "fit/standard_deviation.h"

#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"

namespace tessel {

namespace {
constexpr int kNotDeterminedMessage = 137;  // "not determined"

// The part of a derivative that the others do not explain falls below 1e-7 of
// it: the normal equations square that to 1e-14, a few hundred roundings of a
// double, and the variance is mostly rounding noise.
constexpr double kLargestInflation = 1e14;
}  // namespace

bool deviation_determined(double variance, double curvature, bool covariance_singular) {
  if (covariance_singular) return false;
  if (!std::isfinite(variance) || !(variance >= 0)) return false;
  if (!std::isfinite(curvature) || !(curvature > 0)) return false;
  return variance * curvature < kLargestInflation;
}

std::string deviation_text(double deviation, int digits) {
  return std::isnan(deviation) ? catalogue_text(kNotDeterminedMessage) : format_number(deviation, digits);
}

}  // namespace tessel
